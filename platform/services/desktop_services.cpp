/*
 * Builds a set of phone services and points the runtime's slots at them, with real settings for
 * the desktop set and none for the fakes. The slots hold plain pointers into the bundle, so the
 * bundle must stay in place while plugged in, and the runtime must outlive it.
 */
#include "platform/services/desktop_services.h"

namespace plat {

namespace {

constexpr double kDefaultAdCloseMs = 500;

// Works for both bundles because their members share the same names. The initializer is
// positional, so its order must follow the fields of Services.
template <typename Bundle>
void plugIn(Runtime& runtime, Bundle& b) {
    runtime.services() = Services{&b.store,      &b.ads,         &b.notifications, &b.push,      &b.analytics,
                                  &b.socialPost, &b.socialLogin, &b.gameCentre,    &b.clipboard, &b.system};
}

}  // namespace

DesktopServices::DesktopServices(Runtime& runtime)
    : store(runtime.app(), runtime.settings().flag("services.development.purchases")),
      ads(runtime.app(), runtime.settings().number("services.desktop.adCloseMs", kDefaultAdCloseMs)),
      socialPost(runtime.app(), runtime.settings().flag("services.development.social"),
                 runtime.device().documentsDirectory() + "/social_post_session.json",
                 {runtime.device().resourceDirectory(), runtime.device().documentsDirectory(),
                  runtime.device().temporaryDirectory()}),
      socialLogin(runtime.app(), runtime.settings().flag("services.development.social"), runtime.device().deviceId()),
      gameCentre(runtime.app()),
      system(runtime.app(), runtime.device()),
      runtime_(runtime) {
    plugIn(runtime_, *this);
}

// Runs before the members are destroyed, so no slot points at a dead service. Slots become null;
// whatever was plugged in earlier is not restored.
DesktopServices::~DesktopServices() { runtime_.services() = Services{}; }

FakeServices::FakeServices(Runtime& runtime) : runtime_(runtime) { plugIn(runtime_, *this); }

FakeServices::~FakeServices() { runtime_.services() = Services{}; }

}  // namespace plat
