// A stage that brings every enemy kind of the sample table, one after the
// other, is fought by auto attack on the virtual clock to its clear: every
// kind ends (killed, left the field, exploded, swept out), so the held
// "wait" lets the boss come and the stage clears.

#include <gtest/gtest.h>

#include "tests/battle/scene/battle_fixture.h"

namespace ov::testing {
namespace {

plat::Json scriptRow(double distance, const std::string& event, int enemyNo, const std::string& value = "") {
    return {{"distance", distance}, {"eventName", event},      {"enemyNo", enemyNo},     {"showPosY", 480},
            {"showRate", 100},      {"gold", enemyNo ? 5 : 0}, {"exp", enemyNo ? 2 : 0}, {"value", value}};
}

TEST_F(BattleTest, AStageOfEveryKindRunsToItsClear) {
    data.base["hp"] = 1000000;
    build(1001);
    plat::Json script = plat::Json::array();
    double distance = 5;
    for (int enemyNo = 50101; enemyNo <= 50117; ++enemyNo, distance += 6) {
        script.push_back(scriptRow(distance, "enemyShow", enemyNo, enemyNo == 50117 ? "wait" : ""));
    }
    script.push_back(scriptRow(distance, "bossWarning", 0));
    script.push_back(scriptRow(distance + 1, "scrollStop", 0));
    script.push_back(scriptRow(distance + 2, "enemyShow", 50003, "boss"));
    manager->setInit(plat::Json::array(), script);
    manager->run();
    manager->autoAttack().setAuto(true);
    for (int second = 0; second < 300 && manager->state() == BattleState::init; ++second) ms(1000);
    std::string stalled;
    for (const auto& [enemyNo, list] : manager->parts().pool().poolTable()) {
        for (const auto& enemy : list) {
            if (!enemy->inUse()) continue;
            const auto at = enemy->image()->getPosition();
            stalled += " " + std::to_string(enemyNo) + " at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                       (enemy->alive() ? " alive" : " dead");
        }
    }
    ASSERT_EQ(manager->state(), BattleState::cleared)
        << "distance " << manager->parts().timeline().distance() << stalled;
    EXPECT_TRUE(manager->flow().ifKilledBoss());
}

}  // namespace
}  // namespace ov::testing
