/*
 * Provides a one-frame actor that turns each hit into sparks, a number, a white flash and lost hp,
 * and a strike that makes such hits happen. The strike is an invisible square parked off stage; a
 * timer moves it onto its target and another moves it back. It keeps references to both fighters,
 * so they must outlive it, and it must be owned by a shared_ptr before build().
 */
#include "actors/dev/devfighter.h"

#include "platform/physics/physics_world.h"

namespace ov {

namespace {

// Used for both x and y, far from any fighter, so a waiting strike touches nobody.
constexpr double kParked = -1000;

ImageSheetOptions fighterImage() {
    ImageSheetOptions o;
    o.imageSheet = "images/dev/devhero.png";
    o.imageSheetLua = "imageAtlases.devhero";
    plat::SpriteSequence stand;
    stand.name = "stand";
    stand.start = 1;
    stand.count = 1;
    o.sequence = {stand};
    o.scale = 1.5;
    return o;
}

}  // namespace

DevFighter::DevFighter(ActorServices& services, std::string name, collisiontype::Category category)
    : Character(services),
      name_(std::move(name)),
      category_(category) {}

void DevFighter::build(layerSetter& layerSet, double x, double y, const std::string& layer) {
    setLayers(&layerSet);
    // The corners form a box 70 wide and 100 high around the centre.
    setPhysicsTable({1, 0, 0, {-35, -50, 35, -50, 35, 50, -35, 50}});
    initialize({kImageSheet, fighterImage()});
    // image() is used only after initialize(), as are the two hit displays below, which attach to
    // it.
    image()->body().setCollisionType(std::string(collisiontype::name(category_)));
    layerSet.setObj(display_obj(), layer);
    image()->setPosition(x, y);
    damageText_ = std::make_unique<damagetext>(services().app, services().random);
    damageText_->initialize(layerSet, *image());
    hitEffect_ = std::make_unique<hiteffect>(services().app, services().random);
    hitEffect_->initialize(layerSet, *image());
}

bool DevFighter::hit(const combatResult& result) {
    hitEffect_->on();
    damageText_->on(result);
    image()->effects().setWhite();
    // Hp stops at zero: with 100 left, a hit of 140 leaves 0, not -40.
    setHp(std::max(0.0, hp() - result.damage));
    return true;
}

enemyInfo DevFighter::getInfo() {
    enemyInfo info;
    info.hp = hp();
    info.maxHp = stats().maxHp;
    info.name = name_;
    info.element = stats().defenseElement;
    return info;
}

void DevFighter::removeAll() {
    // The checks allow removal of a fighter that was never built.
    if (damageText_) damageText_->removeAll();
    if (hitEffect_) hitEffect_->removeAll();
    Character::removeAll();
}

DevStrike::DevStrike(plat::App& app, Character& attacker, const Character& target, collisiontype::Category category)
    : app_(app),
      attacker_(attacker),
      target_(target),
      category_(category) {}

DevStrike::~DevStrike() { removeAll(); }

void DevStrike::build(layerSetter& layers, double firstMs, double beatMs, int beats) {
    sprite_ = std::make_shared<plat::Rect>(40, 40);
    sprite_->setVisible(false);
    sprite_->props()["cType"] = std::string(collisiontype::name(category_));
    // A hero's strike answers for itself; an enemy's strike is the enemy's touch.
    if (category_ == collisiontype::ATTACKEFFECT) {
        sprite_->setOwner(weak_from_this());
    } else {
        sprite_->setOwner(attacker_.weak_from_this());
    }
    sprite_->setPosition(kParked, kParked);
    layers.setObj(sprite_, "pc_attackEffect");
    plat::BodyDef def;
    def.boxWidth = def.boxHeight = 40;
    attacker_.services().physics->addBody(sprite_, def);  // the attacker's world
    std::weak_ptr<DevStrike> weak = weak_from_this();
    // The first landing has its own delay, then a second timer repeats the rest. With beats 3 that
    // is one landing here and two repeats; with 0 the repeat count is 0, which runs without end.
    beat_ = app_.performWithDelay(scope_, firstMs, [weak, beatMs, beats, this](const plat::TimerEvent&) {
        // Tested before any member is touched, since the captured pointer alone does not keep the
        // strike alive.
        if (weak.expired()) return;
        land();
        if (beats == 1) return;  // 0 or less: for ever
        beat_ = app_.performWithDelay(
            scope_, beatMs,
            [weak, this](const plat::TimerEvent&) {
                if (!weak.expired()) land();
            },
            beats > 1 ? beats - 1 : 0);
    });
}

void DevStrike::land() {
    // Read at each landing, so the strike follows a target that has moved.
    const auto at = target_.image()->getPosition();
    sprite_->setPosition(at.x, at.y);
    std::weak_ptr<DevStrike> weak = weak_from_this();
    away_ = app_.performWithDelay(scope_, 1, [weak, this](const plat::TimerEvent&) {
        if (!weak.expired()) sprite_->setPosition(kParked, kParked);
    });
}

std::optional<conditionInfo> DevStrike::getConditionInfo(int skillId) {
    // Only the sample skill slows; the enemy's row carries skill 0 and so gets no condition.
    if (skillId != 1) return std::nullopt;
    conditionInfo info;
    info.slowPercent = 40;
    return info;
}

void DevStrike::removeAll() {
    beat_.cancel();
    away_.cancel();
    // The check and the reset below let the destructor repeat this after the scene has already
    // called it.
    if (sprite_) sprite_->removeSelf();
    sprite_.reset();
}

}  // namespace ov
