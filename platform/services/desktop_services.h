#pragma once
// The desktop's stand-ins for every phone service, made from the settings
// and plugged into the runtime's service slots for as long as this lives.
//
// Settings: "services.development.purchases" (purchases succeed with a
// development receipt), "services.development.social" (social log-in and
// posting answer as a development account), "services.desktop.adCloseMs"
// (how long a desktop "ad" takes to close).

#include "platform/runtime/runtime.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/clipboard.h"
#include "platform/services/game_centre.h"
#include "platform/services/notifications.h"
#include "platform/services/push.h"
#include "platform/services/social_login.h"
#include "platform/services/social_post.h"
#include "platform/services/store.h"
#include "platform/services/system_services.h"

namespace plat {

class DesktopServices {
public:
    explicit DesktopServices(Runtime& runtime);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    DesktopStore store;
    DesktopAds ads;
    DesktopNotifications notifications;
    DesktopPush push;
    DesktopAnalytics analytics;
    DesktopSocialPost socialPost;
    DesktopSocialLogin socialLogin;
    DesktopGameCentre gameCentre;
    DesktopClipboard clipboard;
    DesktopSystem system;

private:
    Runtime& runtime_;
};

// The recording fakes, plugged in the same way; for tests of game code.
class FakeServices {
public:
    explicit FakeServices(Runtime& runtime);
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    FakeStore store;
    FakeAds ads;
    FakeNotifications notifications;
    FakePush push;
    FakeAnalytics analytics;
    FakeSocialPost socialPost;
    FakeSocialLogin socialLogin;
    FakeGameCentre gameCentre;
    FakeClipboard clipboard;
    FakeSystem system;

private:
    Runtime& runtime_;
};

}  // namespace plat
