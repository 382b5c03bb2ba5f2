#pragma once
// BattleAssembly: the parts of one battle. It reads the tables the parts need
// once, builds every part for a stage in drawing order (each one owned by the
// manager's `removes`, so they are torn down last first), resets them for a
// battle, starts, stops and pauses them together, and keeps the tally.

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
#include "platform/app/life_token.h"
#include "platform/runtime/runtime.h"
#include "core/game_context.h"

namespace ov {

class playsceneManager;

class BattleAssembly {
public:
    // The tables come from the gateway's box; the manager is the battle the parts report to.
    BattleAssembly(GameContext& context, BattleGateway& gateway, BattleHudFactory hud, playsceneManager& manager,
                   StageDirector& director);
    ~BattleAssembly();

    // The field and its HUD, from the layers up to the consecutive-battle banner.
    void build(int stageID);
    // The defeat popup and the pause object, above the manager's notices.
    void buildOverlays();
    // Refuses a script the pool or the timeline could not run, then resets every part.
    void setInit(const plat::Json& items, const plat::Json& stageTable);
    // The HUD starts listening and the button bar shows itself.
    void listen();
    // The field moves: background, hero, updater, the pause list, the timeline and the contacts.
    void start();
    void stop();
    // Pauses or resumes the parts the overlay pauses, without the overlay.
    void pauseParts(bool pause);
    void setSpeedMultiple(double multiple);
    void standMode();
    // The pause list goes with the battle.
    void forgetPauseList();

    // The stage's row of "json_stageinfo" (nothing for an unknown stage).
    plat::Json stageRow() const;
    const plat::Json& directingRows() const { return directingRows_; }
    int stageID() const { return stageID_; }
    const plat::Json& items() const { return items_; }
    gamedata& inGameData() { return inGameData_; }
    const gamedata& inGameData() const { return inGameData_; }
    void refreshGold() { assetInfo_->refresh(); }

    const std::shared_ptr<PlayerCharacter>& pc() const { return pc_; }
    // The HUD parts; nothing for a slot the factory left empty.
    BattleButtons* buttons() const { return interface_.get(); }
    StatusPanel* statusPanel() const { return charInfo_.get(); }
    EnemyPanel* enemyPanel() const { return enemyUi_.get(); }
    ConsecutiveBanner* banner() const { return cBattle_.get(); }
    DefeatPopup* defeatPopup() const { return gameOverPopup_.get(); }
    PauseControl* pauseObject() const { return pauseObj_.get(); }
    comboCheck& combo() const { return *comboCheck_; }
    parallaxScroll& bg() const { return *bg_; }
    enemyPool& pool() const { return *enemyPool_; }
    enemyCounter& counter() { return enemyCounter_; }
    distanceManager& timeline() const { return *distanceManager_; }
    itemdropfactory& drops() const { return *itemDropFactory_; }
    bossWarning& warning() { return bossWarning_; }
    layerSetter& layers() { return *layerSetter_; }
    // The names of the owned parts in `removes` order, and the order the last teardown took.
    const std::vector<std::string>& ownedParts() const { return ownedParts_; }
    const std::vector<std::string>& teardownLog() const { return teardownLog_; }
    // The pause list handed to the pause object.
    const std::vector<Pausable*>& pauseList() const { return pauseList_; }

private:
    void own(const std::string& name, std::function<void()> teardown);
    // The single-enemy test spawn (DEBUGMODE and ONEENEMY set).
    void spawnOneEnemy(int enemyNo);

    GameContext& context_;
    plat::Runtime& runtime_;
    BattleGateway& gateway_;
    BattleHudFactory hud_;
    playsceneManager& manager_;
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
    plat::Json stageTable_ = plat::Json::array(), items_ = plat::Json::array();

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
    std::vector<Pausable*> pauseList_;
    std::vector<std::unique_ptr<Pausable>> pauseAdapters_;
    std::vector<std::string> ownedParts_, teardownLog_;
    plat::LifeToken alive_;
};

}  // namespace ov
