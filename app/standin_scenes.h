#pragma once
// Stand-ins for the cut-scene player and the village until the game's own
// screens exist. The cut-scene stand-in "plays" for a few seconds, marks its
// directing as seen and enters its return scene; the village stand-in only
// shows that it was reached.

#include "platform/app/timer.h"
#include "platform/scene/scene.h"

namespace plat {
class Runtime;
}

namespace ov {

inline constexpr const char* kVillageSceneStandIn = "scene.villagescene.villagescene";

class VillageSceneStandIn : public plat::Scene {
public:
    explicit VillageSceneStandIn(plat::Runtime& runtime) : runtime_(runtime) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

private:
    plat::Runtime& runtime_;
};

class EventSceneStandIn : public plat::Scene {
public:
    static constexpr double kPlayMs = 3000;
    explicit EventSceneStandIn(plat::Runtime& runtime) : runtime_(runtime) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    plat::Runtime& runtime_;
    plat::TimerHandle ending_;
};

}  // namespace ov
