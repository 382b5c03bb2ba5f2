// Each hero fights stage 1001's script (the backend's sample) by auto attack
// on the virtual clock until the stage clears and the report goes out.

#include <gtest/gtest.h>

#include "tests/battle/scene/battle_fixture.h"

namespace ov::testing {
namespace {

class StageRun : public BattleTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageRun, EveryHeroClearsStage1001) {
    battleGateway.charNo = GetParam();
    data.base["hp"] = 100000;  // the run is about the script, not the balance
    start(1001);
    manager->autoAttack().setAuto(true);
    for (int second = 0; second < 180 && manager->state() == BattleState::init; ++second) ms(1000);
    ASSERT_EQ(manager->state(), BattleState::cleared) << "distance " << manager->parts().timeline().distance();
    EXPECT_TRUE(manager->flow().ifKilledBoss());
    ms(5200);
    ASSERT_EQ(battleGateway.reports.size(), 1u);
    const plat::Json& record = battleGateway.reports[0];
    EXPECT_EQ(record["stageId"], 1001);
    EXPECT_EQ(record["gotItems"], sampleStage(1001)["itemList"]);
    EXPECT_EQ(record["handBonus"], false);
    // Five soldiers and the boss give 5 x 5 + 40 experience.
    EXPECT_EQ(record["earnedExp"], 65);
}

INSTANTIATE_TEST_SUITE_P(Heroes, StageRun, ::testing::Values(20001, 20002, 20003, 20004));

}  // namespace
}  // namespace ov::testing
