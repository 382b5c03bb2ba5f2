// The skill panel against the local backend (devserver/): a new player with
// no skill points is told so and nothing is sent; after a level-up in battle
// one skill is raised and then every skill is reset, and the panel and the
// player state follow the replies.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "growth/skills/skill.h"
#include "online/gateway/module_network.h"
#include "screens/common/contentlock.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/growth/integration/growth_integration_fixture.h"
#include "tests/online/integration/devserver_session.h"
#include "tests/online/integration/devserver_settings.h"
#include "tests/online/recording_ui.h"

namespace ov::testing {
namespace {

using plat::Json;

class SkillIntegrationTest : public GrowthIntegrationTest {
protected:
    ~SkillIntegrationTest() override { panel.reset(); }

    void press(const plat::DisplayObject& button) {
        const plat::Point at = button.localToContent({0, 0});
        rt.input().touch(plat::TouchPhase::Began, at.x, at.y);
        rt.app().advanceFrames(1);
        rt.input().touch(plat::TouchPhase::Ended, at.x, at.y);
        rt.app().advanceFrames(1);
    }
    double heroNumber(const char* key) { return net->getChar()[key].get<double>(); }
    int level(const char* skill) { return net->getChar()["skills"][skill].get<int>(); }

    std::unique_ptr<ContentLock> contentLock;
    std::unique_ptr<SkillPanel> panel;
};

TEST_F(SkillIntegrationTest, ALevelUpAndAResetFollowTheReplies) {
    test::newDevicePlayer(*net, "skill", [this](const std::function<void(Continuation)>& start) { await(start); });
    ASSERT_EQ(net->getCurrentCharacter(), 20001);

    contentLock = std::make_unique<ContentLock>(*net, rt.app().tweens());
    panel = std::make_unique<SkillPanel>(*net, [this](const std::string& key) { contentLock->setIfBeen(key); });
    panel->initialize(nullptr);
    panel->show();
    panel->refresh(net->getCurrentCharacter());
    SkillBox& box = panel->box(0);
    const std::string skill = box.view().variable;
    ASSERT_FALSE(skill.empty());

    // No skill points yet: the message, and nothing reaches the backend.
    ASSERT_EQ(heroNumber("skill_point"), 0);
    press(*box.plus());
    EXPECT_TRUE(ui.has("popup:|Not enough skill points."));
    EXPECT_EQ(recordedCalls("skillLvUp"), 0);

    // A clear that levels the hero up brings one point.
    await([&](Continuation done) { net->cloud().startGame(owner, 1001, done); });
    await([&](Continuation done) {
        net->cloud().endGame(owner,
                             {{"stageId", 1001},
                              {"earnedGold", 0},
                              {"earnedExp", 65},
                              {"gotItems", Json::array()},
                              {"handBonus", true},
                              {"gradeCount", 0},
                              {"itemExpBonus", 0}},
                             done);
    });
    await([&](Continuation done) { net->cloud().getUser(owner, done); });
    const double points = heroNumber("skill_point");
    ASSERT_GE(points, 1);
    panel->refresh();
    const double gold = net->getGold().value_or(0), price = box.view().needGold;
    ASSERT_EQ(box.upAble(), UpAble::Yes);

    press(*box.plus());
    EXPECT_EQ(recordedCalls("skillLvUp"), 1);
    runUntil([&] { return box.plus()->isEnabled(); });
    EXPECT_EQ(level(skill.c_str()), 2);
    EXPECT_EQ(net->getGold(), gold - price);
    EXPECT_EQ(heroNumber("skill_point"), points - 1);
    EXPECT_EQ(box.levelText()->text(), "Lv.2");
    EXPECT_EQ(panel->skillPointText()->text(), plat::numberToText(points - 1));

    // Reset: asked first, then paid in diamonds; the point comes back.
    const double cash = net->getCash().value_or(0);
    ASSERT_GE(cash, SkillPanel::kResetPrice);
    press(*panel->resetButton());
    ASSERT_TRUE(ui.yesAction);
    ui.pressYes();
    EXPECT_EQ(recordedCalls("skillReset"), 1);
    runUntil([&] { return panel->resetButton()->isEnabled(); });
    EXPECT_EQ(level(skill.c_str()), 1);
    EXPECT_EQ(net->getCash(), cash - SkillPanel::kResetPrice);
    EXPECT_EQ(heroNumber("skill_point"), points);
    EXPECT_EQ(box.levelText()->text(), "Lv.1");
    EXPECT_EQ(ui.restarts, 0);
}

}  // namespace
}  // namespace ov::testing
