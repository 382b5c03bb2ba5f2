#pragma once
// What the start-up chain (chooser, status check, packs, loader) asks of the
// rest of the game: a narrow view of the player-state gateway and the
// system's native services. The game hands real ones down; tests hand
// recording fakes (tests/online/startup/startup_fakes.h).

#include <functional>
#include <optional>
#include <string>

#include "platform/app/owner.h"
#include "platform/json/json_util.h"

namespace plat {
class Box;
}

namespace ov {

class GameContext;

// Continuation of a backend wrapper: called only on success and while its
// owner lives, with what the call hands on (the reply record for log-in and
// sign-up, else the result).
using StartupReply = std::function<void(const plat::Json&)>;
using StartupAction = std::function<void()>;

class StartupGateway {
public:
    virtual ~StartupGateway() = default;

    // The main storage box ("ostravine").
    virtual plat::Box& getBox() = 0;
    virtual void saveBox() = 0;

    virtual void setLanguage(int language) = 0;  // also switches the main font
    virtual int getLanguage() const = 0;
    virtual void setServerLocation(int location) = 0;
    virtual int getServerLocation() const = 0;
    // Writes selectServer from the current language and location, and saves.
    virtual void saveLanguageServerSettings() = 0;

    // Points every later backend call at the named server set of the
    // settings; the set's serverName, or nothing when no such set exists.
    virtual std::optional<std::string> useServerSet(const std::string& target) = 0;

    virtual int getClientVersion() const = 0;
    virtual void getServerVersion(const plat::Owner& owner, StartupReply next) = 0;
    // Refreshes the downloaded data tables, without the busy overlay.
    virtual void getDataInfos(const plat::Owner& owner, StartupReply next) = 0;
    // Log-in hands on every reply that reached the server (errors included).
    virtual void loginUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) = 0;
    virtual void createUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) = 0;
    virtual void afterLogin(const plat::Owner& owner, StartupReply next) = 0;

    // The seen mark of a cut-scene: true, or null when not seen.
    virtual plat::Json getIfShowedEvent(int id) = 0;
    virtual void setIfShowedEvent(const plat::Owner& owner, int id, bool seen, StartupAction next) = 0;
    // The rows of a downloaded table ("json_..."); an empty list when absent.
    virtual plat::Json tableRows(const std::string& key) = 0;

    // The installed resource-pack version (box "resource").
    virtual std::optional<double> getResourceVersion() = 0;
    virtual void setResourceVersion(double version) = 0;
    virtual void saveResourceBox() = 0;
};

class StartupSystem {
public:
    virtual ~StartupSystem() = default;
    // A native alert with one button; onPress runs when it is pressed.
    virtual void alert(const std::string& title, const std::string& text, const std::string& button,
                       StartupAction onPress) = 0;
    // Asks the system to end the application.
    virtual void requestExit() = 0;
    virtual void openURL(const std::string& url) = 0;
    // This application's page in the platform's store.
    virtual void openStorePage() = 0;
    // Registers for push notifications; onFailure runs when it fails.
    virtual void registerPush(StartupAction onFailure) = 0;
    // Replaces the global popup and busy overlay with new, live ones.
    virtual void renewPopupAndComm() = 0;
    // Loads a sound-effect set ("village").
    virtual void loadSounds(const std::string& context) = 0;
    // One line of the --record file ("startup", "http", ...).
    virtual void record(const std::string& kind, const std::string& text) = 0;
};

// What one run's start-up chain reaches, handed to each of its pieces by
// reference: the game context it starts, the two views above and the device
// key. Whoever makes it keeps it alive while any piece of the chain lives.
struct StartupServices {
    GameContext& context;
    StartupGateway& gateway;
    StartupSystem& system;
    std::string deviceKey;
};

}  // namespace ov

namespace ov {
// The device clock in whole epoch seconds (the "?a=" query of the resource server).
double deviceEpochSeconds();
}  // namespace ov
