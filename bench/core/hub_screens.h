#pragma once
// What a hub screen needs to run in a benchmark: the real gateway (the
// player seeded by the screen's own samples) over a fake HTTP client that
// never answers, a UI that shows nothing, and the desktop's fake phone
// services behind the store client.

#include "online/gateway/gateway_ui.h"
#include "online/gateway/module_network.h"
#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"
#include "platform/services/desktop_services.h"
#include "screens/shop/store.h"

namespace bench {

class QuietUi : public ov::GatewayUi {
public:
    void showBusy() override {}
    void showEquipBusy() override {}
    void hideBusy() override {}
    void alert(const std::string&, const std::string&, const std::string&, ov::Action) override {}
    void restart() override {}
    void log(plat::Json) override {}
    void showPopup(const std::string&, const std::string&, ov::Action) override {}
    void showYesNoPopup(const std::string&, const std::string&, ov::Action, ov::Action) override {}
    void showLackPopup(const std::string&) override {}
    void showResetStagePopup(double, ov::Action, ov::Action) override {}
    void setPopupAssetInfo(ov::CurrencyBar*) override {}
    void setMainFont(const std::string&) override {}
    void setAutoCombat(bool) override {}
    void vibrate() override {}
    void gotoScene(const std::string&) override {}
};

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
    QuietUi ui;
    ov::ModuleNetwork network{runtime, ui};
    plat::FakeServices phone{runtime};
    ov::StoreClient store{runtime, network, &phone.store, ov::StorePlatform::Android, ""};
};

}  // namespace bench
