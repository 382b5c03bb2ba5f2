/*
 * Starts the runtime's analytics service and reports screen paths to it, remembering the last two.
 * startRecord() builds a live record that init() can take; enterScene() then keeps the history up
 * to date even without a service.
 */
#include "core/services/ga.h"

#include "platform/runtime/runtime.h"
#include "platform/services/analytics.h"

namespace ov {

plat::Json Ga::startRecord() const {
    const plat::Settings& settings = runtime_.settings();
    return {
        {"isLive", true},
        {"testTrackingID", settings.text("analytics.testTrackingID")},
        {"productionTrackingID", settings.text("analytics.productionTrackingID")},
        {"debug", false},
        {"appID", settings.text("analytics.appID")},
        {"protocolVersion", 1},
    };
}

void Ga::init(const std::optional<plat::Json>& settings) {
    plat::Json record = settings.value_or(plat::Json{
        {"isLive", false},
        {"testTrackingID", ""},
        {"productionTrackingID", ""},
        {"debug", true},
        {"appID", runtime_.settings().text("analytics.appID")},
        {"protocolVersion", 1},
        {"additionalDefaultParams", plat::Json::object()},
        {"sessionParams", plat::Json::object()},
    });
    if (auto* s = runtime_.services().analytics) s->init(record);
}

void Ga::enterScene(const std::string& path) {
    // The copy is needed because both members are overwritten below. After "a", "b", "before", the
    // report is "a", with "a" now current and "b" before it; with no history, "before" reports an
    // empty path.
    std::string reported = path == "before" ? beforeScene_ : path;
    if (auto* a = runtime_.services().analytics) a->screenView(reported);
    beforeScene_ = currentScene_;
    currentScene_ = reported;
}

void Ga::reset() {
    currentScene_.clear();
    beforeScene_.clear();
}

}  // namespace ov
