/*
 * Checks, on a simulated clock, how the loading scene preloads and hands over to the next scene,
 * how the first scene clears what was shown before it, and where the pieces of the front mask lie.
 * The fixture registers the real LoadingScene and InitScene beside Probe factories for the scenes
 * around them. Probes and their factories write into the fixture's log, so a test calls gotoScene,
 * advances the clock and reads back what was built, created, shown or destroyed, in order.
 */
#include "core/ui/frontmask.h"
#include "core/ui/initscene.h"
#include "core/ui/loadingscene.h"
#include "platform/app/random.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

using plat::Json;

// A scene that remembers how it was created and shown.
struct Probe : plat::Scene {
    explicit Probe(std::vector<std::string>& into) : log(into) {}
    void create(const Json& p) override { log.push_back("create " + p.dump()); }
    void show(plat::ScenePhase phase, const Json& p) override {
        // Only the Did phase is logged, so the other phases of a transition add no entry.
        if (phase == plat::ScenePhase::Did) log.push_back("show " + p.dump());
    }
    void destroy() override { log.push_back("destroy"); }
    // Borrowed from the fixture, so the entries stay readable after the scene is destroyed.
    std::vector<std::string>& log;
};

class ScenesTest : public testing::UiTest {
protected:
    ScenesTest() {
        // The base fixture writes only the sheets that descriptors name; these pictures must exist
        // before a loading scene is created.
        writeArt("images/etcs/bg_ipad.png");
        for (const auto& name : LoadingScene::tipNames()) writeArt("images/ui/loading/" + name + ".png");
        auto& scenes = runtime.scenes();
        scenes.registerScene(LoadingScene::kName, [this] { return std::make_unique<LoadingScene>(context); });
        scenes.registerScene(InitScene::kName, [] { return std::make_unique<InitScene>(); });
        for (const char* name : {"scene.playscene.playscene", "scene.extra", "scene.other"}) {
            // name is captured by value because the factory runs after the loop has ended.
            scenes.registerScene(name, [this, name] {
                log.push_back(std::string("new ") + name);
                return std::make_unique<Probe>(log);
            });
        }
    }
    std::vector<std::string> log;
};

TEST_F(ScenesTest, TheLoadingSceneHandsTheSameRecordOnAfter700ms) {
    Json params = {{"nextScene", "scene.playscene.playscene"},
                   {"loadScenes", {"scene.extra"}},
                   {"stageID", 1101},
                   {"items", Json::array({1, 2})},
                   {"stageInfo", {{"map", "forest"}}}};
    runtime.scenes().gotoScene(LoadingScene::kName, params);
    // The dump covers all of params, nextScene and loadScenes included, so the probe must receive
    // the record with nothing stripped.
    const std::string record = params.dump();
    // Frames of 1/60 s: 12 frames are 200 ms, 42 are 700 ms.
    runtime.app().advanceFrames(11);
    EXPECT_TRUE(log.empty());
    runtime.app().advanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"new scene.playscene.playscene", "create " + record, "new scene.extra",
                                             "create {}"}));
    // 12 + 29 = 41 frames, about 683 ms: one frame short of the switch.
    runtime.app().advanceFrames(29);
    EXPECT_EQ(runtime.scenes().currentName(), LoadingScene::kName);
    runtime.app().advanceFrames(1);
    EXPECT_EQ(runtime.scenes().currentName(), "scene.playscene.playscene");
    EXPECT_EQ(log.back(), "show " + record);
    EXPECT_EQ(runtime.scenes().previousName(), LoadingScene::kName);
}

TEST_F(ScenesTest, WithoutLoadScenesOnlyTheNextSceneIsPreloaded) {
    runtime.scenes().gotoScene(LoadingScene::kName, {{"nextScene", "scene.other"}, {"loadScenes", Json::array()}});
    runtime.app().advanceMs(1000);
    EXPECT_EQ(log.front(), "new scene.other");
    // rfind with position 0 tests for a prefix, so this counts factory calls and not "create" or
    // "show" entries.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("new ", 0) == 0; }), 1);
}

TEST_F(ScenesTest, TheTipIsDrawnAtRandomOncePerCreation) {
    auto scripted = std::make_unique<plat::ScriptedRandom>();
    // The scripted draw has to be installed before gotoScene, since the tip is picked while the
    // scene is created.
    scripted->push(26);
    runtime.setRandom(std::move(scripted));
    runtime.scenes().gotoScene(LoadingScene::kName, {{"nextScene", "scene.other"}});
    auto* scene = dynamic_cast<LoadingScene*>(runtime.scenes().find(LoadingScene::kName));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->tipName(), "29_orv20material");
    // The front mask stands in front of the picture.
    EXPECT_EQ(scene->view().numChildren(), 2);
}

TEST_F(ScenesTest, TheFirstSceneDestroysTheOneShownBefore) {
    runtime.scenes().gotoScene("scene.other");
    runtime.scenes().gotoScene(InitScene::kName);
    EXPECT_EQ(log.back(), "destroy");
    EXPECT_EQ(runtime.scenes().find("scene.other"), nullptr);
}

TEST_F(ScenesTest, TheFrontMaskFramesTheContentArea) {
    FrontMask mask;
    mask.initialize();
    auto& root = *mask.display_obj();
    ASSERT_EQ(root.numChildren(), 4);
    // The children are read in the order left, right, top, bottom; together they leave 960 x 640
    // open.
    plat::Bounds left = root.child(0)->contentBounds(), right = root.child(1)->contentBounds();
    EXPECT_DOUBLE_EQ(left.xMin, -89);
    EXPECT_DOUBLE_EQ(left.xMax, 0);
    EXPECT_DOUBLE_EQ(left.yMin, 0);
    EXPECT_DOUBLE_EQ(left.yMax, 720);
    EXPECT_DOUBLE_EQ(right.xMin, 960);
    EXPECT_DOUBLE_EQ(right.xMax, 1049);
    EXPECT_DOUBLE_EQ(right.yMax, 720);
    plat::Bounds top = root.child(2)->contentBounds(), bottom = root.child(3)->contentBounds();
    EXPECT_DOUBLE_EQ(top.yMax, 0);
    EXPECT_DOUBLE_EQ(top.yMin, -85);
    EXPECT_DOUBLE_EQ(bottom.yMin, 640);
    EXPECT_THROW(mask.newImage("bg_phone_3"), plat::ScriptError);
    // root does not share ownership of the group, so nothing reads it after this call.
    mask.removeAll();
    EXPECT_EQ(mask.display_obj(), nullptr);
}

}  // namespace
}  // namespace ov
