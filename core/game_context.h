#pragma once
// What one run of the game shares, in one object: the runtime it stands on,
// the player-state gateway, the shared record (back key, popup, comm, server
// sets, the status check's answers), the art folder, the main font and the
// run's services (music, sound effects, analytics, ads, notifications and
// the figures' mover).
// The executable builds one where it registers the scenes; scenes receive
// it then, and what they build takes it (or the pieces it needs) by
// reference and relies on it outliving them.

#include <memory>
#include <string>

#include "core/gateway_view.h"
#include "core/globals.h"

namespace plat {
class App;
class Runtime;
}  // namespace plat

namespace ov {

class Ads;
class Ga;
class Notification;
class PositionUpdater;
class Sfx;
class Soundtrack;

class GameContext {
public:
    GameContext(plat::Runtime& runtime, GatewayView& gateway, Globals& state);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    plat::Runtime& runtime() const { return runtime_; }
    // The runtime's loop: timers, tweens, frame listeners, the clock.
    plat::App& app() const;
    GatewayView& gateway() const { return gateway_; }
    Globals& state() const { return state_; }

    // The folder every image and sound is read from: the downloaded art once
    // the start-up named it, the bundled assets before.
    std::string resourceDirectory() const;
    // The main text font.
    const std::string& mainFont() const { return state_.SeoulHangangEB; }

    // The run's services, made with the context and gone with it.
    Soundtrack& soundtrack() const;
    Sfx& sfx() const;
    Ga& ga() const;
    Ads& ads() const;
    Notification& notification() const;
    // The mover of the walking scenes' figures: one per run, so what a
    // scene registers and what its images ask of it meet.
    PositionUpdater& positionUpdater() const;

private:
    struct Services;

    plat::Runtime& runtime_;
    GatewayView& gateway_;
    Globals& state_;
    std::unique_ptr<Services> services_;
};

}  // namespace ov
