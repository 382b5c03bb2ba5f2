#pragma once
// enemyCounter: how many enemies are on stage (taken from the pool and not
// yet released), and at most one callback to run when that falls to zero
// (the stage script's "wait").

#include <functional>

#include "battle/contract/battle_ports.h"

namespace ov {

class enemyCounter : public EnemyCounterPort {
public:
    void initialize();
    void removeAll() { enemyCount_ = 0; }
    void addEnemyCount() override { ++enemyCount_; }
    void subtractEnemyCount() override;
    // Runs f at once when nothing is live; otherwise holds it (replacing one held).
    void setZeroCountFunc(std::function<void()> f);
    bool getIfZeroCountFuncSet() const { return zeroCountFuncSet_; }
    int count() const { return enemyCount_; }

private:
    int enemyCount_ = 0;
    bool zeroCountFuncSet_ = false;
    std::function<void()> zeroCountFunc_;
};

}  // namespace ov
