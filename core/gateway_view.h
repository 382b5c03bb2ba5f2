#pragma once
// What the core and the UI kit read of the player-state gateway. The gateway
// itself (module_network) implements this; tests use FakeGateway
// (tests/core/fake_gateway.h). Everything here runs on the game thread.

#include <optional>
#include <string>

namespace plat {
class Box;
}

namespace ov {

inline constexpr int kLanguageKorean = 1;
inline constexpr int kLanguageEnglish = 2;
inline constexpr int kServerAsia = 3;
inline constexpr int kServerGlobal = 4;
inline constexpr int kDefaultHero = 20001;

class GatewayView {
public:
    virtual ~GatewayView() = default;

    // Start-up calls (boot order): initialize once, then the default language
    // and server location until the stored choice is applied.
    virtual void initialize() = 0;
    virtual void setLanguage(int language) = 0;
    virtual void setServerLocation(int location) = 0;

    // 1 Korean, 2 English; 0 before the first setLanguage.
    virtual int getLanguage() const = 0;
    // The main storage box ("ostravine").
    virtual plat::Box& getBox() = 0;

    // True once the player state has been loaded; never false again.
    virtual bool getLoggedIn() const = 0;
    // The current hero's number; kDefaultHero while none is loaded.
    virtual int getCurrentCharacter() const = 0;
    // Player fields; nothing before the player state is loaded.
    virtual std::optional<std::string> getUserId() const = 0;
    virtual std::optional<double> getCash() const = 0;
    virtual std::optional<double> getStamina() const = 0;
    virtual std::optional<double> getGold() const = 0;
    virtual std::optional<double> getEStone() const = 0;
    virtual std::optional<double> getSkillPoint() const = 0;

    // Server time in epoch seconds (the device clock before any load).
    virtual double getCurrentTime() const = 0;
    // Seconds until the fate gauge is full; needs a loaded player state.
    virtual double getStaminaFullTimeLeft() const = 0;
};

}  // namespace ov
