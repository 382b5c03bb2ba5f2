#pragma once
// Stand-in for the village menu (generalui) until the village screens exist:
// a plain village backdrop with the left and right button groups and the talk
// button the menu hides while the mailbox is open, the postman's mail-count
// balloon, and the two callbacks the menu gives the mailbox.

#include <functional>
#include <memory>

#include "core/text/balloon.h"
#include "online/popups/service_ports.h"
#include "platform/display/node.h"
#include "platform/display/rect.h"

namespace ov {

class VillageStandIn {
public:
    explicit VillageStandIn(ServiceGateway& network) : network_(network) {}

    // Builds the village into `parent`.
    void initialize(plat::Group& parent);
    // Hides the menu's buttons, as the menu does before opening the mailbox.
    void hideButtons();
    // The mailbox's onClose: shows the buttons again.
    void onClose();
    // The mailbox's dataReset: the mail-count balloon from the gateway's list.
    void dataReset();
    void removeAll();

    Balloon& mailBalloon() const { return *mailBalloon_; }
    bool buttonsShown() const { return left_->isVisible() && right_->isVisible() && talk_->isVisible(); }

private:
    ServiceGateway& network_;
    std::shared_ptr<plat::Rect> left_, right_, talk_;
    std::shared_ptr<Balloon> mailBalloon_;
};

}  // namespace ov
