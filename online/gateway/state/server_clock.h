#pragma once
// The server clock: the last loaded server time moved on by the game timer,
// and what it measures (the week day, stamina charging, the last post).

namespace plat {
class Runtime;
}

namespace ov {

class PlayerState;

class ServerClock {
public:
    // Seconds per stamina point.
    static constexpr double kChargeSeconds = 300;

    ServerClock(plat::Runtime& runtime, const PlayerState& state) : runtime_(runtime), state_(state) {}

    // Epoch seconds; the device clock before any load.
    double getCurrentTime() const;
    // 1 Sunday .. 7 Saturday, in the device's time zone.
    int getWeekDay() const;
    double getChargeTime() const { return kChargeSeconds; }
    double getStaminaFullTimeLeft() const;
    // The last post to the social network; a day ago when none is known.
    double getLastSnTime() const;

private:
    plat::Runtime& runtime_;
    const PlayerState& state_;
};

}  // namespace ov
