/*
 * Walks in as a ShadowSoldier, then leaps. run() makes the choice from the wolf's x, either
 * walking with a position trigger set or leaping at once, and a landing in gotDown() goes back
 * through it. The glow sprite built in initialize() belongs to the leap: jump() shows it, and a
 * hit, landing, death, disposal or new setInit() hides it. initialize() must come before
 * setInit(), which places the glow.
 */
#include "actors/kinds/wolf.h"

#include "platform/app/error.h"

namespace ov {

void Wolf::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    ShadowSoldier::initialize(layerSetter, enemyRecord, skinEntry);
    auto first = getIndex(kLumoFrame);
    plat::check(first.has_value(), std::string(kLumoFrame) + " is not exist!");
    plat::SpriteSequence lumo;
    lumo.name = "lumo";
    lumo.start = *first;
    lumo.count = kLumoFrames;
    lumo.time = kLumoMs;
    lumoEffect_ = newSprite({lumo});
    lumoEffect_->setBlendMode(plat::BlendMode::Screen);
    lumoEffect_->setScale(-1, 1);
    lumoEffect_->setVisible(false);
    const auto at = image()->getPosition();
    lumoEffect_->setPosition(at.x, at.y);
    image()->setMoveWith(lumoEffect_, true);
    placeInLayer(lumoEffect_, "enemy_front");
}

void Wolf::setInit(std::optional<double> line) {
    ShadowSoldier::setInit(line);
    jumpPos_ = kJumpPos;
    hideLumo();
    const auto at = image()->getPosition();
    lumoEffect_->setPosition(at.x + kLumoOffsetX, at.y + kLumoOffsetY);
}

// The comparison is strict: at 601 the wolf walks and waits for the trigger, at exactly 600 it
// leaps.
void Wolf::run() {
    if (image()->getPosition().x > jumpPos_) {
        normalRun();
        setJumpTrigger();
    } else {
        jump();
    }
}

void Wolf::setJumpTrigger() {
    std::weak_ptr<Character> weak = weak_from_this();
    image()->mover().setTrigger(jumpPos_, [weak] {
        auto self = std::static_pointer_cast<Wolf>(weak.lock());
        // A sliding wolf leaps when its stiffness ends (run), not in the middle of it.
        if (self && self->alive() && self->state_ == EnemyState::run) self->jump();
    });
}

void Wolf::jump() {
    showLumo();
    state_ = EnemyState::jump;
    playAction("jump");
    // Only the horizontal part scales: a speed multiple of 2 gives -38 across, while the upward
    // -12 stays.
    image()->mover().setVelocity(XVelocity::of(kLeapX * speedMultiple()), kLeapY);
}

bool Wolf::hit(const combatResult& result) {
    hideLumo();
    return ShadowSoldier::hit(result);
}

void Wolf::gotDown() {
    // Hiding comes before run(), which may leap again and light the glow; the other order would
    // put out the new leap's glow.
    hideLumo();
    if (state_ == EnemyState::jump) run();
    ShadowSoldier::gotDown();
}

void Wolf::die() {
    ShadowSoldier::die();
    hideLumo();
}

void Wolf::dispose() {
    ShadowSoldier::dispose();
    hideLumo();
}

void Wolf::showLumo() {
    lumoEffect_->setVisible(true);
    lumoEffect_->play();
}

void Wolf::hideLumo() {
    // A call before initialize() finds no sprite and does nothing.
    if (!lumoEffect_) return;
    lumoEffect_->pause();
    lumoEffect_->setVisible(false);
}

}  // namespace ov
