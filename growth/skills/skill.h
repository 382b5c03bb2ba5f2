#pragma once
// skill ("SKILL UI"): the full-screen skill window. It lists the current
// hero's skills of one tab in seven boxes with their next-level costs, raises
// one level at a time for gold and skill points and resets every skill for
// diamonds; the backend decides, the panel checks what it can see first and
// redraws from the reply. Built hidden, once per owning screen.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "growth/skills/skillbox.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;
class CurrencyBar;

struct SkillPanelTexts {
    std::string resetConfirm, totalLevel, skillPoints, requireSkillPoints, notEnoughSkillPoints;
};
const SkillPanelTexts& skillPanelTexts(bool english);

class SkillPanel : public UIBase {
public:
    static constexpr int kMaxSkillLevel = 99;
    static constexpr double kResetPrice = 100;
    static constexpr int kBoxes = 7;
    static constexpr int kTabs = 4;
    static constexpr double kColumnGap = 428, kRowGap = 196;
    static constexpr double kListWidth = 845, kListHeight = 348;

    // markVisited: marks a content key as visited (the content locks'
    // setIfBeen of the opening screen); may be empty.
    SkillPanel(ModuleNetwork& network, std::function<void(const std::string&)> markVisited);
    ~SkillPanel() override;

    const char* displayName() const override { return "SKILL UI"; }

    // assetInfo: the opener's currency bar, or null.
    void initialize(CurrencyBar* assetInfo);
    void show() override;
    // A hero code becomes the panel's hero; without one it keeps its hero.
    void refresh(std::optional<int> hero = std::nullopt);
    // The back button and the back key.
    void onBack();
    void selectTab(int tab);

    int curCharacter() const { return curCharacter_; }
    int currentTab() const { return currentTab_; }
    SkillBox& box(int i) { return *boxes_[static_cast<std::size_t>(i)]; }
    const std::shared_ptr<plat::Sprite>& tab(int n) const { return tabs_[static_cast<std::size_t>(n - 1)]; }
    const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<plat::Button>& resetButton() const { return resetButton_; }
    const std::shared_ptr<plat::Text>& heroNameText() const { return heroName_; }
    const std::shared_ptr<plat::Text>& heroLevelText() const { return heroLevel_; }
    const std::shared_ptr<plat::Text>& totalLevelText() const { return totalLevel_; }
    const std::shared_ptr<plat::Text>& skillPointText() const { return skillPoint_; }
    const std::shared_ptr<plat::Sprite>& face() const { return face_; }

private:
    void initialize() override;
    void refreshInfo(const plat::Json& finalData);
    void refreshTabs();
    void refreshSkills(const plat::Json& finalData);
    SkillBoxView boxView(const plat::Json& row, const plat::Json& finalData, const plat::Json& levelTable) const;
    void pressPlus(int i);
    void pressReset();
    void afterReply();

    ModuleNetwork& network_;
    std::function<void(const std::string&)> markVisited_;
    CurrencyBar* assetInfo_ = nullptr;
    bool english_ = false;
    int curCharacter_ = 0;
    int currentTab_ = 1;
    plat::Json charBase_, uiRows_, levelCosts_;
    BackKeyScope backKey_;
    std::shared_ptr<plat::Sprite> face_;
    std::shared_ptr<plat::Text> heroName_, heroLevel_, totalLevel_, skillPoint_;
    std::array<std::shared_ptr<plat::Sprite>, kTabs> tabs_;
    std::vector<std::unique_ptr<SkillBox>> boxes_;
    std::shared_ptr<plat::ScrollView> scrollView_;
    std::shared_ptr<plat::Button> resetButton_;
    plat::LifeToken alive_;
};

// The cost row of reaching a level: row `level` (from 1) of the level-cost table.
const plat::Json* skillCostRow(const plat::Json& levelCosts, int level);

}  // namespace ov
