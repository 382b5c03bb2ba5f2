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
    lumoEffect = newSprite({lumo});
    lumoEffect->setBlendMode(plat::BlendMode::Screen);
    lumoEffect->setScale(-1, 1);
    lumoEffect->setVisible(false);
    const auto at = image->getPosition();
    lumoEffect->setPosition(at.x, at.y);
    image->setMoveWith(lumoEffect, true);
    placeInLayer(lumoEffect, "enemy_front");
}

void Wolf::setInit(std::optional<double> line) {
    ShadowSoldier::setInit(line);
    jumpPos = kJumpPos;
    hideLumo();
    const auto at = image->getPosition();
    lumoEffect->setPosition(at.x + kLumoOffsetX, at.y + kLumoOffsetY);
}

void Wolf::run() {
    if (image->getPosition().x > jumpPos) {
        normalRun();
        setJumpTrigger();
    } else {
        jump();
    }
}

void Wolf::setJumpTrigger() {
    std::weak_ptr<Character> weak = weak_from_this();
    image->setTrigger(jumpPos, [weak] {
        auto self = std::static_pointer_cast<Wolf>(weak.lock());
        // A sliding wolf leaps when its stiffness ends (run), not in the middle of it.
        if (self && self->isAlive && self->state_ == EnemyState::run) self->jump();
    });
}

void Wolf::jump() {
    showLumo();
    state_ = EnemyState::jump;
    playAction("jump");
    image->setVelocity(XVelocity::of(kLeapX * speedMultiple), kLeapY);
}

bool Wolf::hit(const combatResult& result) {
    hideLumo();
    return ShadowSoldier::hit(result);
}

void Wolf::gotDown() {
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
    lumoEffect->setVisible(true);
    lumoEffect->play();
}

void Wolf::hideLumo() {
    if (!lumoEffect) return;
    lumoEffect->pause();
    lumoEffect->setVisible(false);
}

}  // namespace ov
