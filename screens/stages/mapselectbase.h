#pragma once
// mapselectbase: the stage list that every kind builds on. A full-screen
// window listing the stages of one type for the current hero, grouped by
// difficulty and act, five to a page; it decides which are open, keeps the
// selection, draws the description panel and starts the selected stage
// through the entry chain. Each kind supplies its titles and tabs.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "screens/stages/entrychain.h"
#include "screens/stages/stagedes.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;
class Hunt;

// One of the five slots of a page.
struct StageSlot {
    std::shared_ptr<plat::Sprite> picture, grade, frame, strip;
    std::shared_ptr<plat::BitmapText> number;
    plat::Json stage;  // the row shown, with `locked` and `previewFrame`; null until the first
};

// What a list is built from.
struct StageListContext {
    GameContext& game;
    ModuleNetwork& network;
    SceneEntry enter;
};

class MapSelectBase : public UIBase {
public:
    static constexpr int kDifficulties = 3;
    static constexpr double kSlotY = 250, kSlotStep = 160, kFirstSlotX = 160;

    explicit MapSelectBase(StageListContext context);
    ~MapSelectBase() override;
    const char* displayName() const override { return "mapselectbase"; }

    void initialize() override;
    // Shows the list with the selection of that stage (or the last open one)
    // and takes the back key; refresh draws it.
    virtual void show(const std::optional<plat::Json>& stageId);
    void show() override { show(std::nullopt); }
    void refresh();

    int getLastDifficulty();
    int getLastAct();
    std::optional<plat::Json> getLastStage();
    std::optional<plat::Json> getLastOpenedStage(const plat::Json& stages);
    virtual plat::Json getActiveStages();
    plat::Json getDifficultyStages(std::optional<int> difficulty = std::nullopt);
    plat::Json getActStages(std::optional<int> act = std::nullopt);
    virtual void refreshStages();
    virtual void refreshDes();
    void refreshArrows();

    // The back button and the back key.
    void onBack();
    void selectSlot(int slot);
    void pressDifficulty(int difficulty);
    void turnPage(int step);
    void pressEnter();
    void pressConsecutive();

    // Enters that act at one of its stages (its page with it); refresh draws it.
    void selectAct(int act, const plat::Json& stage);

    // The list's kind and the selection.
    int stageType() const { return stageType_; }
    int currentDifficulty() const { return currentDifficulty_; }
    int currentAct() const { return currentAct_; }
    int currentStage() const { return currentStage_; }
    int currentPage() const { return currentPage_; }
    int maxPage() const { return maxPage_; }
    const plat::Json& currentStageID() const { return currentStageID_; }
    // The weekday the weekly list keeps (0 until it reads the clock).
    int weekDay() const { return weekDay_; }

    const StageSlot& slot(int i) const { return slots_[static_cast<std::size_t>(i - 1)]; }
    const std::shared_ptr<plat::Sprite>& selectFrame() const { return selectFrame_; }
    const std::shared_ptr<plat::Group>& arrows() const { return arrows_; }
    const std::shared_ptr<plat::Sprite>& difficultyButton(int d) const {
        return difficultyButtons_[static_cast<std::size_t>(d - 1)];
    }
    const std::shared_ptr<plat::Sprite>& titleImage(int i) const { return titles_[static_cast<std::size_t>(i - 1)]; }
    const StageDes& des() const { return des_; }
    EntryChain& chain() { return chain_; }
    const std::shared_ptr<plat::Group>& huntCorner() const { return huntCorner_; }
    Hunt& hunt() { return *hunt_; }
    bool holdsBackKey() const { return backKey_.isTop(); }

protected:
    virtual void refreshTitles() = 0;
    virtual void refreshTab() = 0;
    // Selects a stage row of the shown lists and its page.
    void selectStage(const plat::Json& stage);
    void setStageType(int type) { stageType_ = type; }
    void setWeekDay(int day) { weekDay_ = day; }
    // Raises the selection frame, the slots and the arrows above the tabs.
    void raiseSlots();
    // Switched off and the back key given back.
    void switchOff();
    EntryHooks entryHooks();
    void showRefusal();
    bool english() const;
    const plat::Json& stageTable() const { return stageTable_; }
    // The row the panel shows at its last refresh; null when none.
    const plat::Json& describedStage() const { return described_; }

    ModuleNetwork& network_;
    StageDes des_;
    plat::LifeToken alive_;

private:
    void buildSlots();
    void buildHuntCorner();
    std::string previewFrame(const plat::Json& stage) const;

    EntryChain chain_;
    int stageType_ = kAdventureStage;
    int currentDifficulty_ = 1, currentAct_ = 1, currentStage_ = 1, currentPage_ = 1, maxPage_ = 1;
    plat::Json currentStageID_ = 1;
    int weekDay_ = 0;
    plat::Json stageTable_, bgTable_, described_;
    std::array<StageSlot, kSlotsPerPage> slots_;
    std::array<std::shared_ptr<plat::Sprite>, kDifficulties> difficultyButtons_;
    std::array<std::shared_ptr<plat::Sprite>, 4> titles_;
    std::shared_ptr<plat::Sprite> selectFrame_;
    std::shared_ptr<plat::Group> arrows_, huntCorner_;
    std::shared_ptr<Hunt> hunt_;
    BackKeyScope backKey_;
};

}  // namespace ov
