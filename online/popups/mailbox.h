#pragma once
// mailbox: the village popup listing the mails the backend holds for the
// player, each with a sender portrait, a message, one reward and an optional
// time limit; one mail or all of them are taken through the gateway. A
// postman beside the list blinks at random intervals while the popup lives.

#include <memory>
#include <string>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "online/popups/popup_parts.h"
#include "online/popups/service_ports.h"
#include "platform/app/life_token.h"
#include "platform/widget/table_view.h"

namespace ov {

// The time-left text of a mail at server time `now` (epoch seconds).
std::string mailTimeLeft(const plat::Json& mail, double now, int language);
// The reward icon's frame; empty when the item has none.
std::string mailRewardFrame(int itemNo, const ServiceGateway& network);
// The sender's portrait frame; empty for an unknown sender.
std::string mailSenderFrame(const std::string& sender);

class Mailbox : public UIBase {
public:
    Mailbox(GameContext& context, ServiceGateway& network, GatewayUi& ui);

    void initialize() override;
    // Opens the popup and fetches the mails; both callbacks are required.
    void show(Action onClose, Action dataReset);
    // Shows exactly these mails, one row each, in list order.
    void refresh(const plat::Json& list);
    // Closes (the close button and, while open, the back key).
    void onX();

    void receive(const std::string& objectId);
    void receiveAll();

    const plat::Json& list() const { return list_; }
    plat::TableView& tableView() const { return *tableView_; }
    plat::Sprite& postManAni() const { return *postManAni_; }

private:
    using UIBase::show;
    void renderRow(plat::TableRow& row);
    void blinkEnded();

    ServiceGateway& network_;
    GatewayUi& ui_;
    plat::Json list_ = plat::Json::array();
    std::shared_ptr<plat::TableView> tableView_;
    std::shared_ptr<plat::Sprite> postManAni_;
    Action onClose_, dataReset_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

}  // namespace ov
