#include "actors/base/character.h"

#include <algorithm>

#include "actors/base/condition.h"
#include "platform/app/error.h"

namespace ov {

Character::Character(ActorServices& services, PlaySceneSheets sheets)
    : playscenebase(std::move(sheets)),
      services_(services) {}

Character::~Character() = default;

void Character::placeInLayer(const std::shared_ptr<plat::DisplayObject>& node, const std::string& layer) {
    if (layers) {
        layers->setObj(node, layer);
    } else {
        display_obj()->insert(node);
    }
}

void Character::initialize(const ActorInitTable& initTable) {
    plat::check(!weak_from_this().expired(), "an actor must be owned by a shared_ptr before initialize");
    scope().holdSelf(weak_from_this());  // kept alive through its own callbacks
    playscenebase::initialize();
    buildImage(initTable);
    image->body().setPhysics(services_.physics, physicsTable);
    buildGuardSpark();
    condition = std::make_shared<ConditionClass>(*this);
    condition->initialize();
    removes.push_back(condition);
    placeInLayer(condition->display_obj(), "enemy_hitEffect");
    moveSpeed = 0;
    atkTableSet.clear();
    timers.clear();
}

void Character::buildImage(const ActorInitTable& initTable) {
    if (initTable.imageType == kSkeleton) {
        const auto* options = std::get_if<SkeletonImageOptions>(&initTable.image);
        plat::check(options != nullptr, "a skeleton actor needs skeleton options");
        image = std::make_shared<SpineLoader>();
        image->load(options->scale, options->skeletonOptions);
    } else if (initTable.imageType == kImageSheet) {
        const auto* options = std::get_if<ImageSheetOptions>(&initTable.image);
        plat::check(options != nullptr, "a sheet actor needs sheet options");
        auto sheetImage = std::make_shared<imagesheetloader>();
        sheetImage->load(*options);
        image = sheetImage;
    } else {
        plat::raise("imageType " + initTable.imageType + " is not skeleton or imageSheet");
    }
    image->getObj()->setOwner(weak_from_this());
    display_obj()->insert(image->getObj());
    removes.push_back(image);
}

void Character::buildGuardSpark() {
    auto first = getIndex("autoguard01");
    plat::check(first.has_value(), "autoguard01 is not exist!");
    plat::SpriteSequence guard;
    guard.name = "guard";
    guard.start = *first;
    guard.count = kGuardFrames;
    guard.time = kGuardMs;
    guard.loopCount = 1;
    autoGuardEffect = newSprite({guard});
    autoGuardEffect->setBlendMode(plat::BlendMode::Screen);
    autoGuardEffect->setVisible(false);
    std::weak_ptr<Character> weak = weak_from_this();
    autoGuardEffect->addSpriteListener(scope(), [weak](const plat::SpriteEvent& event) {
        auto self = weak.lock();
        if (!self || event.phase != plat::SpritePhase::Ended) return;
        self->startTimer("autoGuardSprite", kGuardHideDelayMs, [raw = self.get()] { raw->hideGuardSpark(); });
    });
    placeInLayer(autoGuardEffect, "enemy_hitEffect");
}

void Character::setInit() {
    image->setAlpha(1);
    hp = maxHp;
    mp = maxMp;
    isAlive = true;
    damageIncrease = 0;
    damageIncreaseOnSkill1 = false;
    damageIncreaseOnSkill3 = false;
    criticalDamageIncrease = 0;
    criticalRateIncrease = 0;
    weaken = false;
    setStun(false);
    berserkDmgUp = 0;
    speedMultiple = 1;
    scale = 1;
    condition->setInit();
}

void Character::attack(const AttackKey& key) {
    if (!key.name) return;
    auto found = atkTableSet.find(*key.name);
    if (found != atkTableSet.end() && found->second) atkTable = found->second;
}

attackInfo Character::getAttackInfo(const AttackKey& key) {
    if (key.name || key.body) attack(key);
    plat::check(atkTable != nullptr, "getAttackInfo without an action row");
    const actionRow& row = *atkTable;
    attackInfo info;
    info.element = attackElement;
    info.criticalDmg = criticalDmg;
    info.guardBreakAtt = guardBreakAtt;
    info.bossAttIncrease = bossAttIncrease;
    info.attributeIncrease = attributeIncrease;
    info.atkStatus = atkStatus;
    info.physicalPierceRate = physicalPierceRate;
    info.magicalPierceRate = magicalPierceRate;
    info.criticalRate = criticalRate;
    std::tie(info.minDmg, info.maxDmg) = getAttackDamage(row);
    info.attackType = row.attackType;
    info.hyperCharge = row.hyperCharge;
    info.actionType = row.actionType;
    info.pushX = row.pushX;
    info.pushY = row.pushY;
    info.obstacleDelete = row.obstacleDelete;
    info.fireballDelete = row.fireballDelete;
    info.skillId = row.skillID;
    info.stiff = row.stiff.is_number() ? row.stiff.get<double>() : plat::readNumber(row.stiff).value_or(0);
    return info;
}

std::pair<double, double> Character::getAttackDamage(const actionRow& row) {
    double low = 0, high = 0;
    switch (row.increaseType) {
        case 0: low = normalAttackMinDmg, high = normalAttackMaxDmg; break;
        case 1: low = skillAttackMinDmg, high = skillAttackMaxDmg; break;
        case 2: low = hyperAttackMinDmg, high = hyperAttackMaxDmg; break;
        default: plat::raise("increaseType " + std::to_string(row.increaseType) + " is not 0, 1 or 2");
    }
    const double factor = (1 + damageIncrease) * (1 + berserkDmgUp);
    return {low * factor, high * factor};
}

hitInfo Character::getHitInfo(std::optional<int> actionType) {
    resistRow resist;
    if (auto found = actionResistTable.find(actionType.value_or(1)); found != actionResistTable.end()) {
        resist = found->second;
    }
    hitInfo info;
    info.element = defenseElement;
    info.physicalDefense = physicalDefense;
    info.magicalDefense = magicalDefense;
    info.darkDefenseIncrease = darkDefenseIncrease;
    info.lightDefenseIncrease = lightDefenseIncrease;
    info.earthDefenseIncrease = earthDefenseIncrease;
    info.waterDefenseIncrease = waterDefenseIncrease;
    info.fireDefenseIncrease = fireDefenseIncrease;
    info.defStatus = defStatus;
    info.physicalResistRate = physicalResistRate;
    info.magicalResistRate = magicalResistRate;
    info.autoGuardRate = autoGuardRate;
    info.isBoss = isBoss;
    info.resistX = resist.x;
    info.resistY = resist.y;
    info.resistStiff = resist.stiff;
    info.conditions = {weaken, damageIncreaseOnSkill3, damageIncreaseOnSkill1};
    return info;
}

void Character::autoGuard() {
    if (!isAlive) return;
    // A guard during the short wait after the last one must not be hidden by it.
    timers["autoGuardSprite"].cancel();
    const auto at = image->getPosition();
    const double dx = services_.random.range(1, 20) - 10;
    const double dy = services_.random.range(1, 20) - 10;
    autoGuardEffect->setFrame(1);
    autoGuardEffect->setVisible(true);
    autoGuardEffect->play();
    autoGuardEffect->setPosition(at.x + dx, at.y + dy);
}

void Character::hideGuardSpark() {
    if (!autoGuardEffect) return;
    autoGuardEffect->pause();
    autoGuardEffect->setVisible(false);
}

void Character::die() {
    cancelTimers();
    condition->cancelTimers();
    hideGuardSpark();
    isAlive = false;
    condition->dispose();
}

void Character::dispose() {
    hideGuardSpark();
    condition->cancelTimers();
    cancelTimers();
    condition->dispose();
}

void Character::pause() {
    playscenebase::pause();
    condition->pause();
    isPause = true;
    image->pause();
}

void Character::resume() {
    playscenebase::resume();
    condition->resume();
    isPause = false;
    image->resume();
}

void Character::setColor(const ColorFade& fade) { image->effects().setColor(fade); }

void Character::setSpeed(double v) { moveSpeed = v; }

void Character::setSpeedMultiple(std::optional<double> multiple) { speedMultiple = multiple.value_or(1); }

void Character::setCondition(const conditionRecord& record) { condition->setCondition(record); }

void Character::cancelTimers() { playscenebase::stop(); }

void Character::increaseHp(double amount) { hp = std::min(maxHp, hp + amount); }

void Character::removeAll() {
    if (autoGuardEffect) autoGuardEffect->removeSelf();
    autoGuardEffect.reset();
    playscenebase::removeAll();
    condition.reset();
    image.reset();
}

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
