/*
 * On destruction swaps the screen for an empty scene while the gateway still lives, then clears
 * the globals and the HTTP client.
 */
#include "bench/core/hub_screens.h"

#include "core/gateway_view.h"
#include "core/globals.h"
#include "tests/support/shared_record.h"

namespace bench {

namespace {

class EmptyScene : public plat::Scene {};

}  // namespace

HubScreens::HubScreens(plat::Runtime& into) : runtime(into) {}

HubScreens::~HubScreens() {
    // The screen goes before the gateway it reads.
    runtime.scenes().registerScene("bench.empty", [] { return std::make_unique<EmptyScene>(); });
    runtime.scenes().gotoScene("bench.empty");
    runtime.scenes().removeHidden();
    ov::resetGlobals();
    // http is destroyed before the caller's runtime.
    runtime.setHttp(nullptr);
}

}  // namespace bench
