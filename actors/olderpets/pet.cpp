/*
 * Merges a stats record into class defaults, builds the sprite, shadow and shot pool from the
 * chosen skin, and repeats the hero's velocity on the pet after a delay. Call initialize first,
 * then reset to place and show things, then run; reset and run use the sprite and the shots
 * without checking for them. The shadow is optional and tested wherever it is used.
 */
#include "actors/olderpets/pet.h"

#include <cmath>
#include <utility>

#include "actors/olderpets/petattack.h"
#include "core/console.h"
#include "platform/app/error.h"
#include "platform/display/image.h"
#include "platform/storage/file_name.h"
#include "platform/storage/regular_file.h"

namespace ov {

namespace {

const plat::Json kDefaultStats = {{"level", 1},
                                  {"maxHp", 125},
                                  {"hp", 125},
                                  {"maxMp", 5},
                                  {"mp", 5},
                                  {"hyperPoint", 0},
                                  {"maxHyperPoint", 55},
                                  {"autoGuard", 3},
                                  {"critical", 1.5},
                                  {"defense", 20},
                                  {"damageReduceRate", 2},
                                  {"attrFire", 0},
                                  {"attrWater", 0},
                                  {"attrEarth", 0},
                                  {"attrTree", 0},
                                  {"attrDarkness", 0},
                                  {"attrLight", 0}};

}  // namespace

pet::pet(ActorServices& services, OlderActorBase& older, std::string artDirectory)
    : Character(services),
      shadow_(PetShadow{"images/etcs/shadow.png", {32, 0}, 0.6, 0.5}),
      older_(older),
      stats_(kDefaultStats),
      artDirectory_(std::move(artDirectory)) {}

pet::~pet() = default;

// The pet must already be owned by a shared_ptr here, or the weak pointer taken below is empty and
// the pet never follows.
void pet::initialize(OlderPetHero& hero, layerSetter& layerSetter, const plat::Json& statsRecord) {
    pc_ = &hero;
    layerSetterRef_ = &layerSetter;
    if (statsRecord.is_object()) {
        // Merges key by key: a record of {"level": 5} changes the level and leaves maxHp at 125.
        // The defaults hold no skinName, so the record normally brings it.
        for (const auto& [key, value] : statsRecord.items()) stats_[key] = value;
    }
    const std::string skinName = plat::toText(stats_.value("skinName", plat::Json()));
    auto skin = skins_.find(skinName);
    plat::check(skin != skins_.end(), "pet skin " + skinName + " is not exist!");
    // Points into skins_, and reset reads it later, so the chosen entry must stay in the map.
    imageOptions_ = &skin->second;
    display_image_ = older_.construct(*this, skin->second);
    // The scale comes from the stats, 1 when absent, and replaces any scale construct gave the
    // sprite.
    display_image_->setScale(plat::numberOr(stats_.value("xScale", plat::Json()), 1),
                             plat::numberOr(stats_.value("yScale", plat::Json()), 1));
    layerSetter.setObj(display_image_, "pc");

    // The shadow is a loose picture: a path that stays inside the art folder only.
    const std::string shadowFile = shadow_ ? artDirectory_ + "/" + shadow_->filename : std::string();
    if (shadow_ && plat::isSafeRelativePath(shadow_->filename) && plat::isRegularFile(shadowFile)) {
        shadow_obj_ = plat::Image::fromFile(shadowFile);
        shadow_obj_->setScale(shadow_->xScale * display_image_->xScale(), shadow_->yScale);
        // Hidden until reset has placed it on the ground.
        shadow_obj_->setVisible(false);
        layerSetter.setObj(shadow_obj_, "shadow");
    } else if (shadow_) {
        consolePrint("pet: no shadow picture " + shadow_->filename);
    }
    std::weak_ptr<Character> weak = weak_from_this();
    // The hook may outlive the pet, so the weak pointer is tested before `this` is used, and again
    // when the timer fires, since the pet can go during the delay.
    hero.wrapVelocitySetter([this, weak](double vx, double vy) {
        if (weak.expired()) return;
        runtime().app().performWithDelay(scope(), kFollowDelayMs, [this, weak, vx, vy](const plat::TimerEvent&) {
            if (!weak.expired()) follow(vx, vy);
        });
    });
    petAttack_ = std::make_shared<petattack>(runtime());
    petAttack_->initialize(layerSetter, *this, "shoot_toffee", "eff_toffee_01");
}

void pet::follow(double vx, double vy) {
    // A velocity of 120 moves the sprite 2 units per call. The shadow takes only the horizontal
    // part, so it stays on the ground when the pet rises.
    if (display_image_) display_image_->translate(vx / 60, vy / 60);
    if (shadow_obj_) shadow_obj_->translate(vx / 60, 0);
}

void pet::reset() {
    older_.reset(*this);
    display_image_->setPosition(imageOptions_->character.x, imageOptions_->character.y);
    if (shadow_obj_) {
        // The offset is mirrored with the sprite: x 100, offset 32 and scale -1 put the shadow at
        // 68.
        shadow_obj_->setPosition(display_image_->x() + shadow_->coordinates.x * display_image_->xScale(),
                                 older_.groundLevel() + shadow_->coordinates.y);
        shadow_obj_->setVisible(true);
    }
    display_image_->setVisible(true);
    petAttack_->reset();
}

void pet::run() {
    display_image_->setSequence(runAnimation_);
    display_image_->play();
    petAttack_->run();
}

petAttackRecord pet::getAttackInfo(plat::Random& draws) const {
    petAttackRecord record;
    // A flag missing from the stats reads as the text "FALSE", not as a boolean.
    auto flag = [this](const char* key) { return plat::toText(stats_.value(key, plat::Json("FALSE"))); };
    record.fireballDelete = flag("fireballDelete");
    record.arrowDelete = flag("arrowDelete");
    record.obstacleDelete = flag("obstacleDelete");
    record.damage = draws.range(3, 6);
    record.ifCritical = draws.range(1, 1000) < 1;
    if (record.ifCritical) record.damage = std::round(record.damage * 130 / 100);
    return record;
}

void pet::stop() {
    // Delayed follow moves are not kept in this map, so this loop leaves them pending.
    for (auto& [name, timer] : timers) {
        consolePrint("pet stop: " + name);
        timer.cancel();
    }
    if (petAttack_) petAttack_->stop();
}

// Clearing the pictures also makes a late follow harmless, as it skips null ones.
void pet::removeAll() {
    if (petAttack_) petAttack_->removeAll();
    petAttack_.reset();
    if (shadow_obj_) shadow_obj_->removeSelf();
    shadow_obj_.reset();
    if (display_image_) display_image_->removeSelf();
    display_image_.reset();
    Character::removeAll();
}

}  // namespace ov
