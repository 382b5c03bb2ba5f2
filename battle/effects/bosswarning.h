#pragma once
// The boss warning: for 4500 ms a dark band with turning clocks fades in
// across the middle, the boss-battle caption zooms in, two lines slide in
// from the sides, and everything fades and slides out; then the callback of
// the run is called once. A battle pause does not hold it.

#include <array>
#include <functional>
#include <memory>

#include "core/game_context.h"
#include "core/scenery/layersetter.h"
#include "platform/app/app.h"
#include "platform/app/owner_scope.h"
#include "platform/app/random.h"
#include "platform/app/timer.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"

namespace ov {

class bossWarning {
public:
    static constexpr double kRunMs = 4500;
    static constexpr const char* kClockTag = "clock";
    static constexpr int kClocks = 9;

    // The sheet comes from the context's art; the clocks' turns are drawn from `random`.
    bossWarning(const GameContext& context, plat::Random& random)
        : context_(context),
          app_(context.app()),
          random_(random) {}
    ~bossWarning();

    void initialize(layerSetter* layers);
    // Plays once; afterFunc runs 4500 ms later (a run while one plays replaces it).
    void run(std::function<void()> afterFunc);
    // Ends the clocks and runs the held callback once.
    void stop();
    // The scene goes: pending steps and the held callback are dropped.
    void removeAll();

    const std::shared_ptr<plat::Group>& display_obj() const { return display_obj_; }
    const std::shared_ptr<plat::Group>& backGroup() const { return backGroup_; }
    const std::array<std::shared_ptr<plat::Sprite>, kClocks>& clocks() const { return clocks_; }
    const std::shared_ptr<plat::Sprite>& battleText() const { return battleText_; }
    bool holdsCallback() const { return static_cast<bool>(afterFunc_); }

private:
    std::shared_ptr<plat::Sprite> piece(const std::string& frame, double x, double y, plat::Group& into);
    void turnClocks();
    void showCaption();
    void slideLinesIn();
    void goOut();

    const GameContext& context_;
    plat::App& app_;
    plat::Random& random_;
    std::shared_ptr<plat::ImageSheet> sheet_;
    std::shared_ptr<plat::Group> display_obj_, backGroup_;
    std::array<std::shared_ptr<plat::Sprite>, kClocks> clocks_;
    std::shared_ptr<plat::Sprite> battleText_, topLine_, bottomLine_;
    plat::Point topOrigin_{417, 274}, bottomOrigin_{533, 336};
    std::function<void()> afterFunc_;
    plat::TimerBag steps_;
    plat::OwnerScope scope_;
};

}  // namespace ov
