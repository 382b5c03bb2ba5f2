#pragma once
// "dev.rebirth": the rebirth window over the sample bag's player, playing
// the ceremony without a backend from its first frame: frame 320 shows the
// starry stage with its clocks turning.

#include <memory>

#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class Rebirth;

class DevRebirthScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.rebirth";

    explicit DevRebirthScene(GameContext& context) : context_(context) {}
    // Where a test finds frames on the screenshot at frame 320 (content points).
    static constexpr plat::Point kClockTop{480, 340};  // "img_clock_top", turning about its centre
    static constexpr plat::Point kTopScreen{100, 30};  // "img_topscreen"

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::shared_ptr<Rebirth> window_;
};

}  // namespace ov
