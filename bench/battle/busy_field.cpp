/*
 * Spawns the sturdy enemies of a busy battle at computed places and drops gold at the first
 * thirty.
 */
#include "bench/battle/busy_field.h"

#include "actors/enemies/spawnprotocol.h"
#include "battle/scene/playscenemanager.h"
#include "bench/battle/bench_battle_gateway.h"

namespace bench {

void fillTheField(ov::playsceneManager& manager, int enemies) {
    for (int i = 0; i < enemies; ++i) {
        ov::SpawnOrder order;
        order.enemyNo = BenchBattleGateway::kSturdyEnemy;
        order.groundY = 470 + (i % 3) * 10;
        auto enemy = ov::spawnProtocol(manager.parts().pool(), order);
        if (!enemy) continue;
        // Enemy 31 stands at 260 + 22 + 1 = 283, one pixel beside enemy 1 at 282.
        enemy->image()->setPosition(260 + (i % 30) * 22 + i / 30, std::nullopt);
        if (i < 30) manager.parts().drops().dropItem(*enemy->image(), ov::DropKind::gold, 5);
    }
}

}  // namespace bench
