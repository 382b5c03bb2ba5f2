/*
 * Waits for the application's start event, asks the game centre to sign in, then stores the answer
 * and reports it through the alert.
 */
#include "online/popups/gamecenter.h"

#include "platform/app/app.h"
#include "platform/services/game_centre.h"

namespace ov {

GameCenter::GameCenter(plat::App& app, plat::GameCentreService& centre, Alert alert)
    : app_(app),
      centre_(centre),
      alert_(std::move(alert)) {}

GameCenter::~GameCenter() {
    if (listener_) app_.removeSystemListener(listener_);
}

void GameCenter::run() {
    // A non-zero id means the listener is already registered, so a second run adds no duplicate;
    // the destructor uses the same id to remove it.
    if (listener_) return;
    listener_ = app_.addSystemListener([this](const plat::SystemEvent& event) {
        if (event.type != plat::SystemEventType::ApplicationStart) return;
        centre_.init([this](bool signedIn, const std::string&) {
            loggedIntoGC_ = signedIn;
            if (signedIn) alert_("Success!", "User has logged into Game Center", "OK");
            else alert_("Fail", "User is not logged into Game Center", "OK");
        });
    });
}

}  // namespace ov
