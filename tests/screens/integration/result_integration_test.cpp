// The result screen against the local backend (devserver/): stage 1001 is
// started and ended through the gateway, the screen runs with the backend's
// own endGame reply, shows its gold, experience and items, reloads the
// player, and play again starts the stage once.

#include <gtest/gtest.h>

#include <memory>

#include "core/functions.h"
#include "screens/result/result.h"
#include "tests/screens/integration/screens_integration_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// Base-class construction has already pointed the gateway at the backend when this constructor
// makes the player. The destructor runs before the base one, so the screen is taken down while
// runtime and network still exist, and the alert check there covers the whole test, sign-up
// included.
class ResultIntegrationTest : public ScreensIntegrationTest {
protected:
    ResultIntegrationTest() { newPlayer("result"); }
    ~ResultIntegrationTest() override {
        if (result) result->removeAll();
        EXPECT_FALSE(alerted());
    }
    // Counts log records by name; a record without a name reads as empty and is not counted.
    int calls(const std::string& name) const {
        int n = 0;
        for (const Json& record : ui.logs) n += record.value("name", "") == name ? 1 : 0;
        return n;
    }
    // Runs a fixed number of frames, where settle() stops soon after the last open request has
    // ended. The brief wait before each frame gives the HTTP client a chance to move on, so
    // requests made during an animation are served as well.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            http.waitForActivity(1);
            rt.app().advanceFrames(1);
        }
    }

    std::shared_ptr<Result> result;
    std::vector<std::pair<std::string, Json>> entered;
};

// The stage is started first because the items reported at the end are the itemList of the start
// reply. Both calls go straight through the gateway, without a screen.
TEST_F(ResultIntegrationTest, TheRealReplyFillsTheScreenAndPlayAgainStartsTheStageOnce) {
    Json started;
    await([this, &started](Continuation done) {
        net->cloud().startGame(owner, 1001, [&started, done](const Json& reply) {
            started = reply;
            done(reply);
        });
    });
    // Read between start and end, so that the difference checked later is the stage's reward
    // alone.
    const double goldBefore = net->getGold().value_or(0);
    const Json record = {{"stageId", 1001},   {"earnedGold", 40}, {"earnedExp", 20},  {"gotItems", started["itemList"]},
                         {"handBonus", true}, {"gradeCount", 0},  {"itemExpBonus", 0}};
    Json reply;
    await([this, &record, &reply](Continuation done) {
        net->cloud().endGame(owner, record, [&reply, done](const Json& r) {
            reply = r;
            done(r);
        });
    });
    // Stops here with the whole reply printed if endGame was refused, as every later check reads
    // from it.
    ASSERT_TRUE(reply.contains("earnedGold")) << reply.dump();

    result = std::make_shared<Result>(
        *context, *net, [this](const std::string& name, const Json& params) { entered.emplace_back(name, params); },
        nullptr);
    result->initialize(nullptr);
    rt.stage().insert(result->display_obj());
    result->run(reply);
    settle();
    // The texts are compared only once these frames have passed, since settle() ends with the
    // requests and not with the screen's animation.
    frames(150);
    EXPECT_EQ(result->widgets().goldText()->text(), comma_value(reply["earnedGold"]));
    EXPECT_EQ(result->widgets().charGauge().addNum()->text(), "+" + plat::toText(reply["earnedExp"]));
    EXPECT_EQ(result->widgets().azitGauge().addNum()->text(), "+" + plat::toText(reply["earnedAzitExp"]));
    EXPECT_EQ(result->widgets().bonusText(2)->text(), "20%");
    const std::vector<Json> merged = mergeGotItems(reply["gotItems"]);
    EXPECT_EQ(result->merged().size(), merged.size());
    // Merging may join items but must not lose one: if three items merge into two entries, their
    // counts are 2 and 1 and still add up to 3.
    int items = 0;
    for (const Json& entry : merged) items += entry["count"].get<int>();
    EXPECT_EQ(static_cast<std::size_t>(items), reply["gotItems"].size());
    // There may be more merged entries than slots, so the loop stops at whichever ends first.
    for (std::size_t i = 0; i < merged.size() && i < Result::kSlots; ++i)
        EXPECT_TRUE(result->widgets().slot(static_cast<int>(i)).display_obj()->isVisible()) << i;
    EXPECT_EQ(net->getGold(), goldBefore + plat::numberOr(reply["earnedGold"], 0)) << "the player was reloaded";
    EXPECT_EQ(net->getChar()["exp"], reply["charExp"]);

    // Pressed twice in a row with no frame between, so the second press comes before any reply to
    // the first.
    result->onPlayAgainButton();
    result->onPlayAgainButton();
    runUntil([this] { return !entered.empty(); });
    settle();
    // Leaves time for a second start to show up, if the second press had caused one, before the
    // counts are taken.
    frames(400);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].first, "scene.loadingscene");
    EXPECT_EQ(entered[0].second["stageID"], 1001);
    // One start is the test's own call at the top, the other is play again.
    EXPECT_EQ(calls("startGame"), 2);
    EXPECT_EQ(calls("endGame"), 1);
}

}  // namespace
}  // namespace ov::test
