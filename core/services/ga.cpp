#include "core/services/ga.h"

#include "platform/runtime/runtime.h"
#include "platform/services/analytics.h"

namespace ov::ga {

namespace {
struct State {
    std::string currentScene, beforeScene;
};
State& state() {
    static State s;
    return s;
}
plat::AnalyticsService* service() { return plat::Runtime::current().services().analytics; }
}  // namespace

plat::Json startRecord() {
    const plat::Settings& settings = plat::Runtime::current().settings();
    return {
        {"isLive", true},
        {"testTrackingID", settings.text("analytics.testTrackingID")},
        {"productionTrackingID", settings.text("analytics.productionTrackingID")},
        {"debug", false},
        {"appID", settings.text("analytics.appID")},
        {"protocolVersion", 1},
    };
}

void init(const std::optional<plat::Json>& settings) {
    plat::Json record = settings.value_or(plat::Json{
        {"isLive", false},
        {"testTrackingID", ""},
        {"productionTrackingID", ""},
        {"debug", true},
        {"appID", plat::Runtime::current().settings().text("analytics.appID")},
        {"protocolVersion", 1},
        {"additionalDefaultParams", plat::Json::object()},
        {"sessionParams", plat::Json::object()},
    });
    if (auto* s = service()) s->init(record);
}

void enterScene(const std::string& path) {
    State& s = state();
    std::string reported = path == "before" ? s.beforeScene : path;
    if (auto* a = service()) a->screenView(reported);
    s.beforeScene = s.currentScene;
    s.currentScene = reported;
}

const std::string& getCurrentScene() { return state().currentScene; }

void reset() { state() = State(); }

}  // namespace ov::ga
