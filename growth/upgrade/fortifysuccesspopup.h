#pragma once
// fortifysuccesspopup: the pop-up over the whole screen after an upgrade
// that raised a level, after every evolve and every transcend: the item's
// picture between two turning lights, its level badge, name line, element
// and stat lines, or for a transcend the new level cap.

#include <memory>
#include <string>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace ov {

class ItemImage;
class ModuleNetwork;
class StatLines;

// The sheet of the upgrade displays.
SheetFields fortifyDirectionSheet();

class FortifySuccessPopup : public UIBase {
public:
    static constexpr int kShownLines = 6;
    static constexpr double kLightTurnMs = 2000;
    static constexpr const char* kTitles[] = {"text_consolidationsucess", "text_evolutionsuccess",
                                              "text_transcendencesucess"};

    explicit FortifySuccessPopup(GameContext& context, ModuleNetwork& network);
    ~FortifySuccessPopup() override;

    void initialize() override;
    // kind "fortify", "evolve" or "transcend"; record may be null.
    void showPopup(const plat::Json* record, const std::string& kind);
    void refreshItemInfo(const plat::Json& record);
    void turnLight();
    void off() override;
    void stop() override;
    // OK and, while open, the back key.
    void onBack();
    bool isOpen() const { return open_; }

    const std::shared_ptr<plat::Sprite>& title() const { return title_; }
    const std::shared_ptr<plat::Sprite>& elementIcon() const { return element_; }
    const std::shared_ptr<plat::BitmapText>& badge() const { return badge_; }
    const std::shared_ptr<plat::Text>& nameText() const { return name_; }
    const std::shared_ptr<plat::Text>& transcendText() const { return transcendText_; }
    const std::shared_ptr<plat::Button>& okButton() const { return ok_; }
    // Stat lines shown now.
    int shownLines() const;

private:
    void turn();

    ModuleNetwork& network_;
    bool english_ = false, open_ = false;
    std::shared_ptr<plat::Sprite> title_, light1_, light2_, element_;
    std::shared_ptr<plat::BitmapText> badge_;
    std::shared_ptr<plat::Text> name_, transcendText_;
    std::shared_ptr<plat::Button> ok_;
    std::shared_ptr<ItemImage> picture_;
    std::shared_ptr<StatLines> lines_;
    std::shared_ptr<plat::Group> shownLines_;
    plat::TweenHandle turn1_, turn2_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

// "최대 강화레벨이 \n%s레벨이 되었습니다!" / "Maximum Upgrade level\nexpanded to %s level!".
std::string transcendCapText(double cap, bool english);

}  // namespace ov
