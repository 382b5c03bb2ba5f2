#pragma once
// "fireball": a warning picture blinks for 2060 ms, then the fireball flies
// left along its line. Hits never hurt it and conditions never hold it; only
// an attack that deletes fireballs destroys it. Its touch hurts the hero.

#include <array>

#include "actors/enemies/toffee.h"

namespace ov {

class Fireball : public Toffee {
public:
    static constexpr double kWarningDeleteTime = 2060;
    static constexpr double kWarningX = 800, kWarningY = 300;
    static constexpr const char* kWarningSound = "Warning_Sound.wav";
    static constexpr const char* kFlightSound = "Fireball.wav";
    // The warning's switches as fractions of the warning time: on at the odd
    // steps, off at the even ones. They add up to more than 1, so the last
    // switch comes after the launch.
    static constexpr std::array<double, 24> kWarningSteps = {
        0.097087379, 0.072815534, 0.097087379, 0.072815534, 0.072815534, 0.072815534, 0.048543689, 0.048543689,
        0.048543689, 0.038834951, 0.038834951, 0.033980583, 0.033980583, 0.029126214, 0.029126214, 0.024271845,
        0.024271845, 0.019417476, 0.019417476, 0.019417476, 0.019417476, 0.019417476, 0.019417476, 0.019417476};

    using Toffee::Toffee;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setCondition(const conditionRecord&) override {}
    void setInit(std::optional<double> line) override;
    void baseAttack() override;
    bool hit(const combatResult& result) override;
    void dispose() override;

    const std::shared_ptr<plat::Sprite>& warning() const { return warning_; }

protected:
    void destroy() { die(); }

    // The pictures drawn from the enemy's own sheet.
    std::shared_ptr<playscenebase> others_;

private:
    void showWarning();

    std::shared_ptr<plat::Sprite> warning_;
    double warningDeleteTime_ = kWarningDeleteTime;
};

}  // namespace ov
