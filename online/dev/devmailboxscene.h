#pragma once
// "dev.mailbox": a development scene that opens the mailbox over the village
// stand-in. Logged in, it lists the backend's mails; otherwise (a headless run
// with no backend) it shows a few sample mails, so the screen reads on
// placeholder art either way.

#include <memory>

#include "online/popups/mailbox.h"
#include "online/popups/network_services.h"
#include "online/dev/village_standin.h"
#include "platform/scene/scene.h"

namespace ov {

class DevMailboxScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.mailbox";

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    std::unique_ptr<ServiceGateway> services_;
    std::unique_ptr<VillageStandIn> village_;
    std::unique_ptr<Mailbox> mailbox_;
};

}  // namespace ov
