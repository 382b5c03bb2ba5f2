#pragma once
// twittergift: the village popup that gives one free equipment box a day for
// posting a promotional tweet. The tweet button signs in, posts a random row
// of the tweet table with its picture, thanks the player and asks the backend
// for the gift, which the box-opening overlay reveals with the gold skin.

#include <memory>
#include <string>

#include "core/backkeys.h"
#include "core/text/balloon.h"
#include "core/ui/uibase.h"
#include "online/popups/boxopening.h"
#include "online/popups/popup_parts.h"
#include "online/popups/service_ports.h"
#include "platform/app/life_token.h"

namespace plat {
class SocialPostService;
}

namespace ov {

// Whether the gift is offered: the local calendar date of the last gift
// (epoch seconds) differs from that of now.
bool tweetGiftOffered(double lastSnTime, double now);

class TwitterGift : public UIBase {
public:
    // social: null when the phone has none; a sign-in then fails at once, as
    // a refused one does. overlay: makes the box-opening overlay the gift
    // reveals its box in.
    TwitterGift(GameContext& context, ServiceGateway& network, GatewayUi& ui, plat::SocialPostService* social,
                BoxOpeningFactory overlay);
    const char* displayName() const override { return "TwitterGift"; }

    void initialize() override;
    void show() override;
    void onX();
    // Sign-in and post; next runs after the thanks popup's OK.
    void twitter(Action next);
    void randomBox();
    void book();

    plat::Button& twitterButton() const { return *twitterButton_; }
    Balloon& balloon() const { return *balloon_; }
    // Null until the first gift.
    BoxOpening* gachaPopup() const { return gachaPopup_.get(); }

private:
    void post(const Action& next);
    void retry(const Action& next);
    BoxOpening& overlay();
    // The picture's path when the table names a bare file found in the art.
    std::optional<std::string> picturePath(const plat::Json& row) const;

    ServiceGateway& network_;
    GatewayUi& ui_;
    plat::SocialPostService* social_;
    plat::Json tweets_;
    std::shared_ptr<plat::Button> twitterButton_;
    std::shared_ptr<Balloon> balloon_;
    BoxOpeningFactory makeOverlay_;
    std::shared_ptr<BoxOpening> gachaPopup_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

}  // namespace ov
