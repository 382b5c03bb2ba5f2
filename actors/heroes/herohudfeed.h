#pragma once
// HeroHudFeed: what a hero feeds its HUD. It keeps the levels the panel shows,
// does the HP, MP and hyper-point arithmetic and reports each new amount as an
// "hp", "mp" or "hyperPoint" event, typed to the listeners added here (they stay
// for the hero's life, through a rebuild for another dress) and as a record on
// the hero's display group to whoever listens there.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/listeners.h"

namespace ov {

class PlayerCharacter;

class HeroHudFeed {
public:
    struct HudEvent {
        std::string_view name;  // "hp", "mp" or "hyperPoint"
        double amount;
    };
    using HudListener = std::function<void(const HudEvent&)>;

    explicit HeroHudFeed(PlayerCharacter& hero) : hero_(hero) {}

    void addListener(std::string eventName, HudListener listener);

    // Up to the maximum, rounded to a whole point.
    void increaseHp(double amount);
    // Down to 0, where the hero dies.
    void decreaseHp(double amount);
    void increaseMp(double amount);
    // False (and nothing changes) when the MP is short.
    bool decreaseMp(double amount);
    // The final stats' hyper-charge bonus raises each gain.
    void increaseHyperPoint(double amount);
    // Nothing sets the maximum ("full").
    void setHp(std::optional<double> value);
    void setMp(std::optional<double> value);
    void setHyperPoint(std::optional<double> value);

    double hyperPoint() const { return hyperPoint_; }
    // The points of one hyper charge; the gauge holds three.
    double hyperFullCharge() const { return hyperFullCharge_; }
    double maxHyperPoint() const { return 3 * hyperFullCharge_; }
    // The level the gauge allows now: whole charges, at most 3.
    int hyperLevelNow() const;
    // One charge, or three at level 3, off the gauge (reported).
    void payHyper(int level);

    // A new gauge of this charge size, empty (the hero's construction).
    void resetGauge(double fullCharge);
    // Empties the gauge without a report (arming for a stage).
    void emptyGauge() { hyperPoint_ = 0; }
    // The final stats' bonus in percent; nothing for none.
    void setChargeBonus(std::optional<double> percent) { chargeBonus_ = percent; }
    std::optional<double> chargeBonus() const { return chargeBonus_; }
    // Fills the gauge without a report (a test's or a benchmark's set-up).
    void presetHyperPoint(double points) { hyperPoint_ = points; }

    // The hero's level and its accumulated level, from the final stats (the status panel shows both).
    int level() const { return level_; }
    int acc_level() const { return acc_level_; }
    void setLevels(int level, int accLevel) { level_ = level, acc_level_ = accLevel; }

private:
    void report(const char* eventName, double amount);

    PlayerCharacter& hero_;
    double hyperPoint_ = 0;
    double hyperFullCharge_ = 30;
    std::optional<double> chargeBonus_;
    int level_ = 1;
    int acc_level_ = 1;
    plat::ListenerList<HudListener> listeners_;
};

}  // namespace ov
