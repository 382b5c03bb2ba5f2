#pragma once
// Stand-ins for the equipment shop and the rebirth scene until the game's own
// screens exist; their back key leaves for the previous scene.

#include "core/globals.h"
#include "platform/scene/scene.h"

namespace ov {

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
