#pragma once
// accountcheck: shows the player's backend user id, the key the service
// centre and events ask for, with a button that copies it to the clipboard.

#include <memory>
#include <string>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "online/popups/popup_parts.h"
#include "online/popups/service_ports.h"

namespace plat {
class ClipboardService;
}

namespace ov {

class AccountCheck : public UIBase {
public:
    AccountCheck(GameContext& context, ServiceGateway& network, GatewayUi& ui, plat::ClipboardService& clipboard);

    void initialize() override;
    // Shows the id and points the back key at hide.
    void show() override;
    // Hides and puts the saved back-key handler back.
    void hide() override;
    void copy();

    const std::string& objectId() const { return objectId_; }
    const plat::Text& idText() const { return *idText_; }

private:
    ServiceGateway& network_;
    GatewayUi& ui_;
    plat::ClipboardService& clipboard_;
    std::string objectId_;
    std::shared_ptr<plat::Text> idText_;
    BackKeyScope backKey_;
    bool open_ = false;
};

}  // namespace ov
