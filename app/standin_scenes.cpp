#include "app/standin_scenes.h"

#include "core/console.h"
#include "online/startup_services.h"
#include "platform/runtime/runtime.h"

namespace ov {

void TitleStandIn::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    runtime_.recorder().record("standin", "title reached");
    consolePrint("title (stand-in): the start-up chain is through");
}

void EventSceneStandIn::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    const plat::Json* id = plat::field(params, "id");
    const plat::Json* returnScene = plat::field(params, "returnScene");
    const plat::Json* script = plat::field(params, "scene");
    runtime_.recorder().record("standin", "cut-scene " + (script ? plat::toText(*script) : std::string("nil")));
    if (!id || !id->is_number() || !returnScene || !returnScene->is_string()) return;
    int directing = id->get<int>();
    std::string next = returnScene->get<std::string>();
    plat::Runtime* runtime = &runtime_;
    ending_ = runtime_.app().performWithDelay(kPlayMs, [runtime, directing, next](const plat::TimerEvent&) {
        startupGateway().setIfShowedEvent(directing, true, [runtime, next] { runtime->scenes().gotoScene(next); });
    });
}

void EventSceneStandIn::destroy() { ending_.cancel(); }

}  // namespace ov
