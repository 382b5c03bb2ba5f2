#include "actors/kinds/golddropsoldier.h"

namespace ov {

bool GoldDropSoldier::hit(const combatResult& result) {
    // Only a hit that lands pays: one on a dying or not yet walking soldier gives nothing.
    const bool takes = state_ == EnemyState::run || state_ == EnemyState::hit || state_ == EnemyState::jump ||
                       state_ == EnemyState::stand;
    const bool answer = Toffee::hit(result);
    if (!takes) return answer;
    const int amount = hitGold();
    if (amount > 0) enemyServices().drops.dropItem(*image(), DropKind::gold, amount);
    return answer;
}

int GoldDropSoldier::hitGold() {
    const int drawn = services().random.range(5 * profile().level, 15 * profile().level);
    return (drawn + 5) / 10;
}

}  // namespace ov
