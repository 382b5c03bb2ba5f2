#include "actors/olderpets/pet.h"

#include <cmath>

#include "actors/olderpets/petattack.h"
#include "core/console.h"
#include "core/globals.h"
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

pet::pet(ActorServices& services, plat::Runtime& runtime, OlderActorBase& older)
    : Character(services),
      stats(kDefaultStats),
      shadow(PetShadow{"images/etcs/shadow.png", {32, 0}, 0.6, 0.5}),
      runtime_(runtime),
      older_(older) {}

pet::~pet() = default;

void pet::initialize(OlderPetHero& hero, layerSetter& layerSetter, const plat::Json& statsRecord) {
    pc = &hero;
    layerSetterRef = &layerSetter;
    if (statsRecord.is_object()) {
        for (const auto& [key, value] : statsRecord.items()) stats[key] = value;
    }
    const std::string skinName = plat::toText(stats.value("skinName", plat::Json()));
    auto skin = skins.find(skinName);
    plat::check(skin != skins.end(), "pet skin " + skinName + " is not exist!");
    imageOptions = &skin->second;
    display_image = older_.construct(*this, skin->second);
    display_image->setScale(plat::numberOr(stats.value("xScale", plat::Json()), 1),
                            plat::numberOr(stats.value("yScale", plat::Json()), 1));
    layerSetter.setObj(display_image, "pc");

    // The shadow is a loose picture: a path that stays inside the art folder only.
    const std::string shadowFile = shadow ? globals().resourceDirectory + "/" + shadow->filename : std::string();
    if (shadow && plat::isSafeRelativePath(shadow->filename) && plat::isRegularFile(shadowFile)) {
        shadow_obj = plat::Image::fromFile(shadowFile);
        shadow_obj->setScale(shadow->xScale * display_image->xScale(), shadow->yScale);
        shadow_obj->setVisible(false);
        layerSetter.setObj(shadow_obj, "shadow");
    } else if (shadow) {
        consolePrint("pet: no shadow picture " + shadow->filename);
    }
    std::weak_ptr<Character> weak = weak_from_this();
    hero.wrapVelocitySetter([this, weak](double vx, double vy) {
        if (weak.expired()) return;
        runtime_.app().performWithDelay(scope(), kFollowDelayMs, [this, weak, vx, vy](const plat::TimerEvent&) {
            if (!weak.expired()) follow(vx, vy);
        });
    });
    petAttack = std::make_shared<petattack>(runtime_);
    petAttack->initialize(layerSetter, *this, "shoot_toffee", "eff_toffee_01");
}

void pet::follow(double vx, double vy) {
    if (display_image) display_image->translate(vx / 60, vy / 60);
    if (shadow_obj) shadow_obj->translate(vx / 60, 0);
}

void pet::reset() {
    older_.reset(*this);
    display_image->setPosition(imageOptions->character.x, imageOptions->character.y);
    if (shadow_obj) {
        shadow_obj->setPosition(display_image->x() + shadow->coordinates.x * display_image->xScale(),
                                older_.groundLevel() + shadow->coordinates.y);
        shadow_obj->setVisible(true);
    }
    display_image->setVisible(true);
    petAttack->reset();
}

void pet::run() {
    display_image->setSequence(runAnimation);
    display_image->play();
    petAttack->run();
}

petAttackRecord pet::getAttackInfo(plat::Random& draws) const {
    petAttackRecord record;
    auto flag = [this](const char* key) { return plat::toText(stats.value(key, plat::Json("FALSE"))); };
    record.fireballDelete = flag("fireballDelete");
    record.arrowDelete = flag("arrowDelete");
    record.obstacleDelete = flag("obstacleDelete");
    record.damage = draws.range(3, 6);
    record.ifCritical = draws.range(1, 1000) < 1;
    if (record.ifCritical) record.damage = std::round(record.damage * 130 / 100);
    return record;
}

void pet::stop() {
    for (auto& [name, timer] : timers) {
        consolePrint("pet stop: " + name);
        timer.cancel();
    }
    if (petAttack) petAttack->stop();
}

void pet::removeAll() {
    if (petAttack) petAttack->removeAll();
    petAttack.reset();
    if (shadow_obj) shadow_obj->removeSelf();
    shadow_obj.reset();
    if (display_image) display_image->removeSelf();
    display_image.reset();
    Character::removeAll();
}

}  // namespace ov
