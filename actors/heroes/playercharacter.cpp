#include "actors/heroes/playercharacter.h"

#include <algorithm>
#include <cmath>

#include "actors/base/condition.h"
#include "actors/effects/effectregistry.h"
#include "actors/heroes/heroactionrows.h"
#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "platform/display/sheet_library.h"

namespace ov {

namespace {

using plat::Json;

constexpr double kShadowScaleX = 0.8, kShadowScaleY = 0.5;
constexpr double kIconX = 100, kIconY = 100;
constexpr double kHyperIconRise = 100, kHpIconRise = 135;
constexpr double kHyperIconMs = 1500, kHpIconMs = 2250;
constexpr int kAuraFrames = 5;
constexpr double kAuraMs = 750, kAuraScale = 2;
constexpr int kAttackUpSkill = 4;

const std::map<std::string, std::map<std::string, std::string>>& statusTables() {
    static const std::map<std::string, std::map<std::string, std::string>> tables = {
        {"normal",
         {{"standLeft", "stdLeft"},
          {"standRight", "stdRight"},
          {"runLeft", "runLeft"},
          {"runRight", "runRight"},
          {"azit_deactivate", "azit_deactivate"},
          {"azit_deactivate_diary", "azit_deactivate_diary"},
          {"azit_unselect", "azit_unselect"},
          {"azit_select", "azit_select"}}},
        {"hurt",
         {{"standLeft", "hurt_stdLeft"},
          {"standRight", "hurt_stdRight"},
          {"runLeft", "hurt_runLeft"},
          {"runRight", "hurt_runRight"},
          {"azit_deactivate", "azit_deactivate"},
          {"azit_unselect", "azit_unselect"},
          {"azit_select", "azit_select"}}},
    };
    return tables;
}

std::string textField(const Json& item, const char* key) {
    const Json* value = plat::field(item, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

double numberField(const Json& record, const char* key) { return plat::numberOr(record.value(key, Json()), 0); }

std::string filled(const char* format, const std::string& name) {
    std::string out = format;
    out.replace(out.find("%s"), 2, name);
    return out;
}

// Cleared or lost: the hero takes no hits and starts nothing more.
bool battleOver(const BattleManagerPort* manager) {
    return manager && (manager->state() == BattleState::cleared || manager->state() == BattleState::gameOver);
}

}  // namespace

HeroState skillState(int n) {
    static constexpr HeroState skills[] = {HeroState::skill1, HeroState::skill2, HeroState::skill3};
    return skills[std::clamp(n, 1, 3) - 1];
}

std::string_view stateName(HeroState state) {
    static constexpr std::string_view names[] = {"",       "run",    "attack",  "jump",  "jumpAttack", "skill1",
                                                 "skill2", "skill3", "gotDown", "hyper", "dead"};
    return names[static_cast<int>(state)];
}

PlayerCharacter::PlayerCharacter(ActorServices& services, HeroServices& hero, HeroInitTable table)
    : Character(services),
      initTable(std::move(table)),
      hero_(hero) {}

PlayerCharacter::~PlayerCharacter() = default;

void PlayerCharacter::initialize(layerSetter* layerSetterOrNone, BattleManagerPort* battleManager) {
    manager = battleManager;
    headDefaultSkin_ = initTable.headDefaultSkin;
    weaponDefaultSkin_ = initTable.weaponDefaultSkin;
    name = initTable.name;
    charNo = initTable.charNo;
    buildHero(layerSetterOrNone);
    autoAttackDelay = initTable.autoAttackDelay;
    // After the body is placed: a taller hero keeps the common resting centre.
    height = initTable.height;
}

// ---- construction ---------------------------------------------------------------

plat::Json PlayerCharacter::wornItems() const {
    Json items = hero_.data.equips(charNo);
    return items.is_object() ? items : Json::object();
}

void PlayerCharacter::dressSkeleton() {
    const Json items = wornItems();
    const Json* dress = plat::field(items, "5");
    std::string dressFile = dress ? textField(*dress, "imageFile") : "dress_dummy";
    std::string skeletonFile = dress ? textField(*dress, "spineFile") : "";
    // Names from the item tables become file names: a bad one wears the base dress.
    if (!plat::isBareName(dressFile) || (!skeletonFile.empty() && !plat::isBareName(skeletonFile))) {
        dressFile = "dress_dummy";
        skeletonFile.clear();
    }
    HeroSkeletonOptions& options = initTable.image.skeletonOptions;
    options.imageSheet = dressFile.starts_with("armour") || dressFile == "dress_dummy"
                             ? initTable.baseDress
                             : filled("images/character/%s01.png", dressFile);
    options.imageSheetAtlas = initTable.baseDressAtlas;
    if (!skeletonFile.empty()) {
        options.jsonFile = filled("images/character/%s.json", skeletonFile);
        options.imageSheetAtlas = filled("imageAtlases.%s", skeletonFile);
    } else {
        options.jsonFile = initTable.baseJson;
    }
}

void PlayerCharacter::buildHero(layerSetter* layerSetterOrNone) {
    givenLayers_ = layerSetterOrNone;
    layers = layerSetterOrNone;
    physicsTable = initTable.image.skeletonOptions.physics;
    if (!initTable.skinFix) dressSkeleton();

    const HeroSkeletonOptions& options = initTable.image.skeletonOptions;
    SkeletonImageOptions skeleton;
    skeleton.scale = initTable.image.scale;
    skeleton.skeletonOptions.jsonFile = options.jsonFile;
    skeleton.skeletonOptions.imageSheet = options.imageSheet;
    skeleton.skeletonOptions.imageSheetLua = options.imageSheetAtlas;
    skeleton.skeletonOptions.optionFolder = options.optionFolder;
    skeleton.skeletonOptions.skins = options.skins;
    Character::initialize(ActorInitTable{kSkeleton, skeleton});

    hyperFullCharge = heroHyperChargeCount(hero_.runtime.device().resourceDirectory(), initTable.charNo);
    maxHyperPoint_ = 3 * hyperFullCharge;
    hyperPoint = 0;
    std::fill(std::begin(coolTimeSkill), std::end(coolTimeSkill), false);
    design = initTable.design;
    actions = initTable.image.actions;

    ground = kGround;
    height = kHeight;
    center = kGround - kHeight / 2;
    setGround(ground);
    this->image->setPosition(kStartX, center);
    this->image->setCollisionType("PC");
    placeInLayer(this->image->getObj(), "pc");

    shadow_obj = newImage("shadow");
    shadow_obj->setScale(kShadowScaleX, kShadowScaleY);
    shadow_obj->setPosition(kStartX, ground);
    this->image->setMoveWith(shadow_obj, false);
    placeInLayer(shadow_obj, "shadow");

    attackEffectPool = makeAttackEffect(initTable.attackEffect, hero_.runtime);
    attackEffectPool->initialize(layerSetterOrNone, *this);
    removes.push_back(attackEffectPool);
    if (layerSetterOrNone) {
        hitEffect_ = std::make_unique<hiteffect>(services().app, services().random);
        hitEffect_->initialize(*layerSetterOrNone, *this->image);
        damageText_ = std::make_unique<damagetext>(services().app, services().random);
        damageText_->initialize(*layerSetterOrNone, *this->image);
    }
    cutIn_ = std::make_shared<cutin>(hero_.runtime);
    cutIn_->initialize(layerSetterOrNone, initTable.charNo);
    removes.push_back(cutIn_);

    placeIcons();
    currentStatusActionT_ = "normal";
    walkSpeed_ = kWalkSpeed;
    armPoseEnd();
}

void PlayerCharacter::placeIcons() {
    hyperMpRecoveryIcon_ = newImage("icon_hyperrecovery");
    hpIncreaseIcon_ = newImage("icon_bloodsucking");
    for (auto& icon : {hyperMpRecoveryIcon_, hpIncreaseIcon_}) {
        icon->setPosition(kIconX, kIconY);
        icon->setVisible(false);
    }
    auto first = getIndex("eff_el_atk01");
    plat::check(first.has_value(), "eff_el_atk01 is not exist!");
    plat::SpriteSequence aura;
    aura.name = "eff";
    aura.start = *first;
    aura.count = kAuraFrames;
    aura.time = kAuraMs;
    aura.loopCount = 0;
    attackupEff_ = newSprite({aura});
    attackupEff_->setBlendMode(plat::BlendMode::Screen);
    attackupEff_->setScale(kAuraScale, kAuraScale);
    attackupEff_->setVisible(false);
}

void PlayerCharacter::armPoseEnd() {
    std::weak_ptr<Character> weak = weak_from_this();
    image->setFuncOnEnd([this, weak] {
        if (!weak.expired()) onPoseEnd();
    });
}

void PlayerCharacter::onPoseEnd() {
    // A copy: the callback may replace or clear itself.
    auto callback = endCallback_;
    if (callback) callback();
}

void PlayerCharacter::addHudListener(std::string eventName, HudListener listener) {
    hudListeners_.add([eventName = std::move(eventName), listener = std::move(listener)](const HudEvent& event) {
        if (event.name == eventName) listener(event);
    });
}

// ---- arming -------------------------------------------------------------------

void PlayerCharacter::setInit(std::optional<int> stageId) {
    Character::setInit();
    armed_ = true;
    setPos(kStartX, center);
    isInvincible = false;
    jumpAble = 1;
    jumpAtkAbleCount = kJumpAttacks;
    maxJumpAble_ = kMaxJumpAble;
    hyperPoint = 0;
    actionResistTable = {{1, resistRow{}}, {2, resistRow{}}, {3, resistRow{}}};
    copyFinalStats();
    hyperTime_ = kHyperTime;
    recommendedPower(stageId);
    if (!initTable.skinFix) refreshLook();
    autoAttackDelay = kAutoAttackDelay;
}

void PlayerCharacter::copyFinalStats() {
    const Json stats = hero_.data.finalData(charNo);
    auto n = [&stats](const char* key) { return numberField(stats, key); };
    level = static_cast<int>(n("level"));
    acc_level_ = static_cast<int>(n("acc_level"));
    maxHp = hp = n("hp");
    maxMp = mp = n("mp");
    autoGuardRate = n("autoGuard");
    normalAttackMinDmg = n("normalAttackMinDmg");
    normalAttackMaxDmg = n("normalAttackMaxDmg");
    skillAttackMinDmg = n("skillAttackMinDmg");
    skillAttackMaxDmg = n("skillAttackMaxDmg");
    hyperAttackMinDmg = n("hyperAttackMinDmg");
    hyperAttackMaxDmg = n("hyperAttackMaxDmg");
    physicalPierceRate = n("physicalPiercing");
    magicalPierceRate = n("magicalPiercing");
    physicalResistRate = n("physicalResist");
    magicalResistRate = n("magicalResist");
    physicalDefense = n("physicalDefense");
    magicalDefense = n("magicalDefense");
    criticalRate = n("criticalRate");
    guardBreakAtt = n("guardBreakAtt");
    bossAttIncrease = n("bossAttIncrease");
    criticalDmg = n("criticalDamage");
    attackElement = static_cast<int>(n("attackElement"));
    defenseElement = static_cast<int>(n("defenseElement"));
    static const char* const kAttIncrease[] = {"darkAttIncrease", "lightAttIncrease", "earthAttIncrease",
                                               "waterAttIncrease", "fireAttIncrease"};
    if (attackElement >= kElementDark && attackElement <= kElementFire) {
        attributeIncrease = n(kAttIncrease[attackElement - 1]);
    }
    fireDefenseIncrease = n("fireDefenseIncrease");
    waterDefenseIncrease = n("waterDefenseIncrease");
    earthDefenseIncrease = n("earthDefenseIncrease");
    lightDefenseIncrease = n("lightDefenseIncrease");
    darkDefenseIncrease = n("darkDefenseIncrease");
    hpRecover_ = n("hpRecover");
    hyperCharge = n("hyperCharge");
    expIncrease_ = n("expIncrease");
    activeSkillNum1_ = n("active_skill1_value");
    activeSkillNum2_ = n("active_skill2_value");
    activeSkillNum3_ = n("active_skill3_value");
    charSkillNum1_ = n("unique_skill_value_1");
    charSkillNum2_ = n("unique_skill_value_2");
    hyperSkillNum_ = n("hyper_skill_value");
}

void PlayerCharacter::recommendedPower(std::optional<int> stageId) {
    atkStatus = 1;
    defStatus = 1;
    if (!stageId) return;
    for (const Json& row : hero_.data.tableRows("json_stageinfo")) {
        auto id = plat::readNumber(row.value("stageID", Json()));
        if (!id || *id != *stageId) continue;
        auto att = plat::readNumber(row.value("recommendAtt", Json()));
        auto def = plat::readNumber(row.value("recommendDef", Json()));
        if (!att || !def) return;
        const double average = (normalAttackMinDmg + normalAttackMaxDmg) / 2;
        atkStatus = average < *att ? 0.3 : (average < *att / 10 * 11 ? 1 : 1.3);
        defStatus = physicalDefense < *def ? 3 : (physicalDefense < *def / 10 * 11 ? 1 : 0.3);
        return;
    }
}

void PlayerCharacter::refreshLook() {
    if (initTable.skinFix) return;
    Json items = wornItems();
    const Json* dress = plat::field(items, "5");
    const std::string dressFile = dress ? textField(*dress, "imageFile") : "elfarcher";
    if (beforeDress && *beforeDress != dressFile) {
        // Another dress: the hero is built anew around the new sheet and skeleton.
        removeAll();
        hero_.runtime.scenes().removeScene(kHideoutScene);
        initialize(givenLayers_, manager);
        if (armed_) condition->setInit();
    }
    beforeDress = dressFile;

    std::vector<std::string> look(7);
    for (int slot = 1; slot <= 7; ++slot) {
        if (const Json* item = plat::field(items, std::to_string(slot))) look[slot - 1] = textField(*item, "imageFile");
    }
    if ((look[1].empty() || look[1].starts_with("earring")) && headDefaultSkin_) look[1] = *headDefaultSkin_;
    if (!look[4].starts_with("skindress")) look[4] = "dress_basic";
    if (look[0].empty()) look[0] = weaponDefaultSkin_;
    std::erase_if(look, [](const std::string& skin) { return skin.empty(); });
    setLook(look);
}

void PlayerCharacter::setLook(const std::vector<std::string>& skins) { image->setLook(skins); }

// ---- battle loop --------------------------------------------------------------

void PlayerCharacter::finishHpRecoverTimer() {
    auto it = timers.find("hpRecoverTimer");
    if (it != timers.end()) it->second.cancel();
}

void PlayerCharacter::startHpRecoverTimer() {
    if (!hpRecover_) return;
    startTimer(
        "hpRecoverTimer", kHpRecoverMs, [this] { increaseHp(hpRecover_.value_or(0)); }, 0);
}

void PlayerCharacter::start() {
    startHpRecoverTimer();
    armPoseEnd();
    image->addUpdater(center, [this] { gotDown(); });
}

void PlayerCharacter::stop() {
    finishHpRecoverTimer();
    for (auto& tween : figureTweens_) hero_.runtime.app().tweens().cancel(tween);
    figureTweens_.clear();
    image->removeUpdater();
    image->stop();
}

void PlayerCharacter::gameCleared() { image->setVelocity(XVelocity::of(kClearRunSpeed), 0); }

void PlayerCharacter::setInvincible() { isInvincible = true; }

// ---- poses and sounds ---------------------------------------------------------

const HeroPose* PlayerCharacter::pose(const std::string& action) const {
    auto it = actions.find(action);
    return it == actions.end() ? nullptr : &it->second;
}

bool PlayerCharacter::playPose(const std::string& action) {
    const HeroPose* p = pose(action);
    if (!p) return false;
    image->setSequence({p->name, p->loop, p->flip, p->playScale});
    image->play();
    return true;
}

void PlayerCharacter::playSound(const std::string& key) const {
    const std::string& file = initTable.soundFile(key);
    if (!file.empty()) sfx::play(file);
}

std::string PlayerCharacter::text(const char* korean, const char* english) const {
    return hero_.data.language() == 2 ? english : korean;
}

void PlayerCharacter::standMode() {
    if (const HeroPose* wait = pose("waitMode")) actions["run"] = *wait;
    if (state_ == HeroState::run) playPose("run");
}

void PlayerCharacter::runMode() {
    if (const HeroPose* running = pose("runMode")) actions["run"] = *running;
    if (state_ == HeroState::run) playPose("run");
}

// ---- the state machine --------------------------------------------------------

void PlayerCharacter::run() {
    if (state_ == HeroState::jump || state_ == HeroState::jumpAttack) return;
    setState(HeroState::run);
    clearEndCallback();
    playPose("run");
}

void PlayerCharacter::setAttack(const std::string& actionName) { Character::attack(AttackKey::action(actionName)); }

AttackOutcome PlayerCharacter::attack() {
    if (state_ == HeroState::run) {
        isAttacked = false;
        setAttack("atk");
        playPose("atk");
        setEndCallback([this] { run(); });
        setState(HeroState::attack);
        return {HeroState::attack, 0};
    }
    if (state_ == HeroState::jump) {
        isAttacked = false;
        setAttack("jumpAtk");
        playPose("jumpatk");
        setEndCallback([this] { setState(HeroState::jump); });
        setState(HeroState::jumpAttack);
        return {HeroState::jumpAttack, 0};
    }
    return {};
}

bool PlayerCharacter::jump() {
    double velocity = 0;
    if (state_ == HeroState::run || state_ == HeroState::attack) {
        setState(HeroState::jump);
        velocity = design.jumpVelocity;
    } else if ((state_ == HeroState::jump || state_ == HeroState::jumpAttack) && jumpAble > 0 &&
               jumpAble <= maxJumpAble_) {
        velocity = design.secondJumpVelocity;
    } else {
        return false;
    }
    jumpAtkAbleCount = kJumpAttacks;
    jumpAbleSave_ = jumpAble;
    playPose("jump");
    image->setVelocity(XVelocity::of(0), velocity);
    jumpAble = 0;
    startTimer("jumAbleTimer", kJumpCounterMs, [this] { jumpAble = jumpAbleSave_ + 1; });
    return true;
}

void PlayerCharacter::gotDown() {
    if (state_ == HeroState::dead) return;
    clearEndCallback();
    image->resumeUpdater();
    setState(HeroState::gotDown);
    jumpAble = 1;
    jumpAtkAbleCount = kJumpAttacks;
    run();
}

void PlayerCharacter::fall() {
    image->resumeUpdater();
    playPose("jump");
    setState(HeroState::jump);
}

bool PlayerCharacter::skill(int n) {
    if (n < 1 || n > 3) return false;
    if (state_ != HeroState::run && state_ != HeroState::attack && state_ != HeroState::jump) return false;
    if (coolTimeSkill[n]) {
        if (manager) manager->systemMessage(text("쿨타임이 남았습니다!", "Cooltime is left!"));
        return false;
    }
    if (!decreaseMp(design.useMp[n])) {
        if (manager) manager->systemMessage(text("MP가 부족합니다!", "Lack of MP!"));
        return false;
    }
    isInvincible = true;
    startTimer("skillInvincibleTimer", kSkillInvincibleMs, [this] { isInvincible = false; });
    setAttack("skill" + std::to_string(n));
    if (manager) manager->skillShoot(n);
    coolTimeSkill[n] = true;
    startTimer("coolTimeTimer" + std::to_string(n), design.coolTime[n], [this, n] { coolTimeSkill[n] = false; });
    playSkillPose(n);
    return true;
}

void PlayerCharacter::playSkillPose(int n) {
    if (!playPose("skill" + std::to_string(n))) return;
    if (state_ == HeroState::jump) {
        image->pauseUpdater();
        setEndCallback([this] {
            clearEndCallback();
            fall();
        });
    } else {
        setEndCallback([this] {
            clearEndCallback();
            run();
        });
    }
}

int PlayerCharacter::hyperLevelNow() const {
    return std::min(static_cast<int>(std::floor(hyperPoint / hyperFullCharge)), 3);
}

int PlayerCharacter::startHyper(const std::function<void(int)>& begin) {
    const int levelNow = hyperLevelNow();
    hyperLevel = levelNow;
    if ((state_ != HeroState::run && state_ != HeroState::attack) || levelNow < 1) return 0;
    if (manager) manager->hidePauseButton();
    if (levelNow == 3) {
        if (manager) manager->onPause(true);
        std::weak_ptr<Character> weak = weak_from_this();
        cutIn_->run([this, weak, levelNow, begin] {
            // Arrows fly on through the cut-in's pause: a hero they killed stays dead, the defeat stands.
            if (weak.expired() || state_ == HeroState::dead || battleOver(manager)) return;
            if (manager) manager->onPause(false);
            begin(levelNow);
        });
    } else {
        begin(levelNow);
    }
    return levelNow;
}

int PlayerCharacter::hyper() {
    return startHyper([this](int levelNow) { beginHyper(levelNow); });
}

void PlayerCharacter::beginHyper(int levelNow) {
    isInvincible = true;
    setAttack("hyper");
    attackEffectPool->showAttackEffect("hyper", levelNow);
    attackEffectPool->showBlackBg();
    payHyper(levelNow);
    setState(HeroState::hyper);
    startTimer("endHyperTimer", hyperTime_, [this] { endHyper(); });
}

void PlayerCharacter::payHyper(int levelNow) {
    hyperPoint -= levelNow == 3 ? 3 * hyperFullCharge : hyperFullCharge;
    report("hyperPoint", hyperPoint);
}

void PlayerCharacter::endHyper() {
    isInvincible = false;
    run();
    if (manager) manager->showPauseButton();
    const double refund = std::floor(maxMp * kHyperRefund);
    showHyperRecovery();
    increaseMp(refund);
    attackEffectPool->hideBlackBg();
}

bool PlayerCharacter::hit(const combatResult& result) {
    if (state_ != HeroState::dead && state_ != HeroState::hyper && !isInvincible && !battleOver(manager)) {
        playSound("hit");
        if (hitEffect_) hitEffect_->on();
        if (damageText_) damageText_->on(result);
        decreaseHp(result.damage);
        if (manager) {
            manager->increaseHit();
            manager->fullHitEffect();
        }
    } else if (isInvincible) {
        autoGuard();
    }
    return true;
}

void PlayerCharacter::die() {
    finishHpRecoverTimer();
    clearEndCallback();
    playPose("die");
    cancelTimers();
    startTimer("dieTimer", kSecondDeathPoseMs, [this] { playPose("die2"); });
    setState(HeroState::dead);
    if (manager) manager->gameOver();
}

void PlayerCharacter::attacked(const combatResult& result) {
    isAttacked = true;
    increaseHyperPoint(result.hyperCharge);
}

void PlayerCharacter::setCondition(const conditionRecord& record) {
    Character::setCondition(record);
    if (manager) manager->refreshConditionUI();
    if (record.skillId != kAttackUpSkill) return;
    image->removeMoveWith(*attackupEff_);
    if (record.condition.on) {
        const plat::Point at = image->getPosition();
        attackupEff_->setPosition(at.x, at.y);
        attackupEff_->setVisible(true);
        attackupEff_->play();
        image->setMoveWith(attackupEff_, true);
    } else {
        attackupEff_->setVisible(false);
        attackupEff_->pause();
    }
}

void PlayerCharacter::showHyperRecovery() {
    const plat::Point at = image->getPosition();
    hyperMpRecoveryIcon_->setPosition(at.x, at.y - kHyperIconRise);
    hyperMpRecoveryIcon_->setVisible(true);
    startTimer("showHyperRecoveryTimer", kHyperIconMs, [this] { hyperMpRecoveryIcon_->setVisible(false); });
}

void PlayerCharacter::showHpIncreaseIcon() {
    const plat::Point at = image->getPosition();
    hpIncreaseIcon_->setPosition(at.x, at.y - kHpIconRise);
    hpIncreaseIcon_->setVisible(true);
    startTimer("showHpIncrease", kHpIconMs, [this] { hpIncreaseIcon_->setVisible(false); });
}

// ---- HP, MP and hyper points --------------------------------------------------

void PlayerCharacter::report(const char* eventName, double amount) {
    hudListeners_.dispatch(HudEvent{eventName, amount});
    // The record is built only for a listener on the group.
    if (display_obj()->hasEventListeners(eventName)) {
        display_obj()->dispatchEvent(eventName, Json{{"name", eventName}, {"amount", amount}});
    }
}

void PlayerCharacter::increaseHp(double amount) {
    hp = std::floor(std::min(maxHp, hp + amount) + 0.5);
    report("hp", hp);
}

void PlayerCharacter::decreaseHp(double amount) {
    hp = std::max(hp - amount, 0.0);
    report("hp", hp);
    if (hp <= 0) die();
}

void PlayerCharacter::setHp(std::optional<double> value) {
    hp = value.value_or(maxHp);
    report("hp", hp);
}

void PlayerCharacter::increaseMp(double amount) {
    mp = std::min(maxMp, mp + amount);
    report("mp", mp);
}

bool PlayerCharacter::decreaseMp(double amount) {
    if (mp < amount) return false;
    mp -= amount;
    report("mp", mp);
    return true;
}

void PlayerCharacter::setMp(std::optional<double> value) {
    mp = value.value_or(maxMp);
    report("mp", mp);
}

void PlayerCharacter::increaseHyperPoint(double amount) {
    if (hyperCharge) amount *= 1 + *hyperCharge / 100;
    hyperPoint = std::min(maxHyperPoint_, hyperPoint + amount);
    report("hyperPoint", hyperPoint);
}

void PlayerCharacter::setHyperPoint(std::optional<double> value) {
    hyperPoint = value.value_or(maxHyperPoint_);
    report("hyperPoint", hyperPoint);
}

std::pair<double, double> PlayerCharacter::getAttackDamage(const actionRow& row) {
    auto [low, high] = Character::getAttackDamage(row);
    double factor = 1;
    if (row.attackName == "skill1") factor = activeSkillNum1_ / 100;
    if (row.attackName == "skill3") factor = activeSkillNum3_ / 100;
    if (row.attackName == "hyper") factor = hyperSkillNum_ / 100;
    return {low * factor, high * factor};
}

void PlayerCharacter::pause() {
    Character::pause();
    if (attackEffectPool) attackEffectPool->pause();
}

void PlayerCharacter::resume() {
    Character::resume();
    if (attackEffectPool) attackEffectPool->resume();
}

void PlayerCharacter::removeAll() {
    setState(HeroState::none);
    for (auto& tween : figureTweens_) hero_.runtime.app().tweens().cancel(tween);
    figureTweens_.clear();
    if (shadow_obj) shadow_obj->removeSelf();
    if (damageText_) damageText_->removeAll();
    if (hitEffect_) hitEffect_->removeAll();
    damageText_.reset();
    hitEffect_.reset();
    Character::removeAll();
}

void PlayerCharacter::setState(HeroState next) {
    state_ = next;
    figureAction_.clear();
}

plat::Point PlayerCharacter::effectOrigin() const { return image->getPosition(); }

void PlayerCharacter::fadeWithEnemies(const ColorFade& colour) {
    setColor(colour);
    if (hero_.enemies) hero_.enemies->setColor(colour);
}

// ---- figures ------------------------------------------------------------------

void PlayerCharacter::setPos(std::optional<double> x, std::optional<double> y) {
    image->setPosition(x, y);
    const plat::Point at = image->getPosition();
    shadow_obj->setPosition(at.x, ground);
}

void PlayerCharacter::hideShadow() { shadow_obj->setVisible(false); }

void PlayerCharacter::setPosFoot(double x, double footY) {
    ground = footY;
    setGround(footY);
    setPos(x, footY - height / 2);
}

plat::Point PlayerCharacter::getPos() const { return image->getPosition(); }

void PlayerCharacter::tweenFigure(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params) {
    std::erase_if(figureTweens_, [](const plat::TweenHandle& h) { return !h.isActive(); });
    params.tag = kFigureTweenTag;
    figureTweens_.push_back(hero_.runtime.app().tweens().to(scope(), target, std::move(params)));
}

void PlayerCharacter::moveTo(std::optional<double> x, std::optional<double> y, double durationMs) {
    // A new walk replaces the one under way (two tweens on one figure would fight).
    for (auto& tween : figureTweens_) hero_.runtime.app().tweens().cancel(tween);
    figureTweens_.clear();
    const plat::Point at = image->getPosition();
    const double toX = x.value_or(at.x), toY = y.value_or(at.y);
    playPose(at.x <= toX ? "runRight" : "runLeft");
    plat::TweenParams walkTo;
    walkTo.values = {{plat::TweenProperty::X, toX}, {plat::TweenProperty::Y, toY}};
    walkTo.time = durationMs;
    tweenFigure(image->getObj(), walkTo);
    plat::TweenParams shadowTo;
    shadowTo.values = {{plat::TweenProperty::X, toX}};
    shadowTo.time = durationMs;
    tweenFigure(shadow_obj, shadowTo);
}

void PlayerCharacter::runVillageActions(const std::string& key) {
    if (key == figureAction_) return;
    const auto& table = statusTables().at(currentStatusActionT_);
    auto entry = table.find(key);
    // A key or pose the tables lack keeps the present pose.
    if (entry == table.end() || !pose(entry->second)) return;
    state_ = HeroState::none;
    figureAction_ = key;
    playPose(entry->second);
}

void PlayerCharacter::walk(const std::string& direction) {
    runVillageActions(direction == "left" ? "runLeft" : "runRight");
}

void PlayerCharacter::stand(const std::string& direction) {
    runVillageActions(direction == "left" ? "standLeft" : "standRight");
}

void PlayerCharacter::left(double distance) {
    runVillageActions("runLeft");
    image->translate(-distance, 0);
}

void PlayerCharacter::right(double distance) {
    runVillageActions("runRight");
    image->translate(distance, 0);
}

void PlayerCharacter::move(const std::string& direction, double distance) {
    if (direction == "left") {
        left(distance);
    } else {
        right(distance);
    }
}

void PlayerCharacter::setStatus(const std::string& status, double speed) {
    if (statusTables().count(status)) currentStatusActionT_ = status;
    walkSpeed_ = speed;
}

void PlayerCharacter::setGrayScale(bool on) { image->setGrayScale(on); }

}  // namespace ov
