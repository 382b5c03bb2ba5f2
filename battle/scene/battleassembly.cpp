/*
 * Builds the parts of one battle, connects them, and starts, pauses and stops them together. The
 * constructor makes what needs no stage; build and buildOverlays make the rest for one stage,
 * setInit loads the stage script, and start sets everything moving with it. build must come first,
 * as the others use its parts, and setInit before start, which hands on the stored script and
 * items. Teardown goes through the manager, which holds a named removal call for each part passed
 * to own().
 */
#include "battle/scene/battleassembly.h"

#include "actors/heroes/heroregistry.h"
#include "battle/scene/playscenemanager.h"
#include "battle/stage/stagecheck.h"
#include "core/debugmode.h"
#include "core/functions.h"
#include "core/globals.h"
#include "core/scenery/bgdata.h"
#include "core/scenery/positionupdater.h"
#include "platform/app/error.h"

namespace ov {

namespace {

// An owned part as `removes` holds it: its teardown, noted by name.
class OwnedPart : public Removable {
public:
    // Holds the log by reference, so the assembly that owns the log must still exist when
    // removeAll is called.
    OwnedPart(std::string name, std::function<void()> teardown, std::vector<std::string>& log)
        : name_(std::move(name)),
          teardown_(std::move(teardown)),
          log_(log) {}
    void off() override {}
    void removeAll() override {
        // The name is noted before the teardown runs, so a teardown that throws is still in the
        // log. An empty teardown leaves just its name.
        log_.push_back(name_);
        if (teardown_) teardown_();
    }

private:
    std::string name_;
    std::function<void()> teardown_;
    std::vector<std::string>& log_;
};

}  // namespace

BattleAssembly::BattleAssembly(GameContext& context, BattleGateway& gateway, BattleHudFactory hud,
                               playsceneManager& manager, StageDirector& director)
    : context_(context),
      runtime_(context.runtime()),
      gateway_(gateway),
      hud_(std::move(hud)),
      manager_(manager),
      stageInfoRows_(gateway.tableRows("json_stageinfo")),
      directingRows_(gateway.tableRows("json_directinglist")),
      placements_(gateway.tableRows("json_conditioninfo")),
      skillRows_(gateway.tableRows("json_skillinfo")),
      skins_(enemySkinTable::load(context.runtime().device().resourceDirectory())),
      enemyRows_(gateway.tableRows("json_enemydb")),
      equipRows_(gateway.tableRows("json_equipbaseinfo")),
      bossWarning_(context, context.runtime().random()) {
    // From here each object is built from references to the ones before it, so the order matters:
    // drop services, item factory, enemy services, pool, then the hero services and distance
    // manager that need the pool.
    actorServices_ = std::make_unique<ActorServices>(ActorServices{
        context, context.runtime().app(), context.runtime().random(), placements_, context.runtime().physics()});
    dropServices_ = std::make_unique<DropServices>(
        DropServices{context, context.runtime().app(), context.runtime().random(), equipRows_,
                     context.runtime().physics(), context.resourceDirectory()});
    itemDropFactory_ = std::make_unique<itemdropfactory>(*dropServices_);
    enemyServices_ =
        std::make_unique<EnemyServices>(EnemyServices{manager, enemyCounter_, *itemDropFactory_, gateway.language()});
    enemyPool_ = std::make_unique<enemyPool>(*actorServices_, *enemyServices_, enemyRows_, skins_);
    // The pool's constructor takes the enemy services, and the services point back to the pool, so
    // this pointer can only be filled in once the pool exists.
    enemyServices_->pool = enemyPool_.get();
    enemyServices_->runtime = &context.runtime();
    heroServices_ = std::make_unique<HeroServices>(HeroServices{context.runtime(), gateway, enemyPool_.get()});
    distanceManager_ = std::make_unique<distanceManager>(context.runtime().app(), context.runtime().random(),
                                                         enemyCounter_, *enemyPool_, bossWarning_, director);
}

BattleAssembly::~BattleAssembly() = default;

// The same name goes into ownedParts_ now and into teardownLog_ at teardown, so the two lists can
// be compared. The teardowns passed in capture this assembly, so it must outlive their use by the
// manager.
void BattleAssembly::own(const std::string& name, std::function<void()> teardown) {
    ownedParts_.push_back(name);
    manager_.own(std::make_shared<OwnedPart>(name, std::move(teardown), teardownLog_));
}

// Gives a null value when no row has the current stage id; build turns that into an error.
plat::Json BattleAssembly::stageRow() const {
    const plat::Json* row = findTable(stageInfoRows_, "stageID", stageID_);
    return row ? *row : plat::Json();
}

// Parts are handed to the manager one by one as they are made, so when a check fails midway, those
// already built are registered for teardown.
void BattleAssembly::build(int stageID) {
    ownedParts_.clear();
    teardownLog_.clear();
    // Set before stageRow(), which looks the row up by this member.
    stageID_ = stageID;
    const plat::Json row = stageRow();
    plat::check(row.is_object(), "error in finding Table stageID " + std::to_string(stageID));
    plat::Group& group = *manager_.display_obj();

    // Comes first because the background, hero, panels, enemy pool and item factory are all given
    // this layer setter.
    layerSetter_ = std::make_shared<layerSetter>();
    layerSetter_->initialize();
    group.insert(layerSetter_->display_obj());
    own("layerSetter", [this] { layerSetter_->removeAll(); });

    const plat::Json* map = plat::field(row, "map");
    plat::check(map && map->is_string(), "error in finding Value map of stage " + std::to_string(stageID));
    bg_ = std::make_shared<parallaxScroll>(context_);
    bg_->initialize(layerSetter_, loadBgData(map->get<std::string>()));
    own("background", [this] { bg_->removeAll(); });

    // The HUD factories are optional. An empty one means the part is not made, so later methods
    // test the pointer before using it.
    if (hud_.statusPanel) {
        charInfo_ = hud_.statusPanel();
        layerSetter_->setObj(charInfo_->display_obj(), "ui_top");
        own("statusPanel", [this] { charInfo_->removeAll(); });
    }

    assetInfo_ = std::make_unique<playsceneassetinfo>(context_, inGameData_);
    assetInfo_->initialize();
    group.insert(assetInfo_->display_obj());
    own("goldCounter", [this] { assetInfo_->removeAll(); });

    const int charNo = gateway_.currentCharacter();
    pc_ = heroClassTable(charNo, *actorServices_, *heroServices_);
    // Checked before the first use, since a character number without a hero class gives a null
    // pointer.
    plat::check(pc_ != nullptr, "error in finding Value hero " + std::to_string(charNo));
    pc_->initialize(layerSetter_.get(), &manager_);
    own("hero", [this] { pc_->removeAll(); });
    layerSetter_->setObj(pc_->display_obj(), "pc");

    if (hud_.buttons) {
        interface_ = hud_.buttons(manager_);
        layerSetter_->setObj(interface_->display_obj(), "ui_bottom");
        own("buttonBar", [this] { interface_->removeAll(); });
    }
    if (hud_.enemyPanel) {
        enemyUi_ = hud_.enemyPanel();
        own("enemyPanel", [this] { enemyUi_->removeAll(); });
        layerSetter_->setObj(enemyUi_->display_obj(), "ui_top");
    }

    comboCheck_ = std::make_unique<comboCheck>(context_);
    comboCheck_->initialize(pc_.get());
    own("comboCheck", [this] { comboCheck_->removeAll(); });
    layerSetter_->setObj(comboCheck_->display_obj(), "ui_bottom");

    context_.positionUpdater().initialize(bg_);
    own("positionUpdater", [this] {
        context_.positionUpdater().removeAll();
        // The run's updater must not keep this battle's background alive.
        context_.positionUpdater().initialize(nullptr);
    });

    bossWarning_.initialize(layerSetter_.get());
    own("bossWarning", [this] { bossWarning_.removeAll(); });

    distanceManager_->initialize();
    distanceManager_->setLanguage(gateway_.language());
    own("distanceManager", [this] { distanceManager_->removeAll(); });
    own("enemyCounter", [this] { enemyCounter_.removeAll(); });
    enemyCounter_.initialize();
    enemyPool_->initialize(*layerSetter_);
    own("enemyPool", [this] { enemyPool_->removeAll(); });
    // The collision listener takes the world by reference, so it must exist by now, though the
    // teardown below allows for its being gone.
    plat::check(runtime_.physics() != nullptr, "physics is not started");
    collisionListener_ =
        std::make_unique<collisionlistener>(*runtime_.physics(), manager_, runtime_.random(), skillRows_);
    own("collisionListener", [this] {
        // At program end the physics world may already be gone, and its listeners with it.
        if (runtime_.physics()) collisionListener_->stop();
    });
    own("itemDropFactory", [this] { itemDropFactory_->removeAll(); });
    itemDropFactory_->initialize(*layerSetter_);
    // Has nothing to tear down; it only puts its name in the two lists.
    own("gamedata", {});

    if (hud_.banner) {
        cBattle_ = hud_.banner(manager_);
        group.insert(cBattle_->display_obj());
    }
}

// Needs build to have run: the defeat popup is made with the layer setter. The pause object goes
// straight into the manager's group instead of a layer.
void BattleAssembly::buildOverlays() {
    if (hud_.defeatPopup) {
        gameOverPopup_ = hud_.defeatPopup(*layerSetter_);
        own("defeatPopup", [this] { gameOverPopup_->removeAll(); });
        layerSetter_->setObj(gameOverPopup_->display_obj(), "ui_bottom");
    }
    if (hud_.pauseObject) {
        pauseObj_ = hud_.pauseObject();
        own("pauseObject", [this] { pauseObj_->removeAll(); });
        manager_.display_obj()->insert(pauseObj_->display_obj());
    }
}

void BattleAssembly::setInit(const plat::Json& items, const plat::Json& stageTable) {
    // The roads into a battle refuse such a script first; none reaches the pool or the timeline.
    if (auto error = stageScriptError(stageTable, enemyRows_, &skins_)) plat::raise(*error);
    // Stored only after the script has passed the check, so a refused one leaves the previous
    // table and all parts untouched.
    stageTable_ = stageTable;
    comboCheck_->resetCombo();
    pc_->setInit(stageID_);
    pc_->start();
    // The panel is given the hero only after the hero has been set up for this stage.
    if (charInfo_) charInfo_->setInit(*pc_);
    assetInfo_->setInit();
    if (interface_) interface_->setInit();
    inGameData_.setInit();
    distanceManager_->setInit();

    const plat::Json row = stageRow();
    // Enemies are loaded ahead only when the stage row's loading is 1; a missing field counts as
    // 0.
    if (const plat::Json* loading = plat::field(row, "loading"); loading && plat::numberOr(*loading, 0) == 1) {
        enemyPool_->loadEnemy(stageTable_);
    }
    // Anything but an array becomes an empty one, so start always passes an array on.
    items_ = items.is_array() ? items : plat::Json::array();
}

void BattleAssembly::listen() {
    if (charInfo_) charInfo_->addListener();
    if (interface_) interface_->addListener();
    if (cBattle_) cBattle_->refresh();
    if (interface_) interface_->run();
}

// Sets the scenery and hero moving, rebuilds the pause list, then starts the timeline and the
// collision handling. The list is made here, after buildOverlays, because it is handed to the
// pause object.
void BattleAssembly::start() {
    bg_->scroll();
    pc_->run();
    context_.positionUpdater().run();

    pauseAdapters_.clear();
    // Wraps a pair of calls as one pausable object. pauseAdapters_ owns it and pauseList_ holds
    // the bare pointer; through unique_ptr the object stays in place when the vector grows.
    auto adapter = [this](std::function<void()> p, std::function<void()> r) {
        pauseAdapters_.push_back(std::make_unique<PauseCalls>(std::move(p), std::move(r)));
        return pauseAdapters_.back().get();
    };
    pauseList_ = {
        adapter([this] { bg_->pause(); }, [this] { bg_->resume(); }),
        adapter([this] { pc_->pause(); }, [this] { pc_->resume(); }),
        adapter([this] { context_.positionUpdater().pause(); }, [this] { context_.positionUpdater().resume(); })};
    if (interface_) pauseList_.push_back(interface_.get());
    pauseList_.push_back(adapter([this] { enemyPool_->pause(); }, [this] { enemyPool_->resume(); }));
    pauseList_.push_back(adapter([this] { distanceManager_->pause(); }, [this] { distanceManager_->resume(); }));
    pauseList_.push_back(&manager_);
    if (pauseObj_) pauseObj_->setPauseObjects(pauseList_);

    // Takes both the debug flag and an enemy number; an unset flag counts as off. The number is
    // copied into the callback, so a later change of ONEENEMY does not affect it.
    if (DEBUGMODE.value_or(false) && ONEENEMY) {
        // A developer's look at one enemy: no timeline, that enemy alone.
        const int enemyNo = *ONEENEMY;
        manager_.namedTimers()["oneEnemyTimer"] = runtime_.app().performWithDelay(
            alive_, 100, [this, enemyNo](const plat::TimerEvent&) { spawnOneEnemy(enemyNo); });
    } else {
        distanceManager_->run();
    }
    // Done in both branches, and after run() when the timeline is used.
    distanceManager_->registerStageTable(stageTable_, items_);
    collisionListener_->run();
}

// Does nothing when the pool has no such enemy. The role is a copy, so the fixed gold, experience
// and drop take effect only through setRole at the end.
void BattleAssembly::spawnOneEnemy(int enemyNo) {
    auto enemy = enemyPool_->getEnemy(enemyNo);
    if (!enemy) return;
    enemy->setInit(440);
    enemy->baseAttack();
    EnemyRole role = enemy->role();
    role.gold = 100;
    role.exp = 500;
    role.dropItems = plat::Json::array({{{"itemNo", "10004"}, {"gradeAdd", 0}}});
    enemy->setRole(std::move(role));
}

// Collisions and the timeline stop before the hero and background they act on. Parts are only
// halted and their listeners removed; taking them down is left to the teardowns given to own().
void BattleAssembly::stop() {
    collisionListener_->stop();
    distanceManager_->stop();
    context_.positionUpdater().stop();
    if (pauseObj_) pauseObj_->hide();
    pc_->stop();
    bg_->stopScroll();
    if (interface_) interface_->removeListener();
    if (charInfo_) charInfo_->removeListener();
}

// A second way to pause besides pauseList_: it calls pauseDistance and resumeDistance where the
// list uses pause and resume, and leaves the manager itself running. A part added to one branch
// must be added to the other, or it would stay paused.
void BattleAssembly::pauseParts(bool pause) {
    if (pause) {
        bg_->pause();
        pc_->pause();
        context_.positionUpdater().pause();
        if (interface_) interface_->pause();
        enemyPool_->pause();
        distanceManager_->pauseDistance();
    } else {
        bg_->resume();
        pc_->resume();
        context_.positionUpdater().resume();
        if (interface_) interface_->resume();
        enemyPool_->resume();
        distanceManager_->resumeDistance();
    }
}

// refreshSpeed takes no value and comes last, once the pool, distance manager and background have
// the new multiple.
void BattleAssembly::setSpeedMultiple(double multiple) {
    enemyPool_->setSpeedMultiple(multiple);
    distanceManager_->setSpeedMultiple(multiple);
    bg_->setSpeedMultiple(multiple);
    itemDropFactory_->refreshSpeed();
}

// Stops only the scrolling and the hero's run; enemies, timeline and position updater carry on.
void BattleAssembly::standMode() {
    bg_->stopScroll();
    pc_->standMode();
}

void BattleAssembly::forgetPauseList() {
    // The bare pointers go before the adapters they point to, so the list is not left with
    // pointers to destroyed objects.
    pauseList_.clear();
    pauseAdapters_.clear();
}

}  // namespace ov
