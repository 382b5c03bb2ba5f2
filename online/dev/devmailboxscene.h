#pragma once
// "dev.mailbox": a development scene that opens the mailbox over a plain
// street with the postman's mail balloon (the village itself is a screen of
// its own, "scene.villagescene.villagescene"). Logged in, it lists the backend's mails; otherwise (a headless run
// with no backend) it shows a few sample mails, so the screen reads on
// placeholder art either way.

#include <memory>

#include "core/text/balloon.h"
#include "online/popups/mailbox.h"
#include "online/popups/network_services.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class ModuleNetwork;

class DevMailboxScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.mailbox";

    DevMailboxScene(GameContext& context, ModuleNetwork& network) : context_(context), network_(network) {}

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    ModuleNetwork& network_;
    std::unique_ptr<ServiceGateway> services_;
    // The mail balloon, as the village's postman shows it.
    void refreshMail();

    std::shared_ptr<Balloon> mailBalloon_;
    std::unique_ptr<Mailbox> mailbox_;
};

}  // namespace ov
