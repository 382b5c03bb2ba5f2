#include "battle/stage/enemycounter.h"

#include "core/console.h"

namespace ov {

void enemyCounter::initialize() {
    consolePrint("---enemyCounter initialize---");
    enemyCount_ = 0;
    zeroCountFuncSet_ = false;
    zeroCountFunc_ = nullptr;
}

void enemyCounter::subtractEnemyCount() {
    --enemyCount_;
    if (enemyCount_ != 0 || !zeroCountFunc_) return;
    // The callback may spawn again and set a new callback: take it out first.
    zeroCountFuncSet_ = false;
    auto f = std::move(zeroCountFunc_);
    zeroCountFunc_ = nullptr;
    f();
}

void enemyCounter::setZeroCountFunc(std::function<void()> f) {
    if (enemyCount_ == 0) {
        zeroCountFuncSet_ = false;
        zeroCountFunc_ = nullptr;
        f();
        return;
    }
    zeroCountFuncSet_ = true;
    zeroCountFunc_ = std::move(f);
}

}  // namespace ov
