#pragma once
// A stand-in for the result screen until the game's own exists: it removes
// the battle and replays the stage while a consecutive run lasts.

#include "core/globals.h"
#include "platform/app/timer.h"
#include "platform/scene/scene.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

// "scene.resultscene.resultscene", entered with the endGameResult.
class ResultSceneStandIn : public plat::Scene {
public:
    static constexpr const char* kName = "scene.resultscene.resultscene";
    static constexpr double kReplayMs = 5000;
    ResultSceneStandIn(plat::Runtime& runtime, ModuleNetwork& network) : runtime_(runtime), network_(network) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override { replay_.cancel(); }

private:
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    plat::TimerHandle replay_;
};

}  // namespace ov
