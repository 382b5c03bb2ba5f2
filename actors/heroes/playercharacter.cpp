/*
 * Runs a hero's life as a state machine. buildHero assembles the body, shadow, effects and icons
 * from the init table, setInit arms the hero from its final stats, and start hooks landing to
 * gotDown. Input methods then test state_ and the counters in moves_, choose an action row through
 * setAttack, play a pose, and leave an end callback or a named timer to bring the hero back to run
 * or jump. initialize has to precede setInit and start, because both use the image it builds. HP,
 * MP and hyper points go through hud_; manager_ is null outside battle, so it is tested before
 * use.
 */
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

// An absent key is read as a null Json and gives 0, so a stats record lacking a field arms the
// hero with 0 there instead of failing.
double numberField(const Json& record, const char* key) { return plat::numberOr(record.value(key, Json()), 0); }

// A skill's cost or cool-down; 0 where the hero's table gives none.
double bySkill(const std::map<int, double>& values, int n) {
    auto it = values.find(n);
    return it == values.end() ? 0 : it->second;
}

// Cleared or lost: the hero takes no hits and starts nothing more.
bool battleOver(const BattleManagerPort* manager) {
    // Without a manager there is no battle to be over, so the answer is false.
    return manager && (manager->state() == BattleState::cleared || manager->state() == BattleState::gameOver);
}

}  // namespace

// Numbers outside 1-3 are clamped instead of refused: 0 gives skill1 and 7 gives skill3.
HeroState skillState(int n) {
    static constexpr HeroState skills[] = {HeroState::skill1, HeroState::skill2, HeroState::skill3};
    return skills[std::clamp(n, 1, 3) - 1];
}

std::string_view stateName(HeroState state) {
    // Indexed by the enum's value, so the names must keep the order of HeroState: jumpAttack is 4
    // and finds the fifth entry. The state none yields an empty name.
    static constexpr std::string_view names[] = {"",       "run",    "attack",  "jump",  "jumpAttack", "skill1",
                                                 "skill2", "skill3", "gotDown", "hyper", "dead"};
    return names[static_cast<int>(state)];
}

PlayerCharacter::PlayerCharacter(ActorServices& services, HeroServices& hero, HeroInitTable table)
    : Character(services),
      initTable_(std::move(table)),
      hero_(hero) {}

PlayerCharacter::~PlayerCharacter() = default;

// Must run on a hero already owned by a shared_ptr: armPoseEnd takes weak_from_this, which is
// empty in a constructor or on an unowned object, and the pose-end callback would then never fire.
void PlayerCharacter::initialize(layerSetter* layerSetterOrNone, BattleManagerPort* battleManager) {
    manager_ = battleManager;
    charNo_ = initTable_.charNo;
    buildHero(layerSetterOrNone);
    autoAttackDelay_ = initTable_.autoAttackDelay;
    // After the body is placed: a taller hero keeps the common resting centre.
    height_ = initTable_.height;
}

// ---- construction ---------------------------------------------------------------

void PlayerCharacter::buildHero(layerSetter* layerSetterOrNone) {
    givenLayers_ = layerSetterOrNone;
    setLayers(layerSetterOrNone);
    setPhysicsTable(initTable_.image.skeletonOptions.physics);
    // The dress writes its choice into the init table's skeleton options, so it has to come before
    // they are copied below. With skinFix the table's own art stands.
    if (!initTable_.skinFix) dress_.dressSkeleton();

    const HeroSkeletonOptions& options = initTable_.image.skeletonOptions;
    SkeletonImageOptions skeleton;
    skeleton.scale = initTable_.image.scale;
    skeleton.skeletonOptions.jsonFile = options.jsonFile;
    skeleton.skeletonOptions.imageSheet = options.imageSheet;
    skeleton.skeletonOptions.imageSheetLua = options.imageSheetAtlas;
    skeleton.skeletonOptions.optionFolder = options.optionFolder;
    skeleton.skeletonOptions.skins = options.skins;
    Character::initialize(ActorInitTable{kSkeleton, skeleton});

    // Each build starts an empty gauge sized for this hero number; the lookup raises for an
    // unknown hero, which ends the build here.
    hud_.resetGauge(heroHyperChargeCount(hero_.tables, hero_.runtime.device().resourceDirectory(), initTable_.charNo));
    std::fill(std::begin(moves_.coolTimeSkill), std::end(moves_.coolTimeSkill), false);
    actions_ = initTable_.image.actions;

    // The body is placed with the common height whatever the table says: 480 - 200 / 2 = 380 for
    // the resting centre. start later passes the same centre to the updater as the landing line.
    ground_ = kGround;
    height_ = kHeight;
    center_ = kGround - kHeight / 2;
    setGround(ground_);
    this->image()->setPosition(kStartX, center_);
    this->image()->body().setCollisionType("PC");
    placeInLayer(this->image()->getObj(), "pc");

    nodes_.shadow = newImage("shadow");
    nodes_.shadow->setScale(kShadowScaleX, kShadowScaleY);
    nodes_.shadow->setPosition(kStartX, ground_);
    this->image()->setMoveWith(nodes_.shadow, false);
    placeInLayer(nodes_.shadow, "shadow");

    nodes_.attackEffectPool = makeAttackEffect(initTable_.attackEffect, context());
    nodes_.attackEffectPool->initialize(layerSetterOrNone, *this);
    removes.push_back(nodes_.attackEffectPool);
    // Sparks and damage numbers need layers to draw in. A figure outside battle has none, so both
    // pointers stay null and hit and removeAll test them.
    if (layerSetterOrNone) {
        hitEffect_ = std::make_unique<hiteffect>(services().app, services().random);
        hitEffect_->initialize(*layerSetterOrNone, *this->image());
        damageText_ = std::make_unique<damagetext>(services().app, services().random);
        damageText_->initialize(*layerSetterOrNone, *this->image());
    }
    nodes_.cutIn = std::make_shared<cutin>(context());
    nodes_.cutIn->initialize(layerSetterOrNone, initTable_.charNo);
    removes.push_back(nodes_.cutIn);

    placeIcons();
    // A rebuilt hero has a new image, so the figure is reset and the pose-end hook is set again on
    // that image.
    figure_.reset();
    armPoseEnd();
}

void PlayerCharacter::placeIcons() {
    nodes_.hyperMpRecoveryIcon = newImage("icon_hyperrecovery");
    nodes_.hpIncreaseIcon = newImage("icon_bloodsucking");
    for (auto& icon : {nodes_.hyperMpRecoveryIcon, nodes_.hpIncreaseIcon}) {
        icon->setPosition(kIconX, kIconY);
        icon->setVisible(false);
    }
    auto first = getIndex("eff_el_atk01");
    // Guards the dereference of the frame index below: a missing frame stops the build with a
    // message.
    plat::check(first.has_value(), "eff_el_atk01 is not exist!");
    plat::SpriteSequence aura;
    aura.name = "eff";
    aura.start = *first;
    aura.count = kAuraFrames;
    aura.time = kAuraMs;
    aura.loopCount = 0;
    nodes_.attackupEff = newSprite({aura});
    nodes_.attackupEff->setBlendMode(plat::BlendMode::Screen);
    nodes_.attackupEff->setScale(kAuraScale, kAuraScale);
    nodes_.attackupEff->setVisible(false);
}

void PlayerCharacter::armPoseEnd() {
    // The image's callback may fire after the hero is gone. The weak pointer is tested before the
    // captured this is touched, and holding no strong reference keeps hero and image from owning
    // each other.
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([this, weak] {
        if (!weak.expired()) onPoseEnd();
    });
}

void PlayerCharacter::onPoseEnd() {
    // A copy: the callback may replace or clear itself.
    auto callback = endCallback_;
    if (callback) callback();
}

// ---- arming -------------------------------------------------------------------

void PlayerCharacter::setInit(std::optional<int> stageId) {
    Character::setInit();
    armed_ = true;
    setPos(kStartX, center_);
    moves_.isInvincible = false;
    moves_.jumpAble = 1;
    moves_.jumpAtkAbleCount = kJumpAttacks;
    maxJumpAble_ = kMaxJumpAble;
    hud_.emptyGauge();
    writableStats().actionResistTable = {{1, resistRow{}}, {2, resistRow{}}, {3, resistRow{}}};
    copyFinalStats();
    hyperTime_ = kHyperTime;
    recommendedPower(stageId);
    if (!initTable_.skinFix) dress_.refreshLook();
    autoAttackDelay_ = kAutoAttackDelay;
}

// Takes a snapshot of the final stats: a later change of equipment or level reaches the battle
// values when setInit runs again.
void PlayerCharacter::copyFinalStats() {
    const Json finalStats = hero_.data.finalData(charNo_);
    auto n = [&finalStats](const char* key) { return numberField(finalStats, key); };
    hud_.setLevels(static_cast<int>(n("level")), static_cast<int>(n("acc_level")));
    ActorStats& stats = writableStats();
    stats.maxHp = n("hp");
    setHp(stats.maxHp);
    stats.maxMp = n("mp");
    setMp(stats.maxMp);
    stats.autoGuardRate = n("autoGuard");
    stats.normalAttackMinDmg = n("normalAttackMinDmg");
    stats.normalAttackMaxDmg = n("normalAttackMaxDmg");
    stats.skillAttackMinDmg = n("skillAttackMinDmg");
    stats.skillAttackMaxDmg = n("skillAttackMaxDmg");
    stats.hyperAttackMinDmg = n("hyperAttackMinDmg");
    stats.hyperAttackMaxDmg = n("hyperAttackMaxDmg");
    stats.physicalPierceRate = n("physicalPiercing");
    stats.magicalPierceRate = n("magicalPiercing");
    stats.physicalResistRate = n("physicalResist");
    stats.magicalResistRate = n("magicalResist");
    stats.physicalDefense = n("physicalDefense");
    stats.magicalDefense = n("magicalDefense");
    stats.criticalRate = n("criticalRate");
    stats.guardBreakAtt = n("guardBreakAtt");
    stats.bossAttIncrease = n("bossAttIncrease");
    stats.criticalDmg = n("criticalDamage");
    stats.attackElement = static_cast<int>(n("attackElement"));
    stats.defenseElement = static_cast<int>(n("defenseElement"));
    static const char* const kAttIncrease[] = {"darkAttIncrease", "lightAttIncrease", "earthAttIncrease",
                                               "waterAttIncrease", "fireAttIncrease"};
    // The test keeps the index inside the table, whose order follows the element numbers: element
    // 2 reads entry 1, lightAttIncrease. A hero with an element outside the range keeps its
    // attributeIncrease as it was.
    if (stats.attackElement >= kElementDark && stats.attackElement <= kElementFire) {
        stats.attributeIncrease = n(kAttIncrease[stats.attackElement - 1]);
    }
    stats.fireDefenseIncrease = n("fireDefenseIncrease");
    stats.waterDefenseIncrease = n("waterDefenseIncrease");
    stats.earthDefenseIncrease = n("earthDefenseIncrease");
    stats.lightDefenseIncrease = n("lightDefenseIncrease");
    stats.darkDefenseIncrease = n("darkDefenseIncrease");
    hpRecover_ = n("hpRecover");
    hud_.setChargeBonus(n("hyperCharge"));
    expIncrease_ = n("expIncrease");
    activeSkillNum1_ = n("active_skill1_value");
    activeSkillNum2_ = n("active_skill2_value");
    activeSkillNum3_ = n("active_skill3_value");
    charSkillNum1_ = n("unique_skill_value_1");
    charSkillNum2_ = n("unique_skill_value_2");
    hyperSkillNum_ = n("hyper_skill_value");
}

// Sets the attack and defence status factors from the stage's recommended values. Both stay 1
// without a stage, without a matching row, or when the row lacks either number.
void PlayerCharacter::recommendedPower(std::optional<int> stageId) {
    ActorStats& stats = writableStats();
    stats.atkStatus = 1;
    stats.defStatus = 1;
    if (!stageId) return;
    for (const Json& row : hero_.data.tableRows("json_stageinfo")) {
        auto id = plat::readNumber(row.value("stageID", Json()));
        if (!id || *id != *stageId) continue;
        auto att = plat::readNumber(row.value("recommendAtt", Json()));
        auto def = plat::readNumber(row.value("recommendDef", Json()));
        if (!att || !def) return;
        const double average = (stats.normalAttackMinDmg + stats.normalAttackMaxDmg) / 2;
        // Three bands, with a margin of 10 percent. For a recommended 1000, an average below 1000
        // gives 0.3, from 1000 up to but not including 1100 gives 1, and 1100 or more gives 1.3.
        // Damage of 900 to 1300 averages 1100 and so gets 1.3.
        stats.atkStatus = average < *att ? 0.3 : (average < *att / 10 * 11 ? 1 : 1.3);
        // The same bands run the other way for defence: below the recommended value gives 3,
        // within 10 percent above it gives 1, and beyond that 0.3.
        stats.defStatus = stats.physicalDefense < *def ? 3 : (stats.physicalDefense < *def / 10 * 11 ? 1 : 0.3);
        return;
    }
}

// ---- battle loop --------------------------------------------------------------

void PlayerCharacter::finishHpRecoverTimer() {
    auto it = timers.find("hpRecoverTimer");
    if (it != timers.end()) it->second.cancel();
}

void PlayerCharacter::startHpRecoverTimer() {
    // hpRecover_ is empty until copyFinalStats has run, so a hero that was never armed gets no
    // recovery timer.
    if (!hpRecover_) return;
    startTimer(
        "hpRecoverTimer", kHpRecoverMs, [this] { hud_.increaseHp(hpRecover_.value_or(0)); }, 0);
}

// Needs a built hero. The updater calls gotDown when a fall reaches the resting centre, which is
// what ends a jump; stop removes it again.
void PlayerCharacter::start() {
    startHpRecoverTimer();
    armPoseEnd();
    image()->mover().addUpdater(center_, [this] { gotDown(); });
}

void PlayerCharacter::stop() {
    finishHpRecoverTimer();
    figure_.stopWalk();
    image()->mover().removeUpdater();
    image()->stop();
}

void PlayerCharacter::gameCleared() { image()->mover().setVelocity(XVelocity::of(kClearRunSpeed), 0); }

void PlayerCharacter::setInvincible() { moves_.isInvincible = true; }

// ---- poses and sounds ---------------------------------------------------------

const HeroPose* PlayerCharacter::pose(const std::string& action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

bool PlayerCharacter::playPose(const std::string& action) {
    const HeroPose* p = pose(action);
    // The image is left untouched when the pose is missing, so the pose before it plays on.
    if (!p) return false;
    image()->setSequence({p->name, p->loop, p->flip, p->playScale});
    image()->play();
    return true;
}

void PlayerCharacter::playSound(const std::string& key) const {
    const std::string& file = initTable_.soundFile(key);
    if (!file.empty()) context().sfx().play(file);
}

std::string PlayerCharacter::text(const char* korean, const char* english) const {
    // Any language number other than 2 falls back to Korean.
    return hero_.data.language() == 2 ? english : korean;
}

void PlayerCharacter::standMode() {
    // Swaps the entry that run() plays, in the hero's own copy of the poses, so that later returns
    // to run also stand still. runMode puts the running pose back, and the init table keeps its
    // original.
    if (const HeroPose* wait = pose("waitMode")) actions_["run"] = *wait;
    if (state_ == HeroState::run) playPose("run");
}

void PlayerCharacter::runMode() {
    if (const HeroPose* running = pose("runMode")) actions_["run"] = *running;
    if (state_ == HeroState::run) playPose("run");
}

// ---- the state machine --------------------------------------------------------

void PlayerCharacter::run() {
    // In the air only landing leads back to run. A jump out of a ground attack keeps that attack's
    // end callback, which calls run() when the jump pose completes; without this test the hero
    // would be running in mid-air.
    if (state_ == HeroState::jump || state_ == HeroState::jumpAttack) return;
    setState(HeroState::run);
    clearEndCallback();
    playPose("run");
}

void PlayerCharacter::setAttack(const std::string& actionName) { Character::attack(AttackKey::action(actionName)); }

AttackOutcome PlayerCharacter::attack() {
    if (state_ == HeroState::run) {
        // Cleared for each new swing; attacked() sets it when the swing connects.
        moves_.isAttacked = false;
        setAttack("atk");
        playPose("atk");
        setEndCallback([this] { run(); });
        setState(HeroState::attack);
        return {HeroState::attack, 0};
    }
    if (state_ == HeroState::jump) {
        moves_.isAttacked = false;
        // The action row is named "jumpAtk" but the pose key is "jumpatk"; they are looked up in
        // different tables, so the spellings must not be unified here alone.
        setAttack("jumpAtk");
        playPose("jumpatk");
        // Goes back to jump, not run, since the hero is still falling; gotDown handles the
        // landing.
        setEndCallback([this] { setState(HeroState::jump); });
        setState(HeroState::jumpAttack);
        return {HeroState::jumpAttack, 0};
    }
    return {};
}

// From the ground a jump is accepted from run or attack; in the air jumpAble decides. Velocities
// are negative because y grows downward.
bool PlayerCharacter::jump() {
    double velocity = 0;
    if (state_ == HeroState::run || state_ == HeroState::attack) {
        setState(HeroState::jump);
        velocity = design().jumpVelocity;
    } else if ((state_ == HeroState::jump || state_ == HeroState::jumpAttack) && moves_.jumpAble > 0 &&
               moves_.jumpAble <= maxJumpAble_) {
        velocity = design().secondJumpVelocity;
    } else {
        return false;
    }
    moves_.jumpAtkAbleCount = kJumpAttacks;
    // The counter is saved, set to 0 and restored one higher after 100 ms. The first jump saves 1
    // and leaves 2, the second leaves 3, the third leaves 4, which is above maxJumpAble_ and
    // refuses a fourth. While it is 0, a further press in the air is refused too.
    jumpAbleSave_ = moves_.jumpAble;
    playPose("jump");
    image()->mover().setVelocity(XVelocity::of(0), velocity);
    moves_.jumpAble = 0;
    startTimer("jumAbleTimer", kJumpCounterMs, [this] { moves_.jumpAble = jumpAbleSave_ + 1; });
    return true;
}

void PlayerCharacter::gotDown() {
    // A hero killed in the air still falls to the ground; returning here keeps it from getting up
    // and running.
    if (state_ == HeroState::dead) return;
    // A jump attack cut short by the landing would otherwise put the hero back into jump when its
    // pose ends.
    clearEndCallback();
    image()->mover().resumeUpdater();
    // This step is needed although run() follows at once: run() refuses the jump states, so the
    // hero has to leave them first.
    setState(HeroState::gotDown);
    moves_.jumpAble = 1;
    moves_.jumpAtkAbleCount = kJumpAttacks;
    run();
}

void PlayerCharacter::fall() {
    image()->mover().resumeUpdater();
    playPose("jump");
    setState(HeroState::jump);
}

// All refusals come before any change. The cool-down is tested ahead of the MP, because decreaseMp
// already pays when it succeeds, and a skill still cooling must cost nothing. state_ is not
// changed here.
bool PlayerCharacter::skill(int n) {
    // Also keeps n inside coolTimeSkill, which has four entries so that it can be indexed by skill
    // number; entry 0 is unused.
    if (n < 1 || n > 3) return false;
    if (state_ != HeroState::run && state_ != HeroState::attack && state_ != HeroState::jump) return false;
    if (moves_.coolTimeSkill[n]) {
        if (manager_) manager_->systemMessage(text("쿨타임이 남았습니다!", "Cooltime is left!"));
        return false;
    }
    if (!hud_.decreaseMp(bySkill(design().useMp, n))) {
        if (manager_) manager_->systemMessage(text("MP가 부족합니다!", "Lack of MP!"));
        return false;
    }
    moves_.isInvincible = true;
    startTimer("skillInvincibleTimer", kSkillInvincibleMs, [this] { moves_.isInvincible = false; });
    setAttack("skill" + std::to_string(n));
    if (manager_) manager_->skillShoot(n);
    moves_.coolTimeSkill[n] = true;
    startTimer("coolTimeTimer" + std::to_string(n), bySkill(design().coolTime, n),
               [this, n] { moves_.coolTimeSkill[n] = false; });
    playSkillPose(n);
    return true;
}

void PlayerCharacter::playSkillPose(int n) {
    if (!playPose("skill" + std::to_string(n))) return;
    // Reads the state the skill was used in. A subclass that enters skillState(n) beforehand would
    // lose the hang in the air.
    if (state_ == HeroState::jump) {
        // The hero hangs while the pose plays; fall() resumes the updater, so gravity and landing
        // work again afterwards.
        image()->mover().pauseUpdater();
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

// Accepted on the ground with at least one charge. At levels 1 and 2 `begin` has run by the time
// this returns; at level 3 it waits for the cut-in, so a returned 3 means accepted, not yet begun.
int PlayerCharacter::startHyper(const std::function<void(int)>& begin) {
    const int levelNow = hud_.hyperLevelNow();
    if ((state_ != HeroState::run && state_ != HeroState::attack) || levelNow < 1) return 0;
    if (manager_) manager_->hidePauseButton();
    if (levelNow == 3) {
        if (manager_) manager_->onPause(true);
        std::weak_ptr<Character> weak = weak_from_this();
        // `begin` is captured by copy, as the caller's function object may be gone when the cut-in
        // ends.
        nodes_.cutIn->run([this, weak, levelNow, begin] {
            // Arrows fly on through the cut-in's pause: a hero they killed stays dead, the defeat stands.
            if (weak.expired() || state_ == HeroState::dead || battleOver(manager_)) return;
            // The pause is lifted before `begin`, so the hyper and its end timer start in a
            // running battle.
            if (manager_) manager_->onPause(false);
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

// Takes the level decided in startHyper instead of reading the gauge again, so effect and payment
// agree even after the delay of a cut-in.
void PlayerCharacter::beginHyper(int levelNow) {
    moves_.isInvincible = true;
    setAttack("hyper");
    nodes_.attackEffectPool->showAttackEffect("hyper", levelNow);
    nodes_.attackEffectPool->showBlackBg();
    hud_.payHyper(levelNow);
    setState(HeroState::hyper);
    startTimer("endHyperTimer", hyperTime_, [this] { endHyper(); });
}

void PlayerCharacter::endHyper() {
    moves_.isInvincible = false;
    run();
    if (manager_) manager_->showPauseButton();
    // A fifth of the maximum MP, rounded down: 333 gives 66.6 and so 66.
    const double refund = std::floor(stats().maxMp * kHyperRefund);
    showHyperRecovery();
    hud_.increaseMp(refund);
    nodes_.attackEffectPool->hideBlackBg();
}

// Damage needs a hero that is alive, not in its hyper and not invincible, in a battle still under
// way. An invincible hero guards instead; in the remaining cases nothing happens. The result is
// true in each case, so it does not tell whether damage was done.
bool PlayerCharacter::hit(const combatResult& result) {
    if (state_ != HeroState::dead && state_ != HeroState::hyper && !moves_.isInvincible && !battleOver(manager_)) {
        playSound("hit");
        if (hitEffect_) hitEffect_->on();
        if (damageText_) damageText_->on(result);
        // May bring the HP to 0 and run die(), which reports the defeat to the manager before the
        // hit is counted below.
        hud_.decreaseHp(result.damage);
        if (manager_) {
            manager_->increaseHit();
            manager_->fullHitEffect();
        }
    } else if (moves_.isInvincible) {
        autoGuard();
    }
    return true;
}

void PlayerCharacter::die() {
    finishHpRecoverTimer();
    // Without this the end of the death pose could call run() and put the hero back on its feet.
    clearEndCallback();
    playPose("die");
    // Has to come before the start of dieTimer, which would otherwise be cancelled with the rest.
    cancelTimers();
    startTimer("dieTimer", kSecondDeathPoseMs, [this] { playPose("die2"); });
    setState(HeroState::dead);
    if (manager_) manager_->gameOver();
}

// Called when the hero's own attack lands, not when it is struck; hit() is the other direction.
void PlayerCharacter::attacked(const combatResult& result) {
    moves_.isAttacked = true;
    hud_.increaseHyperPoint(result.hyperCharge);
}

void PlayerCharacter::setCondition(const conditionRecord& record) {
    Character::setCondition(record);
    if (manager_) manager_->refreshConditionUI();
    if (record.skillId != kAttackUpSkill) return;
    // Unbound whether the condition starts or ends, so a renewed one begins from a free aura that
    // is placed on the hero and then bound once.
    image()->removeMoveWith(*nodes_.attackupEff);
    if (record.condition.on) {
        const plat::Point at = image()->getPosition();
        nodes_.attackupEff->setPosition(at.x, at.y);
        nodes_.attackupEff->setVisible(true);
        nodes_.attackupEff->play();
        image()->setMoveWith(nodes_.attackupEff, true);
    } else {
        nodes_.attackupEff->setVisible(false);
        nodes_.attackupEff->pause();
    }
}

void PlayerCharacter::showHyperRecovery() {
    // The icon is placed once at the hero's present position and stays there; only its visibility
    // is timed.
    const plat::Point at = image()->getPosition();
    nodes_.hyperMpRecoveryIcon->setPosition(at.x, at.y - kHyperIconRise);
    nodes_.hyperMpRecoveryIcon->setVisible(true);
    startTimer("showHyperRecoveryTimer", kHyperIconMs, [this] { nodes_.hyperMpRecoveryIcon->setVisible(false); });
}

void PlayerCharacter::showHpIncreaseIcon() {
    const plat::Point at = image()->getPosition();
    nodes_.hpIncreaseIcon->setPosition(at.x, at.y - kHpIconRise);
    nodes_.hpIncreaseIcon->setVisible(true);
    startTimer("showHpIncrease", kHpIconMs, [this] { nodes_.hpIncreaseIcon->setVisible(false); });
}

// ---- HP, MP and hyper points --------------------------------------------------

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
    // The effect pool is missing until buildHero has run, so a hero not yet built can be paused.
    if (nodes_.attackEffectPool) nodes_.attackEffectPool->pause();
}

void PlayerCharacter::resume() {
    Character::resume();
    if (nodes_.attackEffectPool) nodes_.attackEffectPool->resume();
}

// The damage text and hit effect were initialised with a reference to the hero's image, so they
// are removed and freed before the base class takes its turn.
void PlayerCharacter::removeAll() {
    setState(HeroState::none);
    figure_.stopWalk();
    if (nodes_.shadow) nodes_.shadow->removeSelf();
    if (damageText_) damageText_->removeAll();
    if (hitEffect_) hitEffect_->removeAll();
    damageText_.reset();
    hitEffect_.reset();
    Character::removeAll();
}

void PlayerCharacter::setState(HeroState next) {
    state_ = next;
    // A battle state and a figure's pose exclude each other, so each change of state drops the
    // pose.
    figure_.forgetPose();
}

plat::Point PlayerCharacter::effectOrigin() const { return image()->getPosition(); }

void PlayerCharacter::fadeWithEnemies(const ColorFade& colour) {
    setColor(colour);
    // There is no enemy pool outside battle; the hero then fades alone.
    if (hero_.enemies) hero_.enemies->setColor(colour);
}

// ---- position ----------------------------------------------------------------

void PlayerCharacter::setPos(std::optional<double> x, std::optional<double> y) {
    image()->setPosition(x, y);
    // Read back instead of using the arguments, since x may be empty. The shadow follows in x but
    // stays on the ground line while the hero is in the air.
    const plat::Point at = image()->getPosition();
    nodes_.shadow->setPosition(at.x, ground_);
}

}  // namespace ov
