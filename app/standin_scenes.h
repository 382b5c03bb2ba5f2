#pragma once
// Stand-ins for the result screen, the equipment shop and the rebirth scene
// until the game's own screens exist. The result stand-in removes the battle
// and replays the stage while a consecutive run lasts; the shop's and the
// rebirth room's back key leaves for the previous scene.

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

class EquipShopStandIn : public plat::Scene {
public:
    static constexpr const char* kName = "scene.equipshopscene.equipshopscene";
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;

private:
    BackHandler backCache_;
};

// The rebirth scene the village's rebirth buttons enter, until it exists: a
// plain room like the equipment shop's.
class RebirthStandIn : public EquipShopStandIn {
public:
    void create(const plat::Json& params) override;
};

}  // namespace ov
