/*
 * Builds the run's services in one hidden struct and hands them out by reference, so users of the
 * header need only forward declarations.
 */
#include "core/game_context.h"

#include "core/services/ads.h"
#include "core/services/ga.h"
#include "core/services/notification.h"
#include "core/scenery/positionupdater.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "platform/runtime/runtime.h"

namespace ov {

struct GameContext::Services {
    Services(plat::Runtime& runtime, GatewayView& gateway, const std::function<std::string()>& artFolder)
        : soundtrack(runtime, artFolder),
          sfx(runtime, artFolder),
          ga(runtime),
          ads(runtime),
          notification(runtime, gateway),
          positionUpdater(runtime.app()) {}

    // Built in this order and destroyed in reverse, so positionUpdater goes first.
    Soundtrack soundtrack;
    Sfx sfx;
    Ga ga;
    Ads ads;
    Notification notification;
    PositionUpdater positionUpdater;
};

// The callback captures this, which stays valid because the context cannot be copied or moved.
// services_ is declared last, so runtime_ and state_ are already bound if a service asks for the
// folder while being built.
GameContext::GameContext(plat::Runtime& runtime, GatewayView& gateway, Globals& state)
    : runtime_(runtime),
      gateway_(gateway),
      state_(state),
      services_(std::make_unique<Services>(runtime, gateway, [this] { return resourceDirectory(); })) {}

// Defaulted here because unique_ptr can only delete Services where its type is complete.
GameContext::~GameContext() = default;

plat::App& GameContext::app() const { return runtime_.app(); }

std::string GameContext::resourceDirectory() const {
    // Read afresh on every call, so a folder named later takes effect without rebuilding the
    // services.
    return state_.resourceDirectory.empty() ? runtime_.device().resourceDirectory() : state_.resourceDirectory;
}

Soundtrack& GameContext::soundtrack() const { return services_->soundtrack; }
Sfx& GameContext::sfx() const { return services_->sfx; }
Ga& GameContext::ga() const { return services_->ga; }
Ads& GameContext::ads() const { return services_->ads; }
Notification& GameContext::notification() const { return services_->notification; }
PositionUpdater& GameContext::positionUpdater() const { return services_->positionUpdater; }

}  // namespace ov
