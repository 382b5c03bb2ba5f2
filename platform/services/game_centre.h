#pragma once
// The game-centre sign-in: init reports once whether the player is signed in.
// The desktop has none and reports "not signed in", next frame.

#include <functional>
#include <string>

#include "platform/services/later.h"

namespace plat {

using GameCentreCallback = std::function<void(bool signedIn, const std::string& errorText)>;

class GameCentreService {
public:
    virtual ~GameCentreService() = default;
    virtual void init(GameCentreCallback done) = 0;
};

class DesktopGameCentre : public GameCentreService {
public:
    explicit DesktopGameCentre(App& app) : later_(app) {}
    void init(GameCentreCallback done) override {
        later_.run(0, [done = std::move(done)] {
            if (done) done(false, "There is no game centre on this device.");
        });
    }

private:
    Later later_;
};

class FakeGameCentre : public GameCentreService {
public:
    void init(GameCentreCallback done) override { pending = std::move(done); }
    void answer(bool signedIn, const std::string& errorText = "") {
        if (auto done = std::exchange(pending, nullptr)) done(signedIn, errorText);
    }
    GameCentreCallback pending;
};

}  // namespace plat
