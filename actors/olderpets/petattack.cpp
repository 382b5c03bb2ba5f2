/*
 * Keeps a fixed pool of shot sprites and fires them from the pet on a repeating timer.
 * initialize() builds the sprites hidden, reset() places them at the pet, and run() starts the
 * timer that calls shoot(). A slot is marked inUse while its flight tween runs and is freed by the
 * tween's end or by reset(). The pet and the runtime are held by pointer and reference, so both
 * have to outlive their use here.
 */
#include "actors/olderpets/petattack.h"

#include "actors/olderpets/pet.h"
#include "core/console.h"
#include "core/ui/uibase.h"
#include "platform/physics/physics_world.h"
#include "platform/storage/file_name.h"

namespace ov {

petattack::petattack(plat::Runtime& runtime) : runtime_(runtime) {
    ShotType toffee;
    toffee.frames = {{"eff_toffee_01", 5},
                     {"eff_toffeeSmile_01", 4},
                     {"eff_toffeeAngry_01", 1},
                     {"eff_toffeeKyo_01", 2},
                     {"eff_toffeeMetal_01", 3}};
    skins_["shoot_toffee"] = toffee;
}

petattack::~petattack() { removeAll(); }

void petattack::initialize(layerSetter& layers, pet& owner, const std::string& type, const std::string& skin) {
    pet_ = &owner;
    shootType_ = type;
    shootSkin_ = skin;
    group_ = std::make_shared<plat::Group>();
    layers.setObj(group_, "pc_attackEffect");
    auto shotType = skins_.find(type);
    // An unknown type leaves the shots without sprites; reset() and removeAll() test for that, and
    // shoot() then finds no free slot. The group already exists, so display_obj() is still set.
    if (!plat::isBareName(type) || shotType == skins_.end()) {
        consolePrint("petAttack: no shot type " + type);
        return;
    }
    imageSheet_ = "images/pet/" + type + ".png";
    imageSheetAtlas_ = "imageAtlases." + type;
    auto sheet = loadSheet(owner.context(), imageSheetAtlas_, imageSheet_);
    plat::SpriteSequence all;
    all.name = "all";
    all.start = 1;
    all.count = sheet->frameCount();
    auto frame = shotType->second.frames.find(skin);
    // A skin with no frame number falls back to frame 1, and the number is capped below at the
    // sheet's size: 5 on a sheet of 3 frames shows frame 3.
    const int index = frame == shotType->second.frames.end() ? 1 : frame->second;
    for (Shot& shot : shots_) {
        shot.sprite = std::make_shared<plat::Sprite>(sheet, std::vector<plat::SpriteSequence>{all});
        shot.sprite->setFrame(std::min(index, sheet->frameCount()));
        shot.sprite->setBlendMode(shotType->second.blendMode);
        shot.sprite->setVisible(false);
        shot.sprite->props()["collisionType"] = kCollisionType;
        shot.inUse = false;
        group_->insert(shot.sprite);
        if (auto* physics = runtime_.physics()) {
            plat::BodyDef def;
            def.type = plat::BodyType::Dynamic;
            def.sensor = true;
            def.polygon = {-10, -10, 10, -10, 10, 10, -10, 10};
            physics->addBody(shot.sprite, def);
            // Inactive until shoot() turns it on, so a waiting shot makes no contacts.
            if (auto* body = shot.sprite->bodyLink()) body->setBodyActive(false);
        }
    }
}

void petattack::reset() {
    if (!pet_ || !pet_->display_image()) return;
    const plat::Point coord = skins_[shootType_].coord;
    for (Shot& shot : shots_) {
        if (!shot.sprite) continue;
        runtime_.app().tweens().cancel(shot.flight);
        shot.sprite->setPosition(pet_->display_image()->x() + coord.x, pet_->display_image()->y() + coord.y);
        shot.inUse = false;
    }
}

void petattack::shoot() {
    if (!pet_ || !pet_->display_image()) return;
    auto free = std::find_if(shots_.begin(), shots_.end(), [](const Shot& s) { return s.sprite && !s.inUse; });
    // With all ten shots in the air this one is skipped, not queued.
    if (free == shots_.end()) return;
    Shot& shot = *free;
    shot.inUse = true;
    shot.sprite->setVisible(true);
    if (auto* body = shot.sprite->bodyLink()) body->setBodyActive(true);
    const plat::Point coord = skins_[shootType_].coord;
    shot.sprite->setPosition(pet_->display_image()->x() + coord.x, pet_->display_image()->y() + coord.y);
    const double distance = plat::numberOr(pet_->stats().value("beamDistance", plat::Json()), 0);
    const double speed = plat::numberOr(pet_->stats().value("beamSpeed", plat::Json()), 0);
    plat::TweenParams flight;
    flight.values[plat::TweenProperty::X] = shot.sprite->x() + distance;
    // Time in ms: distance 600 at speed 400 takes 1500. A missing or zero speed gives 0 instead of
    // a division by zero.
    flight.time = speed > 0 ? distance / speed * 1000 : 0;
    // The slot's address stays good because shots_ is a fixed array and removeAll(), also run by
    // the destructor, cancels the flights.
    Shot* raw = &shot;
    flight.onComplete = [raw] {
        raw->sprite->setVisible(false);
        raw->inUse = false;
        if (auto* body = raw->sprite->bodyLink()) body->setBodyActive(false);
    };
    shot.flight = runtime_.app().tweens().to(scope_, shot.sprite, flight);
}

void petattack::run() {
    // Cancelling first keeps a second run() from leaving two timers firing.
    timers_["shootTimer"].cancel();
    timers_["shootTimer"] = runtime_.app().performWithDelay(
        scope_, kShootEveryMs, [this](const plat::TimerEvent&) { shoot(); }, 0);
}

petAttackRecord petattack::getAttackInfo(plat::Random& draws) const { return pet_->getAttackInfo(draws); }

// Stops new shots from being fired; those in flight finish their tween.
void petattack::stop() { timers_["shootTimer"].cancel(); }

void petattack::removeAll() {
    for (auto& [name, timer] : timers_) timer.cancel();
    for (Shot& shot : shots_) {
        runtime_.app().tweens().cancel(shot.flight);
        if (shot.sprite) {
            // The body is removed while the sprite that identifies it still exists.
            if (auto* physics = runtime_.physics()) physics->removeBody(*shot.sprite);
            shot.sprite.reset();
        }
    }
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace ov
