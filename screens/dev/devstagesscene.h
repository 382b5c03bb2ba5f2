#pragma once
// "dev.stages": the stage select over sample stages with the adventure list
// open on the second act (seven stages: three graded, one open, the rest locked), for screenshots.
// Nothing is sent to a backend until a start button is pressed.

#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class DevStagesScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.stages";

    explicit DevStagesScene(GameContext& context) : context_(context) {}
    // The stage the list opens at.
    static constexpr int kShownStage = 1104;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override { scope_.renew(); }

private:
    GameContext& context_;
    plat::OwnerScope scope_;
};

}  // namespace ov
