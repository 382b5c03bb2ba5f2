// The result screen's consecutive-battle banner: the run's count, and the
// stop button ending the run so that no replay follows.

#include <gtest/gtest.h>

#include "online/gateway/module_network.h"
#include "screens/result/resultcbattle.h"
#include "tests/screens/result/result_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

TEST_F(ResultTest, TheBannerCountsTheRunAndItsStopButtonEndsIt) {
    auto cbattleBanner = std::make_shared<ResultCBattle>(*context, *net);
    auto result = std::make_shared<Result>(
        *context, *net,
        [this](const std::string& name, const Json& params) {
            entered.push_back({name, params});
        },
        cbattleBanner);
    result->initialize(nullptr);
    rt.stage().insert(result->display_obj());
    net->session().setConsecutiveBattle();
    net->session().decreaseConsecutiveBattle();
    result->run(reply());
    EXPECT_TRUE(shown(*cbattleBanner->group()));
    EXPECT_EQ(cbattleBanner->countText().text(), "(1/60)");
    tap(cbattleBanner->stopButton());
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
    EXPECT_FALSE(cbattleBanner->group()->isVisible());
    seconds(6);
    EXPECT_EQ(sent("getDataInfo"), 0);
    result->removeAll();
}

}  // namespace
}  // namespace ov::test
