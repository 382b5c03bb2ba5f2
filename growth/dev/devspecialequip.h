#pragma once
// "dev.specialequip": the special equipment list over sample rows made from
// the first items of the equipment table that the hero may use, the first
// box a third of the way to its materials and the second complete (nothing
// in the game records materials held, so the scene sets them); from 1 s the
// detail pop-up of the first row lists its three drop stages. Nothing is
// sent to a backend.

#include <memory>

#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class SpecialEquip;

class DevSpecialEquipScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.specialequip";
    static constexpr double kPopupMs = 1000;

    explicit DevSpecialEquipScene(GameContext& context) : context_(context) {}
    // Where a test finds frames on the screenshot (content points): the list
    // before the pop-up opens (frame 20), the pop-up after (frame 90).
    static constexpr plat::Point kWindowFrame{480, 598};  // "bg_specialequip"
    static constexpr plat::Point kFullGauge{724, 319};  // "img_makegauge_full" of the second box
    static constexpr plat::Point kMakeButton{854, 349};  // "btn_make_out" of the second box
    static constexpr plat::Point kStagePreview{313, 431};  // "forest_preview" of the first drop stage
    static constexpr plat::Point kShortcut{638, 431};  // "btn_shortcut_out" of the first drop stage
    static constexpr plat::Point kPopupFrame{215, 500};  // "bg_specialpopup", left of the stage list

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::shared_ptr<SpecialEquip> window_;
    plat::OwnerScope scope_;
};

}  // namespace ov
