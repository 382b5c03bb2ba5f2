/*
 * Stands in for the real gateway in tests: the getters hand back public fields that a test sets
 * beforehand, while the start-up calls append to one shared log, so their order can be checked as
 * well as their arguments. The optional fields begin empty, as before a login, and logIn fills
 * them in one go. The box is the exception: it comes from the runtime given at construction.
 */
#pragma once
// A gateway for tests: plain fields for every getter, the main box from the
// test runtime, and a log of the start-up calls.

#include <functional>
#include <string>
#include <vector>

#include "core/gateway_view.h"
#include "platform/runtime/runtime.h"

namespace ov::testing {

class FakeGateway : public GatewayView {
public:
    // Keeps just a reference, so declare the runtime before the fake and let it outlive it.
    explicit FakeGateway(plat::Runtime& runtime) : runtime_(runtime) {}

    void initialize() override {
        calls.push_back("initialize");
        // The hook runs after the entry is logged, so calls it makes back into the fake land
        // behind "initialize".
        if (onInitialize) onInitialize();
    }
    void setLanguage(int l) override {
        language = l;
        calls.push_back("setLanguage " + std::to_string(l));
    }
    void setServerLocation(int s) override {
        serverLocation = s;
        calls.push_back("setServerLocation " + std::to_string(s));
    }
    int getLanguage() const override { return language; }
    plat::Box& getBox() override { return runtime_.boxes().box("ostravine"); }
    bool getLoggedIn() const override { return loggedIn; }
    int getCurrentCharacter() const override { return hero; }
    std::optional<std::string> getUserId() const override { return userId; }
    std::optional<double> getCash() const override { return cash; }
    std::optional<double> getStamina() const override { return stamina; }
    std::optional<double> getGold() const override { return gold; }
    std::optional<double> getEStone() const override { return eStone; }
    std::optional<double> getSkillPoint() const override { return skillPoint; }
    double getCurrentTime() const override { return currentTime; }
    double getStaminaFullTimeLeft() const override { return staminaFullTimeLeft; }

    // Fills the player fields as a loaded player state would.
    void logIn() {
        loggedIn = true;
        userId = "u1";
        cash = 120;
        stamina = 30;
        gold = 5000;
        eStone = 7;
        skillPoint = 3;
    }

    int language = kLanguageKorean;
    int serverLocation = 0;
    bool loggedIn = false;
    int hero = kDefaultHero;
    std::optional<std::string> userId;
    std::optional<double> cash, stamina, gold, eStone, skillPoint;
    double currentTime = 0;
    double staminaFullTimeLeft = 0;
    std::vector<std::string> calls;
    std::function<void()> onInitialize;

private:
    plat::Runtime& runtime_;
};

}  // namespace ov::testing
