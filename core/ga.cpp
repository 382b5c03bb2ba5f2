/*
 * Keeps the name of the current scene and the one before it, and passes scene entries and the
 * start record to an installed service. All functions share the one record behind state().
 * setService has to come before init, because without a start callback the record is dropped and
 * not kept for later.
 */
#include "core/ga.h"

#include "platform/runtime/runtime.h"

namespace ov::ga {

namespace {
struct State {
    std::string currentScene, beforeScene;
    Service service;
};
State& state() {
    static State s;
    return s;
}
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
    // value_or builds its fallback even when settings are given, so a current runtime must exist
    // in both cases.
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
    if (state().service.start) state().service.start(record);
}

void enterScene(const std::string& path) {
    State& s = state();
    // "before" swaps back: after A, then B, it reports A and leaves current A, before B.
    std::string reported = path == "before" ? s.beforeScene : path;
    if (s.service.report) s.service.report(reported);
    s.beforeScene = s.currentScene;
    s.currentScene = reported;
}

const std::string& getCurrentScene() { return state().currentScene; }

void setService(Service service) { state().service = std::move(service); }

void reset() {
    // The service is moved out first, since the next line overwrites the whole record.
    Service keep = std::move(state().service);
    state() = State();
    state().service = std::move(keep);
}

}  // namespace ov::ga
