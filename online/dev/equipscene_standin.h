#pragma once
// Stand-in for the equipment scenes the bag-space check and the tweet gift
// enter ("scene.equipscene.equipscene", "scene.equipshopscene.equipshopscene")
// until the growth screens exist: a plain room whose back key leaves for the
// previous scene.

#include "core/globals.h"
#include "platform/scene/scene.h"

namespace ov {

inline constexpr const char* kEquipScene = "scene.equipscene.equipscene";
inline constexpr const char* kEquipShopScene = "scene.equipshopscene.equipshopscene";

class EquipSceneStandIn : public plat::Scene {
public:
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;

private:
    BackHandler backCache_;
};

}  // namespace ov
