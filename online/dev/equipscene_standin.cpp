/*
 * Covers the screen with one flat-coloured rectangle and takes over the global back handler while
 * the scene is shown: show saves the handler in force and installs its own, and hide puts the
 * saved one back.
 */
#include "online/dev/equipscene_standin.h"

#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"

namespace ov {

void EquipSceneStandIn::create(const plat::Json&) {
    auto room = std::make_shared<plat::Rect>(plat::Runtime::kContentWidth, plat::Runtime::kContentHeight);
    room->setPosition(480, 320);
    room->setFillColor(plat::Color::rgb255(90, 70, 110));
    view().insert(room);
}

void EquipSceneStandIn::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    backCache_ = globals().returnFunction;
    globals().returnFunction = BackHandler([] {
        auto& scenes = plat::Runtime::current().scenes();
        // With no previous scene recorded, the back key does nothing here.
        if (!scenes.previousName().empty()) scenes.gotoScene(scenes.previousName());
    });
}

void EquipSceneStandIn::hide(plat::ScenePhase phase) {
    if (phase == plat::ScenePhase::Will) globals().returnFunction = backCache_;
}

}  // namespace ov
