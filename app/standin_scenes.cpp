/*
 * Both scenes draw one centred caption in create and share the same back-key handling, which
 * RebirthStandIn inherits. The handler in force when the scene has appeared is kept in backCache_
 * and put back when the scene starts to hide, so the two phases must come in pairs.
 */
#include "app/standin_scenes.h"

#include "platform/display/text.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// A centred line saying which stand-in this is.
void caption(plat::Group& view, const std::string& text) {
    plat::TextOptions options;
    options.text = text;
    options.font = "NanumGothic";
    options.fontSize = 28;
    auto line = std::make_shared<plat::Text>(std::move(options));
    line->setPosition(480, 320);
    view.insert(line);
}

}  // namespace

void EquipShopStandIn::create(const plat::Json&) { caption(view(), "Equipment shop (stand-in)"); }

void RebirthStandIn::create(const plat::Json&) { caption(view(), "Rebirth (stand-in)"); }

void EquipShopStandIn::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    backCache_ = globals().returnFunction;
    // The handler captures nothing and looks the scenes up when it runs, so it doesn't depend on
    // this object; with no previous scene it does nothing.
    globals().returnFunction = BackHandler([] {
        auto& scenes = plat::Runtime::current().scenes();
        if (!scenes.previousName().empty()) scenes.gotoScene(scenes.previousName());
    });
}

void EquipShopStandIn::hide(plat::ScenePhase phase) {
    if (phase == plat::ScenePhase::Will) globals().returnFunction = backCache_;
}

}  // namespace ov
