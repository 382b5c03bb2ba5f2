#pragma once
// class.treeghost (label "ghost"): an older toffee-like enemy that rises
// from the ground at a random place when it starts, unhittable while it
// rises, and dies at once instead when the older battle state is already
// cleared. It flashes white when hit. The shared objects it expects (the
// white flash, the older battle state) are the interface below.

#include "actors/enemies/toffee.h"

namespace ov {

class OlderGhostWorld {
public:
    virtual ~OlderGhostWorld() = default;
    // The older battle state's state ("run", "cleared").
    virtual std::string battleState() const = 0;
    virtual void whiteFlash(EnemyCharacter& enemy) = 0;
};

class TreeGhost : public Toffee {
public:
    static constexpr const char* kLabel = "ghost";
    static constexpr const char* kSkin = "treeghost_normal";
    static constexpr double kRegenMs = 1200;
    static constexpr double kTimeAfterDie = 500;
    static constexpr int kMinX = 400, kMaxX = 850;

    TreeGhost(ActorServices& services, EnemyServices& enemy, OlderGhostWorld& world);

    // The class's own skin entry, in the enemy skin table's form.
    static const plat::Json& skinEntry();

    void baseAttack() override;
    void regen();
    bool hit(const combatResult& result) override;

private:
    OlderGhostWorld& world_;
};

}  // namespace ov
