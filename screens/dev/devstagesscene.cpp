/*
 * Seeds the sample stages and then jumps straight to the stage select, so this scene shows nothing
 * of its own.
 */
#include "screens/dev/devstagesscene.h"

#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "screens/dev/stagesamples.h"
#include "screens/worldmap/worldmap.h"

namespace ov {

void DevStagesScene::create(const plat::Json&) {
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.stages needs module_network");
    seedStageSamples(*network);
}

void DevStagesScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    plat::Runtime& runtime = context_.runtime();
    // The jump waits for a timer, so the scene change starts after this show call has returned.
    runtime.app().performWithDelay(scope_, 1, [&runtime](const plat::TimerEvent&) {
        runtime.scenes().gotoScene(kMapSelectScene, {{"stageID", kShownStage}});
    });
}

}  // namespace ov
