#pragma once
// "dev.equip" and "dev.upgrade": the equipment screen over the sample bag
// (when no player is loaded). "dev.equip" opens the sort pop-up over the bag;
// "dev.upgrade" starts a fortify with two materials picked and opens the
// success pop-up at one second, so frames 30 and 90 show each.

#include <memory>

#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/display/geometry.h"
#include "screens/equip/equipscene.h"

namespace ov {

class SortPopup;

class DevEquipScene : public EquipScene {
public:
    static constexpr const char* kName = "dev.equip";
    static constexpr const char* kUpgradeName = "dev.upgrade";
    // Where a test finds frames on the screenshot (content points).
    static constexpr plat::Point kWornSlot{648, 214};  // dev_w02, worn: drawn grey
    static constexpr plat::Point kFreeSlot{560, 214};  // dev_w01: its quality frame "bg_box_grade_s"
    static constexpr plat::Point kSortChoice{760, 151};  // "img_apply_consolidation_press"
    static constexpr plat::Point kUpgradePanel{420, 380};  // "bg_fortify_panel"
    static constexpr plat::Point kSuccessFrame{200, 520};  // "bg_successpopup_left"

    DevEquipScene(GameContext& context, ModuleNetwork& network, StoreClient& store, bool upgrade);
    ~DevEquipScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    void startUpgrade();

    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    bool upgrade_;
    std::shared_ptr<SortPopup> sortPopup_;
    plat::OwnerScope scope_;
};

}  // namespace ov
