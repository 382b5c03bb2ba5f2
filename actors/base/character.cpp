/*
 * Builds a battle actor's parts, then turns its stats, boosts and current action row into the
 * attack and defence records of each strike. Initialize makes the image, guard spark and condition
 * object; setInit then fills HP and MP from the stats, so the stats must be in place before it.
 * Attack picks the row that getAttackInfo reads, while conditions change the shared boosts from
 * their own object. Die and dispose stop the timers and release the condition effects, and
 * removeAll drops the parts themselves.
 */
#include "actors/base/character.h"

#include <algorithm>

#include "actors/base/condition.h"
#include "platform/app/error.h"

namespace ov {

Character::Character(ActorServices& services, PlaySceneSheets sheets)
    : playscenebase(services.context, std::move(sheets)),
      services_(services) {}

Character::~Character() = default;

// Without a layer setter the layer name is ignored and the node goes into the actor's own group.
void Character::placeInLayer(const std::shared_ptr<plat::DisplayObject>& node, const std::string& layer) {
    if (layers_) {
        layers_->setObj(node, layer);
    } else {
        display_obj()->insert(node);
    }
}

// The order matters: the body is reached through image_, so buildImage must run before setPhysics.
void Character::initialize(const ActorInitTable& initTable) {
    plat::check(!weak_from_this().expired(), "an actor must be owned by a shared_ptr before initialize");
    scope().holdSelf(weak_from_this());  // kept alive through its own callbacks
    playscenebase::initialize();
    buildImage(initTable);
    image_->body().setPhysics(services_.physics, physicsTable_);
    buildGuardSpark();
    condition_ = std::make_shared<ConditionClass>(*this);
    condition_->initialize();
    removes.push_back(condition_);
    placeInLayer(condition_->display_obj(), "enemy_hitEffect");
    moveSpeed_ = 0;
    // Rows set before initialize are dropped here, so a subclass supplies them afterwards.
    atkTableSet_.clear();
    timers.clear();
}

// The type text and the variant's alternative must agree: get_if gives null for "skeleton" paired
// with sheet options, and the check then fails.
void Character::buildImage(const ActorInitTable& initTable) {
    if (initTable.imageType == kSkeleton) {
        const auto* options = std::get_if<SkeletonImageOptions>(&initTable.image);
        plat::check(options != nullptr, "a skeleton actor needs skeleton options");
        image_ = std::make_shared<SpineLoader>(context());
        image_->load(options->scale, options->skeletonOptions);
    } else if (initTable.imageType == kImageSheet) {
        const auto* options = std::get_if<ImageSheetOptions>(&initTable.image);
        plat::check(options != nullptr, "a sheet actor needs sheet options");
        // Kept under its own type until loaded, because image_ is a SpineLoader pointer and this
        // load takes sheet options.
        auto sheetImage = std::make_shared<imagesheetloader>(context());
        sheetImage->load(*options);
        image_ = sheetImage;
    } else {
        plat::raise("imageType " + initTable.imageType + " is not skeleton or imageSheet");
    }
    image_->getObj()->setOwner(weak_from_this());
    display_obj()->insert(image_->getObj());
    removes.push_back(image_);
}

// The spark plays once; its Ended event starts a 100 ms timer that hides it.
void Character::buildGuardSpark() {
    auto first = getIndex("autoguard01");
    plat::check(first.has_value(), "autoguard01 is not exist!");
    plat::SpriteSequence guard;
    guard.name = "guard";
    guard.start = *first;
    guard.count = kGuardFrames;
    guard.time = kGuardMs;
    guard.loopCount = 1;
    autoGuardEffect_ = newSprite({guard});
    autoGuardEffect_->setBlendMode(plat::BlendMode::Screen);
    autoGuardEffect_->setVisible(false);
    // The actor owns the sprite, so a strong pointer in its listener would form a cycle and keep
    // both alive.
    std::weak_ptr<Character> weak = weak_from_this();
    autoGuardEffect_->addSpriteListener(scope(), [weak](const plat::SpriteEvent& event) {
        auto self = weak.lock();
        if (!self || event.phase != plat::SpritePhase::Ended) return;
        // The raw pointer is enough because startTimer checks that the actor still exists before
        // it calls the function.
        self->startTimer("autoGuardSprite", kGuardHideDelayMs, [raw = self.get()] { raw->hideGuardSpark(); });
    });
    placeInLayer(autoGuardEffect_, "enemy_hitEffect");
}

// Resets HP, MP, boosts, stun and multiples, but leaves moveSpeed_ and stats_ as they are. It
// needs the image and condition object from initialize.
void Character::setInit() {
    image_->setAlpha(1);
    hp_ = stats_.maxHp;
    mp_ = stats_.maxMp;
    isAlive_ = true;
    boosts_ = ActorBoosts{};
    setStun(false);
    speedMultiple_ = 1;
    scale_ = 1;
    condition_->setInit();
}

// An unknown name or an empty row leaves the previous row current, so the next getAttackInfo still
// describes that one.
void Character::attack(const AttackKey& key) {
    if (!key.name) return;
    auto found = atkTableSet_.find(*key.name);
    if (found != atkTableSet_.end() && found->second) atkTable_ = found->second;
}

attackInfo Character::getAttackInfo(const AttackKey& key) {
    // A key with only a body selects nothing in this class, but attack is virtual and an override
    // still receives it.
    if (key.name || key.body) attack(key);
    plat::check(atkTable_ != nullptr, "getAttackInfo without an action row");
    const actionRow& row = *atkTable_;
    attackInfo info;
    info.element = stats_.attackElement;
    info.criticalDmg = stats_.criticalDmg;
    info.guardBreakAtt = stats_.guardBreakAtt;
    info.bossAttIncrease = stats_.bossAttIncrease;
    info.attributeIncrease = stats_.attributeIncrease;
    info.atkStatus = stats_.atkStatus;
    info.physicalPierceRate = stats_.physicalPierceRate;
    info.magicalPierceRate = stats_.magicalPierceRate;
    info.criticalRate = stats_.criticalRate;
    std::tie(info.minDmg, info.maxDmg) = getAttackDamage(row);
    info.attackType = row.attackType;
    info.hyperCharge = row.hyperCharge;
    info.actionType = row.actionType;
    info.pushX = row.pushX;
    info.pushY = row.pushY;
    info.obstacleDelete = row.obstacleDelete;
    info.fireballDelete = row.fireballDelete;
    info.skillId = row.skillID;
    // The table may hold stiff as a number or in another form; what readNumber can't read counts
    // as 0.
    info.stiff = row.stiff.is_number() ? row.stiff.get<double>() : plat::readNumber(row.stiff).value_or(0);
    return info;
}

// The row's increaseType picks the normal, skill or hyper range, and both boosts then multiply it.
// With damageIncrease 0.2 and berserkDmgUp 0.5 the factor is 1.2 * 1.5 = 1.8, so 100 to 200
// becomes 180 to 360.
std::pair<double, double> Character::getAttackDamage(const actionRow& row) {
    double low = 0, high = 0;
    switch (row.increaseType) {
        case 0: low = stats_.normalAttackMinDmg, high = stats_.normalAttackMaxDmg; break;
        case 1: low = stats_.skillAttackMinDmg, high = stats_.skillAttackMaxDmg; break;
        case 2: low = stats_.hyperAttackMinDmg, high = stats_.hyperAttackMaxDmg; break;
        default: plat::raise("increaseType " + std::to_string(row.increaseType) + " is not 0, 1 or 2");
    }
    const double factor = (1 + boosts_.damageIncrease) * (1 + boosts_.berserkDmgUp);
    return {low * factor, high * factor};
}

// No action type is looked up as type 1; a type without a row keeps the default resistances.
hitInfo Character::getHitInfo(std::optional<int> actionType) {
    resistRow resist;
    if (auto found = stats_.actionResistTable.find(actionType.value_or(1)); found != stats_.actionResistTable.end()) {
        resist = found->second;
    }
    hitInfo info;
    info.element = stats_.defenseElement;
    info.physicalDefense = stats_.physicalDefense;
    info.magicalDefense = stats_.magicalDefense;
    info.darkDefenseIncrease = stats_.darkDefenseIncrease;
    info.lightDefenseIncrease = stats_.lightDefenseIncrease;
    info.earthDefenseIncrease = stats_.earthDefenseIncrease;
    info.waterDefenseIncrease = stats_.waterDefenseIncrease;
    info.fireDefenseIncrease = stats_.fireDefenseIncrease;
    info.defStatus = stats_.defStatus;
    info.physicalResistRate = stats_.physicalResistRate;
    info.magicalResistRate = stats_.magicalResistRate;
    info.autoGuardRate = stats_.autoGuardRate;
    info.isBoss = stats_.isBoss;
    info.resistX = resist.x;
    info.resistY = resist.y;
    info.resistStiff = resist.stiff;
    // Passed by position: swapping two of these flags would still compile but change their
    // meaning.
    info.conditions = {boosts_.weaken, boosts_.damageIncreaseOnSkill3, boosts_.damageIncreaseOnSkill1};
    return info;
}

void Character::autoGuard() {
    if (!isAlive_) return;
    // A guard during the short wait after the last one must not be hidden by it.
    timers["autoGuardSprite"].cancel();
    const auto at = image_->getPosition();
    const double dx = services_.random.range(1, 20) - 10;
    const double dy = services_.random.range(1, 20) - 10;
    // Rewinds first, since an earlier guard may have left the sprite at its last frame.
    autoGuardEffect_->setFrame(1);
    autoGuardEffect_->setVisible(true);
    autoGuardEffect_->play();
    autoGuardEffect_->setPosition(at.x + dx, at.y + dy);
}

void Character::hideGuardSpark() {
    if (!autoGuardEffect_) return;
    autoGuardEffect_->pause();
    autoGuardEffect_->setVisible(false);
}

// The condition's timers are cancelled before its dispose, which forgets the checker so that a
// later setInit can start a new one. Once isAlive_ is false, new conditions and guards are
// ignored.
void Character::die() {
    cancelTimers();
    condition_->cancelTimers();
    hideGuardSpark();
    isAlive_ = false;
    condition_->dispose();
}

// Does the same teardown as die but leaves isAlive_ unchanged.
void Character::dispose() {
    hideGuardSpark();
    condition_->cancelTimers();
    cancelTimers();
    condition_->dispose();
}

void Character::pause() {
    playscenebase::pause();
    condition_->pause();
    isPause_ = true;
    image_->pause();
}

void Character::resume() {
    playscenebase::resume();
    condition_->resume();
    isPause_ = false;
    image_->resume();
}

void Character::setColor(const ColorFade& fade) { image_->effects().setColor(fade); }

void Character::setSpeed(double v) { moveSpeed_ = v; }

void Character::setSpeedMultiple(std::optional<double> multiple) { speedMultiple_ = multiple.value_or(1); }

void Character::setCondition(const conditionRecord& record) { condition_->setCondition(record); }

void Character::cancelTimers() { playscenebase::stop(); }

// Caps only at the top: 950 of 1000 HP plus 100 gives 1000.
void Character::increaseHp(double amount) { hp_ = std::min(stats_.maxHp, hp_ + amount); }

// Afterwards the image and condition pointers are null, so methods that use them, such as setInit,
// pause and die, need a new initialize first.
void Character::removeAll() {
    if (autoGuardEffect_) autoGuardEffect_->removeSelf();
    autoGuardEffect_.reset();
    playscenebase::removeAll();
    condition_.reset();
    image_.reset();
}

// The old timer is cancelled before its entry is overwritten; otherwise it would still fire with
// no handle left to stop it.
plat::TimerHandle Character::startTimer(const std::string& name, double ms, plat::Callback fn, int iterations) {
    timers[name].cancel();
    std::weak_ptr<Character> weak = weak_from_this();
    auto handle = services_.app.performWithDelay(
        scope(), ms,
        [weak, fn = std::move(fn)](const plat::TimerEvent&) {
            if (weak.lock()) fn();
        },
        iterations);
    timers[name] = handle;
    return handle;
}

}  // namespace ov
