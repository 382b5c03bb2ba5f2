#pragma once
// ToffeBoss: slides in to x 850 and then acts every 5000 ms: it shakes for
// 2000 ms and summons ten to fifteen minions 200 ms apart, or on every third
// action one missile. It takes no knock-back; a death that comes during a
// pause waits for the resume. At the end of its death it leaves the pool.

#include "actors/bosses/groundshadow.h"
#include "actors/bosses/shakeloop.h"
#include "actors/enemies/enemycharacter.h"

namespace ov {

// The toffee boss's end: alive, its death held by a pause, dead.
enum class ToffeBossState { none, aboutToDie, dead };

class ToffeBoss : public EnemyCharacter {
public:
    static constexpr double kStandX = 850;
    static constexpr double kSlideMs = 1000;
    static constexpr double kWaitMs = 1000;
    static constexpr double kShakeMs = 2000;
    static constexpr double kActionMs = 4000;
    static constexpr double kSpawnEveryMs = 200;
    static constexpr int kMinMinions = 10, kMaxMinions = 15;
    static constexpr int kMinGround = 450, kMaxGround = 510;
    static constexpr const char* kTweenTag = "toffeBoss";

    ToffeBoss(ActorServices& services, EnemyServices& enemy);

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setInit(std::optional<double> line) override;
    void show() override;
    void wait();
    void action();
    void shrink();
    void stopShrink();
    void summon();
    void summonMissile();
    bool hit(const combatResult& result) override;
    void resume() override;
    void die() override;
    void dispose() override;

    ToffeBossState state() const { return state_; }
    const GroundShadow& shadow() const { return shadow_; }
    const ShakeLoop& shake() const { return shake_; }

private:
    void endTweens();

    ToffeBossState state_ = ToffeBossState::none;
    int summonEnemy_ = 0;
    int missieEnemey_ = 0;  // kept as the stored code spells it
    int summonCount_ = 0;
    GroundShadow shadow_;

    ShakeLoop shake_;
    plat::TweenHandle slide_, shadowSlide_;
};

}  // namespace ov
