#pragma once
// "dev.oldfortify": the older fortify screen over a scripted item store (six
// items, five fortify stones; a fortify answers after 600 ms, success and
// failure in turn). The first item is fixed as the base, so the choice
// pop-up shows.

#include "growth/older/equipfortifyscene.h"
#include "platform/display/geometry.h"

namespace ov {

class DevOldFortifyScene : public EquipFortifyScene {
public:
    static constexpr const char* kName = "dev.oldfortify";
    static constexpr plat::Point kChoiceBox{480, 200};  // "bg_choicepopup"

    DevOldFortifyScene(GameContext& context, ModuleNetwork& network);
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

private:
    GameContext& context_;
};

}  // namespace ov
