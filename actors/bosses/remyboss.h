#pragma once
// RemyBoss: walks in to x 850 and stands there shaking for 4300 ms (one
// fireball summoned at 2000 ms), raises dust for 1000 ms, dashes left for
// 6000 ms (crossing the screen again from x 1200 whenever it leaves it on
// the left), then returns to x 850 and starts over. Walking in and dashing
// it takes knock-back; standing and returning it only flashes white.

#include <optional>
#include <string_view>

#include "actors/bosses/bosseffect.h"
#include "actors/bosses/shakeloop.h"
#include "actors/enemies/toffee.h"

namespace ov {

// Where the remy boss is in its round: armed, standing, charging, coming back.
enum class RemyBossState { init, stand, attack, toOrigin };
// The name the game's design gives a state (traces and messages).
std::string_view stateName(RemyBossState state);

class RemyBoss : public Toffee {
public:
    static constexpr double kInitPos = 850;
    static constexpr double kShakeEveryMs = 2000;
    static constexpr double kShakeMs = 500;
    static constexpr double kFireballMs = 2000;
    static constexpr double kRunMs = 4300;
    static constexpr double kDustMs = 1000;
    static constexpr double kDashMs = 6000;
    static constexpr double kFireballGround = 450;
    static constexpr double kWrapX = 1200;
    static constexpr const char* kTweenTag = "remy";

    RemyBoss(ActorServices& services, EnemyServices& enemy);

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void baseAttack() override;
    void show() override;
    void stand();
    void waitAndAttack();
    void shrink();
    void stopShrink(plat::Point at);
    void summonFireBall();
    void goAttack();
    void goneLeft() override;
    void toOrigin();
    void run() override { run(std::nullopt); }
    // With a speed, moveSpeed becomes it (negative runs right); without, its absolute value.
    void run(std::optional<double> speed);
    bool hit(const combatResult& result) override;
    void die() override;
    void dispose() override;

    RemyBossState remyState() const { return remyState_; }
    const BossEffect& dust() const { return dust_; }
    const ShakeLoop& shake() const { return shake_; }

private:
    void armReturnTrigger();

    RemyBossState remyState_ = RemyBossState::init;
    double INITPOS = kInitPos;
    bool triggered_ = false;
    int summonEnemy_ = 0;
    BossEffect dust_;
    ShakeLoop shake_;
    plat::TweenHandle settle_;
};

}  // namespace ov
