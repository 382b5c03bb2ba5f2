/*
 * Hosts one cut-scene at a time: create puts the front mask into the view, show checks the
 * parameters and starts a fresh EventModule, and hide or destroy tears it down. The module borrows
 * the mask by pointer, so it must be gone before the mask is cleared.
 */
#include "story/cutscene/eventscene.h"

#include "core/services/ga.h"
#include "platform/app/error.h"

namespace ov {

std::string eventScenePath(const plat::Json& id, const std::string& scene) {
    return "eventscene/" + plat::toText(id) + "/" + scene + "/";
}

void EventScene::create(const plat::Json&) {
    mask_.initialize();
    view().insert(mask_.display_obj());
}

void EventScene::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    const plat::Json id = params.value("id", plat::Json());
    const plat::Json* scene = plat::field(params, "scene");
    if (!scene || !scene->is_string()) plat::raise("SceneName is Null!");
    directingId(id);  // a bad id fails here, before anything is built or marked
    context_.ga().enterScene(eventScenePath(id, scene->get<std::string>()));
    std::optional<std::string> returnScene;
    // A value of the wrong type is treated as left out, unlike the script key above, which raises.
    if (const plat::Json* r = plat::field(params, "returnScene"); r && r->is_string())
        returnScene = r->get<std::string>();
    std::optional<plat::Json> returnOptions;
    if (const plat::Json* o = plat::field(params, "returnSceneOptions"); o && o->is_object()) returnOptions = *o;
    module_ = std::make_unique<EventModule>(context_, services_);
    module_->setMask(&mask_, viewPtr());
    module_->showScene(id, scene->get<std::string>(), std::move(returnScene), std::move(returnOptions));
}

void EventScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will || !module_) return;
    module_->removeAll();
    module_.reset();
}

void EventScene::destroy() {
    // Covers a scene destroyed without a hide before it; after a hide, module_ is already empty.
    if (module_) module_->removeAll();
    module_.reset();
    mask_.removeAll();
}

}  // namespace ov
