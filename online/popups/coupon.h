#pragma once
// coupon: the collaboration-event popup. Five states, each a set of visible
// groups: "main", "input" (typing a coupon number), "input2" (accepted),
// "receive" (mission rewards, one per stage to clear) and "history" (coupons
// issued, each with a copy button).

#include <memory>
#include <set>
#include <string>

#include "core/ui/uibase.h"
#include "online/popups/popup_parts.h"
#include "online/popups/service_ports.h"
#include "platform/app/life_token.h"
#include "platform/widget/table_view.h"
#include "platform/widget/text_field.h"

namespace plat {
class ClipboardService;
}

namespace ov {

class Coupon : public UIBase {
public:
    // clipboard: null when the phone has none; a copy then does nothing
    // rather than report one.
    Coupon(GameContext& context, ServiceGateway& network, GatewayUi& ui, plat::ClipboardService* clipboard);

    void initialize() override;
    // Always starts on "main" and gives every mission row its status.
    void show() override;
    void refresh();

    // The controls; each sets the state and refreshes.
    void goTo(const std::string& state);
    void back();
    void enter();
    void receiveMission(int index);
    void copyIssued(int index);

    const std::string& state() const { return state_; }
    const plat::Json& missions() const { return missions_; }
    // Issued coupons: {mission, num} records.
    plat::Json& issued() { return issued_; }
    // The coupon-number entry; what the player types there is what enter sends.
    plat::TextField& entry() const { return *entry_; }
    plat::Group& group(const std::string& name) const;
    plat::TableView& receiveTableView() const { return *receiveTableView_; }
    plat::TableView& historyTable() const { return *historyTable_; }
    plat::Button& backButton() const { return *backButton_; }

private:
    void markStatuses();
    void fillMissions();
    void fillHistory();
    void renderMission(plat::TableRow& row);
    void renderIssued(plat::TableRow& row);
    std::shared_ptr<plat::Group> subGroup(plat::Group& parent, const std::string& name);

    ServiceGateway& network_;
    GatewayUi& ui_;
    plat::ClipboardService* clipboard_;
    std::string state_ = "main";
    plat::Json missions_ = plat::Json::array(), stages_ = plat::Json::array(), issued_ = plat::Json::array();
    std::set<int> receivedMissions_;
    std::map<std::string, std::shared_ptr<plat::Group>> groups_;
    std::shared_ptr<plat::TableView> receiveTableView_, historyTable_;
    std::shared_ptr<plat::Button> backButton_;
    std::shared_ptr<plat::TextField> entry_;
    std::string couponNum_;
    plat::LifeToken alive_;
};

}  // namespace ov
