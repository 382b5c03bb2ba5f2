#include "battle/scene/playscenemanager.h"

#include "actors/heroes/heroregistry.h"
#include "battle/stage/stagecheck.h"
#include "core/console.h"
#include "core/debugmode.h"
#include "core/functions.h"
#include "core/globals.h"
#include "core/scenery/bgdata.h"
#include "core/scenery/positionupdater.h"
#include "core/services/soundtrack.h"
#include "platform/app/error.h"

namespace ov {

namespace {

// An owned part as `removes` holds it: its teardown, noted by name.
class OwnedPart : public Removable {
public:
    OwnedPart(std::string name, std::function<void()> teardown, std::vector<std::string>& log)
        : name_(std::move(name)),
          teardown_(std::move(teardown)),
          log_(log) {}
    void off() override {}
    void removeAll() override {
        log_.push_back(name_);
        if (teardown_) teardown_();
    }

private:
    std::string name_;
    std::function<void()> teardown_;
    std::vector<std::string>& log_;
};

constexpr double kCurtainRestY = -9000;
constexpr double kArrowBobMs = 1000;

}  // namespace

playsceneManager::playsceneManager(plat::Runtime& runtime, BattleGateway& gateway, BattleHudFactory hud)
    : runtime_(runtime),
      gateway_(gateway),
      hud_(std::move(hud)),
      stageInfoRows_(gateway.tableRows("json_stageinfo")),
      directingRows_(gateway.tableRows("json_directinglist")),
      placements_(gateway.tableRows("json_conditioninfo")),
      skillRows_(gateway.tableRows("json_skillinfo")),
      skins_(enemySkinTable::load(runtime.device().resourceDirectory())),
      enemyRows_(gateway.tableRows("json_enemydb")),
      equipRows_(gateway.tableRows("json_equipbaseinfo")),
      bossWarning_(runtime.app(), runtime.random()) {
    actorServices_ =
        std::make_unique<ActorServices>(ActorServices{runtime.app(), runtime.random(), placements_, runtime.physics()});
    dropServices_ =
        std::make_unique<DropServices>(DropServices{runtime.app(), runtime.random(), equipRows_, runtime.physics()});
    itemDropFactory_ = std::make_unique<itemdropfactory>(*dropServices_);
    enemyServices_ =
        std::make_unique<EnemyServices>(EnemyServices{*this, enemyCounter_, *itemDropFactory_, gateway.language()});
    enemyPool_ = std::make_unique<enemyPool>(*actorServices_, *enemyServices_, enemyRows_, skins_);
    enemyServices_->pool = enemyPool_.get();
    enemyServices_->runtime = &runtime;
    heroServices_ = std::make_unique<HeroServices>(HeroServices{runtime, gateway, enemyPool_.get()});
    distanceManager_ = std::make_unique<distanceManager>(runtime.app(), runtime.random(), enemyCounter_, *enemyPool_,
                                                         bossWarning_, *this);
}

playsceneManager::~playsceneManager() { sequence_.cancelAll(); }

void playsceneManager::own(const std::string& name, std::function<void()> teardown) {
    ownedParts_.push_back(name);
    removes.push_back(std::make_shared<OwnedPart>(name, std::move(teardown), teardownLog_));
}

plat::Json playsceneManager::stageRow() const {
    const plat::Json* row = findTable(stageInfoRows_, "stageID", stageID_);
    return row ? *row : plat::Json();
}

void playsceneManager::initialize(int stageID) {
    playscenebase::initialize();
    ownedParts_.clear();
    teardownLog_.clear();
    sequence_.cancelAll();
    stageID_ = stageID;
    const plat::Json row = stageRow();
    plat::check(row.is_object(), "error in finding Table stageID " + std::to_string(stageID));
    plat::App& app = runtime_.app();

    layerSetter_ = std::make_shared<layerSetter>();
    layerSetter_->initialize();
    display_obj()->insert(layerSetter_->display_obj());
    own("layerSetter", [this] { layerSetter_->removeAll(); });

    const plat::Json* map = plat::field(row, "map");
    plat::check(map && map->is_string(), "error in finding Value map of stage " + std::to_string(stageID));
    bg_ = std::make_shared<parallaxScroll>(runtime_);
    bg_->initialize(layerSetter_, loadBgData(map->get<std::string>()));
    own("background", [this] { bg_->removeAll(); });

    if (hud_.statusPanel) {
        charInfo_ = hud_.statusPanel();
        layerSetter_->setObj(charInfo_->display_obj(), "ui_top");
        own("statusPanel", [this] { charInfo_->removeAll(); });
    }

    assetInfo_ = std::make_unique<playsceneassetinfo>(inGameData_);
    assetInfo_->initialize();
    display_obj()->insert(assetInfo_->display_obj());
    own("goldCounter", [this] { assetInfo_->removeAll(); });

    const int charNo = gateway_.currentCharacter();
    pc_ = heroClassTable(charNo, *actorServices_, *heroServices_);
    plat::check(pc_ != nullptr, "error in finding Value hero " + std::to_string(charNo));
    pc_->initialize(layerSetter_.get(), this);
    own("hero", [this] { pc_->removeAll(); });
    layerSetter_->setObj(pc_->display_obj(), "pc");

    if (hud_.buttons) {
        interface_ = hud_.buttons(*this);
        layerSetter_->setObj(interface_->display_obj(), "ui_bottom");
        own("buttonBar", [this] { interface_->removeAll(); });
    }
    if (hud_.enemyPanel) {
        enemyUi_ = hud_.enemyPanel();
        own("enemyPanel", [this] { enemyUi_->removeAll(); });
        layerSetter_->setObj(enemyUi_->display_obj(), "ui_top");
    }

    comboCheck_ = std::make_unique<comboCheck>(app);
    comboCheck_->initialize(pc_.get());
    own("comboCheck", [this] { comboCheck_->removeAll(); });
    layerSetter_->setObj(comboCheck_->display_obj(), "ui_bottom");

    positionupdater().initialize(bg_);
    own("positionUpdater", [] {
        positionupdater().removeAll();
        // The module-level updater must not keep this battle's background alive.
        positionupdater().initialize(nullptr);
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
    plat::check(runtime_.physics() != nullptr, "physics is not started");
    collisionListener_ = std::make_unique<collisionlistener>(*runtime_.physics(), *this, runtime_.random(), skillRows_);
    own("collisionListener", [this] {
        // At program end the physics world may already be gone, and its listeners with it.
        if (runtime_.physics()) collisionListener_->stop();
    });
    own("itemDropFactory", [this] { itemDropFactory_->removeAll(); });
    itemDropFactory_->initialize(*layerSetter_);
    own("gamedata", {});

    if (hud_.banner) {
        cBattle_ = hud_.banner(*this);
        display_obj()->insert(cBattle_->display_obj());
    }

    plat::TextOptions line;
    line.font = "NanumGothic";
    line.fontSize = 18;
    line.align = plat::TextAlign::Center;
    systemMessageText_ = newText(line, 480, 200);
    systemMessageText_->setAlpha(0.8);
    systemMessageText_->setVisible(false);

    buildSpeechBubble();

    clearText_ = newImage("icon_clear");
    clearText_->setPosition(480, 206);
    clearText_->setVisible(false);
    curtain_ = newImage("curtain");
    curtain_->setScale(2, 2);
    curtain_->setPosition(480, -320);
    curtain_->setVisible(false);

    if (hud_.defeatPopup) {
        gameOverPopup_ = hud_.defeatPopup(*layerSetter_);
        own("defeatPopup", [this] { gameOverPopup_->removeAll(); });
        layerSetter_->setObj(gameOverPopup_->display_obj(), "ui_bottom");
    }

    blackBg_ = newBlackBg();
    blackBg_->setAlpha(0.6);
    blackBg_->setVisible(false);
    layerSetter_->setObj(blackBg_, "blackout");

    if (hud_.pauseObject) {
        pauseObj_ = hud_.pauseObject();
        own("pauseObject", [this] { pauseObj_->removeAll(); });
        display_obj()->insert(pauseObj_->display_obj());
    }

    fullHit_ = newImage("eff_fullhit");
    fullHit_->setScale(4, 4);
    fullHit_->setPosition(480, 320);
    fullHit_->setVisible(false);
    berserkHit_ = newGroup();
    berserkHitImage_ = newImage("eff_fullhit_berserker");
    berserkHit_->insert(berserkHitImage_);
    berserkHitImage_->setScale(4, 4);
    berserkHitImage_->setPosition(480, 320);
    berserkHit_->setVisible(false);
}

void playsceneManager::buildSpeechBubble() {
    messageGroup_ = newGroup();
    messageFrame_ = std::make_shared<plat::Group>();
    messageGroup_->insert(messageFrame_);
    for (int k = 1; k <= 9; ++k) {
        auto piece = newImage("bg_systemmessage_" + std::to_string(k));
        messageFrame_->insert(piece);
        messagePieces_[k - 1] = piece;
    }
    plat::TextOptions text;
    text.font = globals().SeoulHangangEB;
    text.fontSize = 20;
    text.align = plat::TextAlign::Center;
    messageText_ = newText(text, 480, 200, plat::Color::rgb255(126, 211, 255));
    messageText_->setAlpha(0.8);
    messageGroup_->insert(messageText_);
    messageArrow_ = newImage("bg_systemmessage_arrow");
    messageGroup_->insert(messageArrow_);
    messageGroup_->setVisible(false);
}

void playsceneManager::setInit(const plat::Json& items, const plat::Json& stageTable) {
    // The roads into a battle refuse such a script first; none reaches the pool or the timeline.
    if (auto error = stageScriptError(stageTable, enemyRows_, &skins_)) plat::raise(*error);
    state_ = BattleState::init;
    stageTable_ = stageTable;
    curtain_->setVisible(false);
    curtain_->setPosition(480, kCurtainRestY);
    ifKilledBoss_ = false;
    clearText_->setVisible(false);

    comboCheck_->resetCombo();
    pc_->setInit(stageID_);
    pc_->start();
    if (charInfo_) charInfo_->setInit(*pc_);
    assetInfo_->setInit();
    if (interface_) interface_->setInit();
    inGameData_.setInit();
    distanceManager_->setInit();

    const plat::Json row = stageRow();
    if (const plat::Json* loading = plat::field(row, "loading"); loading && plat::numberOr(*loading, 0) == 1) {
        enemyPool_->loadEnemy(stageTable_);
    }

    handControl_ = true;
    items_ = items.is_array() ? items : plat::Json::array();
    if (gameOverPopup_) gameOverPopup_->hide();
    if (stageID_ == kTutorialStage && pauseObj_) {
        pauseObj_->setTutorialMode(alive_.guard([this] {
            pauseObj_->onPauseButton(false);
            stageClear();
        }));
    }
}

void playsceneManager::run() {
    if (charInfo_) charInfo_->addListener();
    if (interface_) interface_->addListener();
    if (cBattle_) cBattle_->refresh();
    if (interface_) {
        interface_->run();
    } else if (globals().autoCombat) {
        // The button bar switches auto attack on from autoCombat; without one the manager does.
        setAuto(true);
    }
    bg_->scroll();
    pc_->run();
    positionupdater().run();

    pauseAdapters_.clear();
    auto adapter = [this](std::function<void()> p, std::function<void()> r) {
        pauseAdapters_.push_back(std::make_unique<PauseCalls>(std::move(p), std::move(r)));
        return pauseAdapters_.back().get();
    };
    pauseList_ = {adapter([this] { bg_->pause(); }, [this] { bg_->resume(); }),
                  adapter([this] { pc_->pause(); }, [this] { pc_->resume(); }),
                  adapter([] { positionupdater().pause(); }, [] { positionupdater().resume(); })};
    if (interface_) pauseList_.push_back(interface_.get());
    pauseList_.push_back(adapter([this] { enemyPool_->pause(); }, [this] { enemyPool_->resume(); }));
    pauseList_.push_back(adapter([this] { distanceManager_->pause(); }, [this] { distanceManager_->resume(); }));
    pauseList_.push_back(this);
    if (pauseObj_) pauseObj_->setPauseObjects(pauseList_);

    if (DEBUGMODE.value_or(false) && ONEENEMY) {
        // A developer's look at one enemy: no timeline, that enemy alone.
        const int enemyNo = *ONEENEMY;
        timers["oneEnemyTimer"] = runtime_.app().performWithDelay(scope(), 
            100, alive_.guard([this, enemyNo](const plat::TimerEvent&) { spawnOneEnemy(enemyNo); }));
    } else {
        distanceManager_->run();
    }
    distanceManager_->registerStageTable(stageTable_, items_);
    collisionListener_->run();
}

void playsceneManager::spawnOneEnemy(int enemyNo) {
    auto enemy = enemyPool_->getEnemy(enemyNo);
    if (!enemy) return;
    enemy->setInit(440);
    enemy->baseAttack();
    enemy->gold = 100;
    enemy->exp = 500;
    enemy->dropItems = plat::Json::array({{{"itemNo", "10004"}, {"gradeAdd", 0}}});
}

void playsceneManager::stop() {
    runtime_.app().tweens().cancel(arrowTween_);
    collisionListener_->stop();
    distanceManager_->stop();
    positionupdater().stop();
    if (pauseObj_) pauseObj_->hide();
    pc_->stop();
    bg_->stopScroll();
    if (interface_) interface_->removeListener();
    if (charInfo_) charInfo_->removeListener();
    // A hidden battle attacks no more.
    timers["autoCombatTimer"].cancel();
    timers["attackTimer"].cancel();
}

void playsceneManager::removeAll() {
    sequence_.cancelAll();
    pauseList_.clear();
    playscenebase::removeAll();
    pauseAdapters_.clear();
}

// ---- input --------------------------------------------------------------------

void playsceneManager::setAuto(bool on) {
    if (!on) {
        timers["autoCombatTimer"].cancel();
        timers.erase("autoCombatTimer");
        return;
    }
    handControl_ = false;
    timers["autoCombatTimer"].cancel();
    timers["autoCombatTimer"] = runtime_.app().performWithDelay(scope(), 
        pc_->autoAttackDelay, alive_.guard([this](const plat::TimerEvent&) { pc_->attack(); }), 0);
}

void playsceneManager::onAttack() {
    if (timers["autoCombatTimer"].isActive() || timers["attackTimer"].isActive()) return;
    pc_->attack();
    timers["attackTimer"] = runtime_.app().performWithDelay(scope(), 
        pc_->autoAttackDelay, alive_.guard([this](const plat::TimerEvent&) { pc_->attack(); }), 0);
}

void playsceneManager::offAttack() {
    auto it = timers.find("attackTimer");
    if (it == timers.end()) return;
    it->second.cancel();
    timers.erase(it);
}

void playsceneManager::onJump() { pc_->jump(); }
void playsceneManager::onSkill(int n) { pc_->skill(n); }
void playsceneManager::onHyper() { pc_->hyper(); }

void playsceneManager::onBackKey() {
    // While the pause object is hidden (a hyper, the clear) the overlay could
    // not be seen nor closed, so the key leaves the battle running.
    if (pauseObj_ && pauseObj_->isShown()) pauseObj_->onPauseButton(true);
}

// ---- the parts the others reach ------------------------------------------------

void playsceneManager::systemMessage(const std::string& text) {
    // A short name kept in the map: skills show messages all through a battle.
    plat::TimerHandle& timer = timers["messageTimer"];
    timer.cancel();
    systemMessageText_->setText(text);
    systemMessageText_->setVisible(true);
    timer = runtime_.app().performWithDelay(alive_, 
        kSystemMessageMs, alive_.guard([this](const plat::TimerEvent&) { systemMessageText_->setVisible(false); }));
}

void playsceneManager::skillShoot(int skillNumber) {
    if (interface_) interface_->skillShoot(skillNumber);
}

void playsceneManager::hidePauseButton() {
    if (pauseObj_) pauseObj_->hide();
}

void playsceneManager::showPauseButton() {
    if (pauseObj_) pauseObj_->show();
}

void playsceneManager::onPause(bool pause) {
    if (pause) {
        bg_->pause();
        pc_->pause();
        positionupdater().pause();
        if (interface_) interface_->pause();
        enemyPool_->pause();
        distanceManager_->pauseDistance();
        playscenebase::pause();
    } else {
        bg_->resume();
        pc_->resume();
        positionupdater().resume();
        if (interface_) interface_->resume();
        enemyPool_->resume();
        distanceManager_->resumeDistance();
        playscenebase::resume();
    }
}

void playsceneManager::flash(plat::Sprite& image, const std::string& tag, const std::string& timerName) {
    plat::TweenService& tweens = runtime_.app().tweens();
    image.setVisible(true);
    image.setAlpha(0.7);
    tweens.cancelTag(tag);
    plat::TweenParams up;
    up.values[plat::TweenProperty::Alpha] = 1;
    up.time = 100;
    up.tag = tag;
    std::weak_ptr<plat::DisplayObject> target = &image == fullHit_.get()
                                                    ? std::weak_ptr<plat::DisplayObject>(fullHit_)
                                                    : std::weak_ptr<plat::DisplayObject>(berserkHit_);
    tweens.to(scope(), target, up);
    timers[timerName].cancel();
    timers[timerName] = runtime_.app().performWithDelay(scope(), 200, [this, &tweens, target, tag](const plat::TimerEvent&) {
        plat::TweenParams down;
        down.values[plat::TweenProperty::Alpha] = 0;
        down.time = 1000;
        down.tag = tag;
        tweens.to(scope(), target, down);
    });
}

void playsceneManager::fullHitEffect() { flash(*fullHit_, "fullHit", "fullhitTimer"); }

void playsceneManager::showBerserkFullHit() {
    fullHit_->setVisible(false);
    berserkHit_->setVisible(true);
    flash(*berserkHitImage_, "berserkHit", "berserkHitTimer");
    blackBg_->setAlpha(0.6);
    blackBg_->setVisible(true);
}

void playsceneManager::refreshConditionUI() {
    if (charInfo_) charInfo_->refreshConditions();
}

void playsceneManager::setComboCheck(const comboCheckEntry& entry) { comboCheck_->setComboCheck(entry); }
void playsceneManager::addCombo() { comboCheck_->addCombo(); }
void playsceneManager::resetCombo() { comboCheck_->resetCombo(); }

void playsceneManager::showEnemyUi(const enemyInfo& info) {
    if (enemyUi_) enemyUi_->showInfo(info);
}

void playsceneManager::getGold(double amount) {
    inGameData_.increaseGold(amount);
    assetInfo_->refresh();
}

void playsceneManager::setEnemySpeedMultiple(std::optional<double> multiple) {
    const double m = multiple.value_or(1);
    enemyPool_->setSpeedMultiple(m);
    distanceManager_->setSpeedMultiple(m);
    bg_->setSpeedMultiple(m);
    itemDropFactory_->refreshSpeed();
}

void playsceneManager::standMode() {
    bg_->stopScroll();
    pc_->standMode();
}

void playsceneManager::setScrollSpeed(double speed) { bg_->setSpeed(speed); }

void playsceneManager::buttonShow(const std::string& name) {
    if (interface_) interface_->buttonOnOff(name, true);
}

void playsceneManager::buttonHide(const std::string& name) {
    if (interface_) interface_->buttonOnOff(name, false);
}

void playsceneManager::setHyperPoint(std::optional<double> value) { pc_->setHyperPoint(value); }
void playsceneManager::setMp(std::optional<double> value) { pc_->setMp(value); }
void playsceneManager::setHp(std::optional<double> value) { pc_->setHp(value); }
void playsceneManager::changeBGM(const std::string& file) { soundtrack::start(file); }

// ---- speech bubble --------------------------------------------------------------

void playsceneManager::messageShow(const std::string& text, double x, double y) {
    messageText_->setText(text);
    messageText_->setPosition(x, y);
    runtime_.app().tweens().cancel(arrowTween_);
    layOutBubble();
    messageGroup_->setVisible(true);
}

void playsceneManager::layOutBubble() {
    const double w = messageText_->contentWidth(), h = messageText_->contentHeight();
    const double x = messageText_->x(), y = messageText_->y();
    for (int k = 1; k <= 9; ++k) {
        auto& piece = *messagePieces_[k - 1];
        const int column = (k - 1) % 3, row = (k - 1) / 3;
        piece.setScale(column == 1 ? w / 2 : 1, row == 1 ? h / 2 : 1);
        const double pw = piece.contentWidth(), ph = piece.contentHeight();
        const double px = column == 0 ? x - w / 2 - pw / 2 : column == 1 ? x : x + w / 2 + pw / 2;
        const double py = row == 0 ? y - h / 2 - ph / 2 : row == 1 ? y : y + h / 2 + ph / 2;
        piece.setPosition(px, py);
    }
    const auto& corner = *messagePieces_[8];
    messageArrow_->setPosition(corner.x() - 10, corner.y());
    bobArrow(true);
}

void playsceneManager::bobArrow(bool down) {
    const double restY = messagePieces_[8]->y();
    plat::TweenParams step;
    step.values[plat::TweenProperty::Y] = down ? restY + 10 : restY;
    step.time = kArrowBobMs;
    step.onComplete = alive_.guard([this, down] {
        if (messageGroup_ && messageGroup_->isVisible()) bobArrow(!down);
    });
    arrowTween_ = runtime_.app().tweens().to(scope(), messageArrow_, step);
}

void playsceneManager::messageHide() {
    runtime_.app().tweens().cancel(arrowTween_);
    messageGroup_->setVisible(false);
}

// ---- clear and defeat -----------------------------------------------------------

void playsceneManager::later(double ms, std::function<void()> fn) {
    sequence_.add(
        runtime_.app().performWithDelay(alive_, ms, alive_.guard([fn = std::move(fn)](const plat::TimerEvent&) { fn(); })));
}

void playsceneManager::clear() {
    if (state_ != BattleState::cleared) stageClear();
}

void playsceneManager::stageClear() {
    if (state_ == BattleState::gameOver) return;
    runtime_.recorder().record("battle", "cleared " + std::to_string(stageID_));
    hidePauseButton();
    distanceManager_->stop();
    state_ = BattleState::cleared;
    pc_->setInvincible();
    setAuto(false);
    enemyPool_->killAll();
    if (interface_) interface_->hide();
    clearText_->setAlpha(0);
    clearText_->setVisible(true);
    plat::App& app = runtime_.app();
    later(1000, [this, &app] {
        plat::TweenParams in;
        in.values[plat::TweenProperty::Alpha] = 1;
        in.time = 500;
        app.tweens().to(scope(), clearText_, in);
        timers["textTimer"] = app.performWithDelay(alive_, 3000, alive_.guard([this, &app](const plat::TimerEvent&) {
            timers.erase("textTimer");
            plat::TweenParams out;
            out.values[plat::TweenProperty::Alpha] = 0;
            out.time = 500;
            out.onComplete = alive_.guard([this] { clearText_->setVisible(false); });
            app.tweens().to(scope(), clearText_, out);
        }));
    });
    later(3000, [this] {
        pc_->runMode();
        pc_->gameCleared();
    });
    timers["curtainTimer"] = app.performWithDelay(alive_, 5000, alive_.guard([this, &app](const plat::TimerEvent&) {
        timers.erase("curtainTimer");
        curtain_->setPosition(480, -320);
        curtain_->setVisible(true);
        plat::TweenParams drop;
        drop.values[plat::TweenProperty::Y] = 320;
        drop.time = 1000;
        drop.easing = plat::Easing::InQuad;
        app.tweens().to(scope(), curtain_, drop);
        if (stageID_ == kTutorialStage) {
            later(1000, [this] {
                gateway_.hideBusy();
                runtime_.scenes().gotoScene(kTitleScene);
            });
        } else {
            report();
        }
    }));
}

plat::Json playsceneManager::endGameRecord() const {
    const plat::Json stats = gateway_.finalData(gateway_.currentCharacter());
    const plat::Json* bonus = plat::field(stats, "expIncrease");
    return {{"stageId", stageID_},
            {"earnedGold", inGameData_.getGold()},
            {"earnedExp", inGameData_.getExp()},
            {"gotItems", ifKilledBoss_ ? items_ : plat::Json::array()},
            {"handBonus", handControl_},
            {"gradeCount", inGameData_.getGradeCount()},
            {"itemExpBonus", bonus ? plat::numberOr(*bonus, 0) : 0}};
}

void playsceneManager::report() {
    auto alive = alive_.watch();
    gateway_.endGame(endGameRecord(), [this, alive](const plat::Json& reply) {
        if (alive) afterReply(reply);
    });
    // The result screen builds while the backend answers.
    if (runtime_.scenes().hasScene(kResultScene)) runtime_.scenes().loadScene(kResultScene);
}

void playsceneManager::afterReply(const plat::Json& reply) {
    const plat::Json row = stageRow();
    const plat::Json* opening = plat::field(row, "openDirectingId");
    const std::string id = opening ? plat::toText(*opening) : "-";
    const std::optional<double> directing = opening ? plat::readNumber(*opening) : std::nullopt;
    const plat::Json* script = nullptr;
    if (id != "-" && directing && !gateway_.showedEvent(static_cast<int>(*directing))) {
        script = findValue(directingRows_, "directingID", *directing, "startScript");
        // A stage naming no cut-scene of the list goes on to the result screen.
        if (!script) consolePrint("no cut-scene " + id + " in json_directinglist: straight to the result");
    }
    gateway_.hideBusy();
    if (!script) {
        runtime_.scenes().gotoScene(kResultScene, reply);
        return;
    }
    plat::Json params{{"scene", *script},
                      {"id", *directing},
                      {"returnScene", kResultScene},
                      {"returnSceneOptions", {{"params", reply}}}};
    runtime_.scenes().gotoScene(kEventScene, params);
}

void playsceneManager::gameOver() {
    state_ = BattleState::gameOver;
    runtime_.recorder().record("battle", "defeat " + std::to_string(stageID_));
    if (interface_) interface_->hide();
    bg_->stopScroll();
    distanceManager_->stop();
    setAuto(false);
    enemyPool_->disposeAll();
    later(kDefeatPopupMs, [this] {
        if (gameOverPopup_) gameOverPopup_->show();
    });
}

}  // namespace ov
