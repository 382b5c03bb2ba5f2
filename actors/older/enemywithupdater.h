#pragma once
// EnemyWithUpdater: the older enemy base that rides the position updater. It
// adds nothing to EnemyCharacter but the older base it was built on; the
// older statue stands on it.

#include "actors/older/olderenemybase.h"

namespace ov {

class EnemyWithUpdater : public EnemyCharacter {
public:
    EnemyWithUpdater(ActorServices& services, EnemyServices& enemy, OlderEnemyBase& older)
        : EnemyCharacter(services, enemy),
          older_(older) {}

    OlderEnemyBase& olderBase() const { return older_; }

private:
    OlderEnemyBase& older_;
};

}  // namespace ov
