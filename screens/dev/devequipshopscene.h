#pragma once
// "dev.equipshop": the equipment shop over the sample bag with the diamond
// box pop-up open, the second box's event mark on.

#include "platform/display/geometry.h"
#include "screens/equipshop/equipshopscene.h"

namespace ov {

class DevEquipShopScene : public EquipShopScene {
public:
    static constexpr const char* kName = "dev.equipshop";
    // Where a test finds frames on the screenshot (content points).
    static constexpr plat::Point kMiddleBox{480, 290};  // "slot/slot2_archer1"
    static constexpr plat::Point kPopupFrame{480, 600};  // "bg_boxpopup"

    DevEquipShopScene(GameContext& context, ModuleNetwork& network, StoreClient& store);

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
};

}  // namespace ov
