#pragma once
// fireworks ("Fireworks"): five bursts in random colours and places over a
// box-opening overlay, one every 300 ms, each shown for its 900 ms sequence.

#include <array>
#include <memory>

#include "platform/app/app.h"
#include "platform/app/owner_scope.h"
#include "platform/app/random.h"
#include "platform/app/timer.h"
#include "platform/display/node.h"
#include "platform/display/sprite.h"

namespace ov {

class GameContext;

class Fireworks {
public:
    static constexpr int kBursts = 5;
    static constexpr double kStepMs = 300, kBurstMs = 900;
    // The area the bursts land in: the screen centre +-275 by +-225.
    static constexpr int kLeft = 205, kRight = 755, kTop = 95, kBottom = 545;

    // The context outlives the fireworks.
    Fireworks(GameContext& context, plat::Random& random) : context_(context), random_(random) {}
    const char* displayName() const { return "Fireworks"; }

    void initialize();
    void showFireworks();
    // Cancels the pending bursts and hides every sprite.
    void stop();
    void off();
    void removeAll();

    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }
    const std::array<std::shared_ptr<plat::Sprite>, kBursts>& sprites() const { return sprites_; }

private:
    GameContext& context_;
    plat::Random& random_;
    std::shared_ptr<plat::Group> group_;
    std::array<std::shared_ptr<plat::Sprite>, kBursts> sprites_;
    plat::OwnerScope scope_;
};

}  // namespace ov
