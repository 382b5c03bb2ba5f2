// "scene.resultscene.resultscene" in a scene manager: the reply straight from
// the battle or wrapped by the cut-scene, no reply at all, the back key, and
// leaving by the town button a second into a run with no stage start after.

#include <gtest/gtest.h>

#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "platform/scene/scene_manager.h"
#include "screens/result/resultscene.h"
#include "tests/screens/result/result_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

class ResultSceneTest : public ResultTest {
protected:
    // Navigation from the result screen is routed back into the scene manager, so the tests see
    // real scene changes. The destinations are plain empty scenes, registered so that those
    // changes have something to land on.
    ResultSceneTest() {
        plat::SceneManager& scenes = rt.scenes();
        scenes.registerScene(ResultScene::kName, [this] {
            return std::make_unique<ResultScene>(
                *context, *net, ShopWindows{},
                [this](const std::string& name, const Json& params) { rt.scenes().gotoScene(name, params); }, banner);
        });
        for (const char* name : {Result::kVillageScene, "scene.playscene.playscene", "scene.loadingscene"})
            scenes.registerScene(name, [] { return std::make_unique<plat::Scene>(); });
    }
    // The cast result is dereferenced unchecked, so call this only while the result scene exists:
    // after a gotoScene to it and before removeScene.
    ResultScene& scene() { return *dynamic_cast<ResultScene*>(rt.scenes().find(ResultScene::kName)); }
};

TEST_F(ResultSceneTest, TheReplyComesStraightOrWrappedByTheCutScene) {
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped);
        rt.scenes().gotoScene("scene.playscene.playscene");
        // The wrapped pass nests the reply under "params", the straight pass hands it over bare;
        // the same checks follow for both, so the scene has to unwrap the first.
        const Json params = wrapped ? Json{{"params", reply({{"earnedGold", 60}})}} : reply({{"earnedGold", 60}});
        rt.scenes().gotoScene(ResultScene::kName, params);
        EXPECT_EQ(rt.scenes().find("scene.playscene.playscene"), nullptr);
        EXPECT_EQ(scene().result().stageID(), 101);
        answerGetUser();
        seconds(1);
        EXPECT_EQ(scene().result().widgets().goldText()->text(), "60");
        EXPECT_TRUE(scene().result().widgets().particle().running());
        // Leaving hides the scene without destroying it, which is why scene() can still be asked
        // about its particles. The removal below makes the next pass build a new scene.
        rt.scenes().gotoScene(Result::kVillageScene);
        EXPECT_FALSE(scene().result().widgets().particle().running());
        rt.scenes().removeScene(ResultScene::kName);
    }
}

TEST_F(ResultSceneTest, WithoutAReplyTheScreenShowsAsBuilt) {
    rt.scenes().gotoScene(ResultScene::kName);
    EXPECT_TRUE(scene().result().stageID().is_null());
    EXPECT_EQ(requests(), 0u);
}

TEST_F(ResultSceneTest, TheBackKeyGoesToTownAndIsGivenBackOnLeaving) {
    bool before = false;
    // Pushed before the scene takes the back key, this handler is what must be on top again once
    // the scene has let go.
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&before] { before = true; }));
    rt.scenes().gotoScene(ResultScene::kName, reply());
    answerGetUser();
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(rt.scenes().currentName(), Result::kVillageScene);
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_TRUE(before);
}

TEST_F(ResultSceneTest, LeavingByTheTownButtonASecondIntoARunStartsNoStageAfterwards) {
    net->session().setConsecutiveBattle();
    // A run starts at 60, so twenty decreases leave the 40 expected at the end.
    for (int i = 0; i < 20; ++i) net->session().decreaseConsecutiveBattle();
    rt.scenes().gotoScene(ResultScene::kName, reply());
    answerGetUser();
    seconds(1);
    tap(*scene().result().widgets().townButton());
    ASSERT_EQ(rt.scenes().currentName(), Result::kVillageScene);
    // Ten seconds are 600 frames, time enough for a replay left scheduled by the screen to show up
    // as a request.
    seconds(10);
    EXPECT_EQ(sent("getDataInfo"), 0);
    EXPECT_EQ(sent("startGame"), 0);
    EXPECT_NE(rt.scenes().currentName(), "scene.loadingscene");
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 40) << "the town button keeps the run";
}

}  // namespace
}  // namespace ov::test
