#pragma once
// "dev.gacha": the box-opening overlay over the sample bag, opening a box
// of two items (a grade-6 ring, then a grade-3 sword) from its first frame;
// frame 192 shows the first reveal settled. The random generator is fixed
// here so the fireworks land in the same places on every run.

#include <memory>

#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class GachaPopup;

class DevGachaScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.gacha";

    explicit DevGachaScene(GameContext& context) : context_(context) {}
    // Where a test finds frames on the screenshot at frame 192 (content points).
    static constexpr plat::Point kGradeIcon{590, 380};  // "icon_ss_grade_result"
    static constexpr plat::Point kBoxBase{380, 480};  // "slotbox_base" of the box skeleton

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::shared_ptr<GachaPopup> overlay_;
};

}  // namespace ov
