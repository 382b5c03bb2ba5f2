#pragma once
// gamecenter: signs the player into the platform's game centre when the
// application starts and tells them whether it worked.

#include <functional>
#include <string>

#include "platform/app/listeners.h"

namespace plat {
class App;
class GameCentreService;
}  // namespace plat

namespace ov {

class GameCenter {
public:
    using Alert = std::function<void(const std::string& title, const std::string& text, const std::string& button)>;

    GameCenter(plat::App& app, plat::GameCentreService& centre, Alert alert);
    ~GameCenter();
    GameCenter(const GameCenter&) = delete;
    GameCenter& operator=(const GameCenter&) = delete;

    // Arms the sign-in for the application's start event.
    void run();
    bool loggedIntoGC() const { return loggedIntoGC_; }

private:
    plat::App& app_;
    plat::GameCentreService& centre_;
    Alert alert_;
    bool loggedIntoGC_ = false;
    plat::ListenerId listener_ = 0;
};

}  // namespace ov
