#pragma once
// playsceneManager: assembles one battle in its drawing layers, starts and
// stops it, passes pause and resume to the parts, runs auto attack and the
// held attack, keeps the tally and the gold counter, and ends the battle:
// a clear reports to the backend and goes on to the result screen (or first
// the stage's cut-scene), a defeat shows the defeat popup.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/base/condition_placements.h"
#include "actors/enemies/enemycharacter.h"
#include "actors/enemies/enemyskininfo.h"
#include "actors/heroes/playercharacter.h"
#include "battle/collision/collisionlistener.h"
#include "battle/collision/skillrows.h"
#include "battle/drops/itemdropfactory.h"
#include "battle/effects/bosswarning.h"
#include "battle/effects/combocheck.h"
#include "battle/scene/battlegateway.h"
#include "battle/scene/battlehud.h"
#include "battle/scene/gamedata.h"
#include "battle/scene/playsceneassetinfo.h"
#include "battle/stage/distancemanager.h"
#include "battle/stage/enemycounter.h"
#include "battle/stage/enemypool.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "core/scenery/playscenebase.h"
#include "platform/runtime/runtime.h"

namespace ov {

class playsceneManager : public playscenebase, public BattleManagerPort, public StageDirector, public Pausable {
public:
    static constexpr int kTutorialStage = 70001;
    static constexpr double kSystemMessageMs = 2000;
    static constexpr double kDefeatPopupMs = 2000;
    static constexpr const char* kResultScene = "scene.resultscene.resultscene";
    static constexpr const char* kEventScene = "scene.eventscene";
    static constexpr const char* kTitleScene = "scene.titlescene.titlescene";

    // The tables come from the gateway's box when the manager is made.
    playsceneManager(plat::Runtime& runtime, BattleGateway& gateway, BattleHudFactory hud = {});
    ~playsceneManager() override;

    // Assembly for one stage, in drawing order.
    void initialize(int stageID);
    void setInit(const plat::Json& items, const plat::Json& stageTable);
    void run();
    void stop() override;
    void removeAll() override;

    // Input and the HUD.
    void onAttack();
    void offAttack() override;
    // `auto` of the button bar: auto attack on or off.
    void setAuto(bool on);
    void onJump();
    void onSkill(int n);
    void onHyper();
    void stageClear();
    // The back key: opens the pause overlay unless the pause object is hidden.
    void onBackKey();

    // BattleManagerPort.
    BattleState state() const override { return state_; }
    void systemMessage(const std::string& text) override;
    void skillShoot(int skillNumber) override;
    void hidePauseButton() override;
    void showPauseButton() override;
    void onPause(bool pause) override;
    void increaseHit() override { inGameData_.increaseHit(); }
    void fullHitEffect() override;
    void gameOver() override;
    void refreshConditionUI() override;
    void showBerserkFullHit() override;
    void setComboCheck(const comboCheckEntry& entry) override;
    void setEnemySpeedMultiple(std::optional<double> multiple) override;
    void getExp(double exp) override { inGameData_.increaseExp(exp); }
    void setIfKilledBoss() override { ifKilledBoss_ = true; }
    void clear() override;
    void enemyMissed() override { inGameData_.enemyMissed(); }
    void standMode() override;
    void addCombo() override;
    void resetCombo() override;
    void showEnemyUi(const enemyInfo& info) override;
    void getGold(double amount) override;

    // StageDirector (the rest).
    void setScrollSpeed(double speed) override;
    void buttonShow(const std::string& name) override;
    void buttonHide(const std::string& name) override;
    void messageShow(const std::string& text, double x, double y) override;
    void messageHide() override;
    void setHyperPoint(std::optional<double> value) override;
    void setMp(std::optional<double> value) override;
    void setHp(std::optional<double> value) override;
    void changeBGM(const std::string& file) override;

    // Pausable: the manager's own named timers.
    void pause() override { playscenebase::pause(); }
    void resume() override { playscenebase::resume(); }

    // The record a clear reports.
    plat::Json endGameRecord() const;

    int stageID() const { return stageID_; }
    bool ifKilledBoss() const { return ifKilledBoss_; }
    bool handControl() const { return handControl_; }
    const gamedata& inGameData() const { return inGameData_; }
    const std::shared_ptr<PlayerCharacter>& pc() const { return pc_; }
    // The HUD parts; nothing for a slot the factory left empty.
    BattleButtons* buttons() const { return interface_.get(); }
    StatusPanel* statusPanel() const { return charInfo_.get(); }
    EnemyPanel* enemyPanel() const { return enemyUi_.get(); }
    ConsecutiveBanner* banner() const { return cBattle_.get(); }
    DefeatPopup* defeatPopup() const { return gameOverPopup_.get(); }
    PauseControl* pauseObject() const { return pauseObj_.get(); }
    parallaxScroll& bg() const { return *bg_; }
    enemyPool& pool() const { return *enemyPool_; }
    enemyCounter& counter() { return enemyCounter_; }
    distanceManager& timeline() const { return *distanceManager_; }
    itemdropfactory& drops() const { return *itemDropFactory_; }
    bossWarning& warning() { return bossWarning_; }
    layerSetter& layers() { return *layerSetter_; }
    const std::shared_ptr<plat::Text>& systemMessageText() const { return systemMessageText_; }
    const std::shared_ptr<plat::Group>& messageGroup() const { return messageGroup_; }
    const std::shared_ptr<plat::Sprite>& clearText() const { return clearText_; }
    const std::shared_ptr<plat::Sprite>& curtain() const { return curtain_; }
    const std::shared_ptr<plat::Sprite>& fullHit() const { return fullHit_; }
    // The names of the owned parts in `removes` order, and the order the last teardown took.
    const std::vector<std::string>& ownedParts() const { return ownedParts_; }
    const std::vector<std::string>& teardownLog() const { return teardownLog_; }
    // The pause list handed to the pause object.
    const std::vector<Pausable*>& pauseList() const { return pauseList_; }

private:
    void own(const std::string& name, std::function<void()> teardown);
    plat::Json stageRow() const;
    void buildSpeechBubble();
    void layOutBubble();
    void bobArrow(bool down);
    void flash(plat::Sprite& image, const std::string& tag, const std::string& timerName);
    void report();
    void afterReply(const plat::Json& reply);
    void later(double ms, std::function<void()> fn);
    // The single-enemy test spawn (DEBUGMODE and ONEENEMY set).
    void spawnOneEnemy(int enemyNo);

    plat::Runtime& runtime_;
    BattleGateway& gateway_;
    BattleHudFactory hud_;
    plat::Json stageInfoRows_, directingRows_;
    conditionPlacements placements_;
    skillRows skillRows_;
    enemySkinTable skins_;
    plat::Json enemyRows_, equipRows_;
    std::unique_ptr<ActorServices> actorServices_;
    std::unique_ptr<HeroServices> heroServices_;
    std::unique_ptr<EnemyServices> enemyServices_;
    std::unique_ptr<DropServices> dropServices_;

    int stageID_ = 0;
    BattleState state_ = BattleState::init;
    plat::Json stageTable_ = plat::Json::array(), items_ = plat::Json::array();
    bool ifKilledBoss_ = false, handControl_ = true;

    std::shared_ptr<layerSetter> layerSetter_;
    std::shared_ptr<parallaxScroll> bg_;
    std::unique_ptr<StatusPanel> charInfo_;
    std::unique_ptr<playsceneassetinfo> assetInfo_;
    std::shared_ptr<PlayerCharacter> pc_;
    std::unique_ptr<BattleButtons> interface_;
    std::unique_ptr<EnemyPanel> enemyUi_;
    std::unique_ptr<comboCheck> comboCheck_;
    bossWarning bossWarning_;
    enemyCounter enemyCounter_;
    std::unique_ptr<enemyPool> enemyPool_;
    std::unique_ptr<distanceManager> distanceManager_;
    std::unique_ptr<collisionlistener> collisionListener_;
    std::unique_ptr<itemdropfactory> itemDropFactory_;
    gamedata inGameData_;
    std::unique_ptr<ConsecutiveBanner> cBattle_;
    std::unique_ptr<DefeatPopup> gameOverPopup_;
    std::unique_ptr<PauseControl> pauseObj_;
    std::shared_ptr<plat::Text> systemMessageText_;
    std::shared_ptr<plat::Group> messageGroup_, messageFrame_;
    std::shared_ptr<plat::Text> messageText_;
    std::shared_ptr<plat::Sprite> messageArrow_;
    std::array<std::shared_ptr<plat::Sprite>, 9> messagePieces_;
    plat::TweenHandle arrowTween_;
    std::shared_ptr<plat::Sprite> clearText_, curtain_, fullHit_;
    std::shared_ptr<plat::Rect> blackBg_;
    std::shared_ptr<plat::Group> berserkHit_;
    std::shared_ptr<plat::Sprite> berserkHitImage_;
    std::vector<Pausable*> pauseList_;
    std::vector<std::unique_ptr<Pausable>> pauseAdapters_;
    std::vector<std::string> ownedParts_, teardownLog_;
    plat::TimerBag sequence_;  // the clear and defeat steps: not paused, not named
    plat::LifeToken alive_;
};

}  // namespace ov
