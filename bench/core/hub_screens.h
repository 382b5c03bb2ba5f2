#pragma once
// What a hub screen needs to run in a benchmark: the real gateway (the
// player seeded by the screen's own samples) over a fake HTTP client that
// never answers, a UI that shows nothing, and the desktop's fake phone
// services behind the store client.

#include "bench/screens/quiet_gateway_ui.h"
#include "core/game_context.h"
#include "online/gateway/module_network.h"
#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"
#include "platform/services/desktop_services.h"
#include "screens/shop/store.h"
#include "tests/support/shared_record.h"

namespace bench {

struct HubScreens {
    explicit HubScreens(plat::Runtime& runtime);
    ~HubScreens();
    HubScreens(const HubScreens&) = delete;
    HubScreens& operator=(const HubScreens&) = delete;

    // The gateway asks for the runtime's HTTP client when it is made.
    struct PluggedHttp {
        PluggedHttp(plat::Runtime& runtime, plat::HttpClient& http) { runtime.setHttp(&http); }
    };

    plat::Runtime& runtime;
    plat::FakeHttpClient http{runtime.app()};
    PluggedHttp plugged{runtime, http};
    QuietGatewayUi ui;
    ov::ModuleNetwork network{runtime, ui};
    ov::GameContext context{runtime, network, ov::globals()};
    plat::FakeServices phone{runtime};
    ov::StoreClient store{runtime, network, &phone.store, ov::StorePlatform::Android, ""};
};

}  // namespace bench
