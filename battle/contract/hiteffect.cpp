/*
 * Plays a short spark animation at the owner's image from a fixed pool. The hidden sprites are
 * built in initialize, which must come before on; that takes the first free spark, places it and
 * starts a timer that releases it. The timer callback checks alive_, which removeAll renews, so it
 * does nothing once the pool is gone.
 */
#include "battle/contract/hiteffect.h"

#include "core/ui/uibase.h"

namespace ov {

namespace {

constexpr const char* kSheet = "images/etcs/hiteffect.png";
constexpr const char* kDescriptor = "imageAtlases.hiteffect";

}  // namespace

hiteffect::hiteffect(plat::App& app, plat::Random& random) : app_(app), random_(random) {}

hiteffect::~hiteffect() { removeAll(); }

void hiteffect::initialize(layerSetter& layers, const SpineLoader& ownerImage) {
    auto sheet = loadSheet(ownerImage.context(), kDescriptor, kSheet);
    plat::SpriteSequence hit;
    hit.name = "hit";
    hit.start = 1;
    hit.count = 5;
    hit.time = 500;
    hit.loopCount = 1;
    plat::SpriteSequence hitBlue;
    hitBlue.name = "hitBlue";
    hitBlue.start = 6;
    hitBlue.count = 3;
    hitBlue.time = 300;
    hitBlue.loopCount = 1;
    group_ = std::make_shared<plat::Group>();
    for (auto& s : sparks_) {
        s.sprite = std::make_shared<plat::Sprite>(sheet, std::vector<plat::SpriteSequence>{hit, hitBlue});
        s.sprite->setBlendMode(plat::BlendMode::Screen);
        s.sprite->setScale(kScale, kScale);
        s.sprite->setVisible(false);
        group_->insert(s.sprite);
    }
    layers.setObj(group_, "enemy_hitEffect");
    owner_ = &ownerImage;
}

void hiteffect::on(double dx, double dy) {
    for (auto& s : sparks_) {
        if (s.inUse) continue;
        s.sprite->setVisible(true);
        s.sprite->setSequence("hit");
        s.sprite->play();
        s.inUse = true;
        const auto at = owner_->getPosition();
        const int r1 = random_.range(1, 40), r2 = random_.range(1, 20);
        // The jitter runs from -19 to 20 in x and from -9 to 10 in y.
        s.sprite->setPosition(at.x + dx + r1 - 20, at.y + dy + r2 - 10);
        auto alive = alive_.watch();
        // The captured reference stays valid because sparks_ is a fixed array inside this object,
        // and alive is checked before it is used.
        s.freeAgain = app_.performWithDelay(alive_, kStayMs, [this, alive, &s](const plat::TimerEvent&) {
            if (alive) release(s);
        });
        return;
    }
}

void hiteffect::release(spark& s) {
    s.inUse = false;
    s.sprite->setVisible(false);
    s.sprite->pause();
}

void hiteffect::allOff() {
    for (auto& s : sparks_) {
        // There is no sprite before initialize or after removeAll.
        if (s.sprite) release(s);
    }
}

void hiteffect::removeAll() {
    alive_.renew();
    for (auto& s : sparks_) {
        // The handle is overwritten next, so its timer has to be cancelled while it can still be
        // reached.
        s.freeAgain.cancel();
        s = spark{};
    }
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace ov
