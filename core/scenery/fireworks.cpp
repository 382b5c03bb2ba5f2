/*
 * Plays a volley of bursts from a fixed set of sprites, built once and reused. showFireworks draws
 * every colour and place at once and leaves the showing to timers. All timers belong to scope_, so
 * renewing it cancels bursts that are waiting as well as hides that are due.
 */
#include "core/scenery/fireworks.h"

#include "core/ui/uibase.h"

namespace ov {

namespace {

constexpr const char* kColours[] = {"blue", "red", "white"};

std::vector<plat::SpriteSequence> sequences() {
    std::vector<plat::SpriteSequence> list;
    for (int c = 0; c < 3; ++c) {
        plat::SpriteSequence sequence;
        sequence.name = kColours[c];
        // Nine frames per colour, counted from 1: blue starts at 1, red at 10, white at 19.
        sequence.start = 1 + 9 * c;
        sequence.count = 9;
        sequence.time = Fireworks::kBurstMs;
        sequence.loopCount = 1;
        list.push_back(sequence);
    }
    return list;
}

}  // namespace

void Fireworks::initialize() {
    // Makes repeated calls harmless; removeAll clears group_, so the next call builds afresh.
    if (group_) return;
    auto sheet = loadSheet(context_, "imageAtlases.fireworks", "images/ui/fireworks.png");
    group_ = std::make_shared<plat::Group>();
    auto inner = std::make_shared<plat::Group>();
    group_->insert(inner);
    for (auto& sprite : sprites_) {
        sprite = std::make_shared<plat::Sprite>(sheet, sequences());
        sprite->setVisible(false);
        inner->insert(sprite);
    }
}

void Fireworks::showFireworks() {
    initialize();
    for (int i = 0; i < kBursts; ++i) {
        const std::string colour = kColours[random_.range(1, 3) - 1];
        const double x = random_.range(kLeft, kRight), y = random_.range(kTop, kBottom);
        // Held weakly, so a waiting timer does not keep a removed sprite alive.
        std::weak_ptr<plat::Sprite> weak = sprites_[static_cast<std::size_t>(i)];
        // Starts fall at 300, 600 and so on to 1500 ms; the last burst is hidden at 2400 ms.
        // Bursts overlap, which is why each has its own sprite.
        context_.app().performWithDelay(scope_, (i + 1) * kStepMs, [this, weak, colour, x, y](const plat::TimerEvent&) {
            auto sprite = weak.lock();
            if (!sprite) return;
            sprite->setPosition(x, y);
            sprite->setBlendMode(plat::BlendMode::Screen);
            sprite->setSequence(colour);
            sprite->setVisible(true);
            sprite->play();
            context_.app().performWithDelay(scope_, kBurstMs, [weak](const plat::TimerEvent&) {
                if (auto shown = weak.lock()) {
                    shown->setVisible(false);
                    shown->pause();
                }
            });
        });
    }
}

void Fireworks::stop() {
    scope_.renew();
    for (const auto& sprite : sprites_) {
        if (sprite) sprite->setVisible(false);
    }
}

void Fireworks::off() {
    if (group_) group_->setVisible(false);
}

void Fireworks::removeAll() {
    // Timers are cancelled before the sprites go, since the burst callbacks use this object.
    stop();
    if (group_) group_->removeSelf();
    group_.reset();
    for (auto& sprite : sprites_) sprite.reset();
}

}  // namespace ov
