#pragma once
// bossSoldier: the charging boss and the base of the boss patterns. It walks
// in to x 850, stands, charges left at a drawn speed, bounces back off x 150,
// stands again, walks back to x 800 and starts over. It takes no knock-back:
// every hit flashes it white, and the hit that empties its HP kills it.

#include <optional>
#include <vector>

#include "actors/enemies/shadowsoldier.h"

namespace ov {

class bossSoldier : public ShadowSoldier {
public:
    static constexpr double kInitPos = 850;
    static constexpr double kReturnX = 800;
    static constexpr double kBounceX = 150;
    static constexpr double kWalkInSpeed = 6;
    static constexpr double kStandMs = 3000;
    static constexpr double kBounceVx = 7, kBounceVy = -7;

    using ShadowSoldier::ShadowSoldier;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void show() override;
    void refreshSpeed() override;
    void run() override { run(std::nullopt); }
    // Left at `speed` (6 when none) times the speed multiple.
    void run(std::optional<double> speed);
    void stopStand();
    virtual void waitAndAttack();
    void goAttack();
    void bounce();
    void die() override;
    bool hit(const combatResult& result) override;
    void goneLeft() override {}
    void gotDown() override;
    void goBack();

protected:
    double DELAYTIME = 3000;  // standing after the bounce
    std::vector<double> speeds;  // charge speeds, one drawn per charge

    // The hit without knock-back: white flash, death at 0 HP.
    bool standingHit(const combatResult& result);
};

}  // namespace ov
