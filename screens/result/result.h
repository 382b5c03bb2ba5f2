#pragma once
// result ("RESULT UI"): the screen after a cleared stage. It shows the rank,
// the experience the hero and the hideout gained, the gold, the bonuses and
// the items, chains the hideout level-up, hero-open and diary-open pop-ups,
// and leads on: next stage, play again, a consecutive run, map select,
// town, equipment and skills. While a run is going it starts the same stage
// again by itself 5 seconds after it fills.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "screens/common/contentlock.h"
#include "screens/result/lvuppopup.h"
#include "screens/result/resultbanner.h"
#include "screens/result/resultwidgets.h"
#include "screens/stages/entrychain.h"

namespace plat {
class Runtime;
}

namespace ov {

class CurrencyBar;
class DiaryOpenPopup;
class ModuleNetwork;
class SkillPanel;

// The gotItems records merged by kind, newest first, each with its count: a
// record joins the first entry of its itemNo (and, when it has a grade, of
// its grade and quality).
std::vector<plat::Json> mergeGotItems(const plat::Json& gotItems);

// "bg_rejet", "bg_archer", "bg_berserker", "bg_coil" by hero; "" for another.
std::string portraitFrame(int hero);
// "icon_d_grade_result" .. "icon_orv_grade_result" for grades 1..8; "" otherwise.
std::string rankStampFrame(int grade);

class Result : public UIBase {
public:
    static constexpr int kSlots = 10, kSlotsPerRow = 5;
    static constexpr double kReplayMs = 5000;
    static constexpr double kBonusDelayMs = 1000, kBonusPopScale = 1.2;
    static constexpr int kGoldSteps = 30;
    static constexpr double kGoldStepMs = 1000.0 / kGoldSteps;
    static constexpr double kStampMs = 2000, kStampScale = 6;
    static constexpr double kHandBonus = 0.2;
    static constexpr const char* kVillageScene = "scene.villagescene.villagescene";
    static constexpr const char* kMapSelectScene = "scene.mapselectscene.mapselectscene";
    static constexpr const char* kEquipScene = "scene.equipscene.equipscene";

    // Reloads the player state and then calls back (getUser of the gateway
    // unless a development scene answers itself).
    using PlayerReload = std::function<void(std::function<void()> done)>;

    // enter: scene changes (the runtime's scene manager in the game).
    // banner: the consecutive-battle banner, or null for none.
    Result(GameContext& context, ModuleNetwork& network, SceneEntry enter, std::shared_ptr<ResultBanner> banner,
           PlayerReload reload = nullptr);
    ~Result() override;
    const char* displayName() const override { return "RESULT UI"; }

    // assetInfo: the scene's currency bar, which the skill panel refreshes.
    void initialize(CurrencyBar* assetInfo);
    // Fills the screen from an endGameResult and starts its counts, the
    // pop-up chain, the player reload and the auto-replay check.
    void run(const plat::Json& endGameResult);
    void refreshNextStageButton();
    // Ends the consecutive run and refreshes the banner.
    void cancelCBattle();
    void runParticle();
    // Halts the sparkles, the gauges, the gold count and the auto replay.
    void stop() override;
    void removeAll() override;
    // Starts the played stage again through the stage start chain.
    void onPlayAgain();
    // The town button and the back key.
    void onBack();

    // The buttons' actions.
    void onNextStage();
    void onMapSelect();
    void onPlayAgainButton();
    void onConsecutive();
    void onInventory();
    void onSkill();

    const plat::Json& stageID() const { return stageID_; }
    const std::vector<plat::Json>& merged() const { return merged_; }
    // The display parts, for the tests and the development scene.
    const ResultWidgets& widgets() const { return widgets_; }
    LvUpPopup& lvUpPopup() { return *lvUpPopup_; }
    DiaryOpenPopup& diaryOpenPopup() { return *diaryOpenPopup_; }
    SkillPanel& skillPanel() { return *skill_; }
    EntryChain& chain() { return chain_; }
    ResultBanner* banner() const { return banner_.get(); }
    bool replayPending() const;

private:
    void initialize() override;
    void showStage(const plat::Json& row);
    void showStamp(int grade);
    void fillGauges(const plat::Json& reply);
    void showBonuses(const std::array<double, 3>& values);
    void countGold(double earned);
    void fillSlots();
    void checkButtons();
    void runPopupChain(const plat::Json& reply);
    void reloadPlayer();
    void armReplay();
    void refreshBanner();
    // Every stage start of this screen: the auto replay is dropped first.
    void startStage(const plat::Json& stageId, bool consecutive = false);
    EntryHooks hooks();
    // Keeps a timer under its name, cancelling the one it replaces.
    void keepTimer(const std::string& name, plat::TimerHandle handle);
    const plat::Json* stageRow(const plat::Json& stageId) const;
    std::optional<plat::Json> nextStageId() const;

    ModuleNetwork& network_;
    SceneEntry enter_;
    PlayerReload reload_;
    EntryChain chain_;
    ContentLock lock_;
    CurrencyBar* assetInfo_ = nullptr;
    bool english_ = false;
    int hero_ = 20001;
    plat::Json stageRows_, charLevelRows_, azitLevelRows_;
    plat::Json stageID_;
    std::vector<plat::Json> merged_;

    std::shared_ptr<ResultBanner> banner_;
    ResultWidgets widgets_;
    std::shared_ptr<SkillPanel> skill_;
    std::shared_ptr<LvUpPopup> lvUpPopup_;
    std::shared_ptr<DiaryOpenPopup> diaryOpenPopup_;
    plat::LifeToken alive_;
};

}  // namespace ov
