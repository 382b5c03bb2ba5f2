#include <gtest/gtest.h>

#include "core/globals.h"
#include "online/startup/beforetitle.h"
#include "core/ui/initscene.h"
#include "online/startup/selectserver.h"
#include "online/startup/startup_art.h"
#include "platform/storage/box.h"
#include "tests/online/startup/startup_fakes.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

class SelectServerTest : public StartupTest {
protected:
    SelectServer& chooser() {
        auto* scene = dynamic_cast<InitScene*>(runtime.scenes().find(InitScene::kName));
        EXPECT_NE(scene, nullptr);
        return dynamic_cast<SelectServerChooser&>(*scene->selectServer()).chooser();
    }
    static void tap(const std::shared_ptr<plat::DisplayObject>& node) { node->deliverTap(plat::TapEvent{}); }
    static void touch(plat::DisplayObject& button, plat::TouchPhase phase) {
        button.deliverTouch({phase, button.x(), button.y(), button.x(), button.y()});
    }
    static void press(plat::DisplayObject& button) {
        touch(button, plat::TouchPhase::Began);
        touch(button, plat::TouchPhase::Ended);
    }
    std::vector<std::string> frames(const std::vector<SelectServer::Choice>& choices) {
        std::vector<std::string> out;
        for (const auto& choice : choices) out.push_back(shownFrame(*choice.bg));
        return out;
    }
    bool serversShown() { return chooser().serverGroup()->isVisible(); }
    bool startShown() { return chooser().startButton()->isVisible(); }
};

TEST_F(SelectServerTest, FirstStartShowsTheColumnsOneAfterAnother) {
    runtime.scenes().gotoScene(InitScene::kName);
    EXPECT_EQ(chooser().status(), "not set");
    EXPECT_FALSE(serversShown());
    EXPECT_FALSE(startShown());
    EXPECT_EQ(frames(chooser().languageButtons()), (std::vector<std::string>{"tap_language_out", "tap_language_out"}));

    tap(chooser().languageButtons()[1].textObj);  // the text counts as the button
    EXPECT_EQ(frames(chooser().languageButtons()),
              (std::vector<std::string>{"tap_language_out", "tap_language_press"}));
    EXPECT_EQ(chooser().languageButtons()[1].textObj->props()["color"], plat::Json::array({0, 65, 118}));
    EXPECT_TRUE(serversShown());
    EXPECT_FALSE(startShown());

    tap(chooser().serverButtons()[0].bg);
    EXPECT_EQ(frames(chooser().serverButtons()), (std::vector<std::string>{"tap_server_press", "tap_server_out"}));
    EXPECT_TRUE(startShown());
    EXPECT_EQ(runtime.scenes().currentName(), InitScene::kName);
}

TEST_F(SelectServerTest, PickingALanguageAgainClearsTheServer) {
    runtime.scenes().gotoScene(InitScene::kName);
    for (int language : {0, 1, 1}) {
        tap(chooser().languageButtons()[static_cast<std::size_t>(language)].bg);
        tap(chooser().serverButtons()[1].bg);
        ASSERT_TRUE(startShown());
        tap(chooser().languageButtons()[static_cast<std::size_t>(language == 0 ? 1 : 0)].bg);
        EXPECT_FALSE(chooser().settings().server.has_value());
        EXPECT_EQ(frames(chooser().serverButtons()), (std::vector<std::string>{"tap_server_out", "tap_server_out"}));
        EXPECT_TRUE(serversShown());
        EXPECT_FALSE(startShown());
    }
}

TEST_F(SelectServerTest, StartStoresTheChoiceAndGoesOn) {
    runtime.scenes().gotoScene(InitScene::kName);
    tap(chooser().languageButtons()[0].bg);
    tap(chooser().serverButtons()[1].bg);
    press(*chooser().startButton());
    press(*chooser().startButton());  // a second press changes nothing
    std::optional<plat::Json> stored = runtime.boxes().box("ostravine").get("selectServer");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, (plat::Json{{"language", 1}, {"server", 4}}));
    EXPECT_EQ(gateway.calls, (std::vector<std::string>{"saveBox", "setLanguage 1", "setServerLocation 4",
                                                       "saveLanguageServerSettings"}));
    EXPECT_EQ(globals().SeoulHangangEB, "SeoulHangangEB");
    EXPECT_EQ(runtime.scenes().currentName(), kBeforeTitleScene);
    EXPECT_EQ(system.events.front(), "registerPush");
}

TEST_F(SelectServerTest, TheStartButtonShowsItsPressedFrameWhileHeld) {
    runtime.scenes().gotoScene(InitScene::kName);
    tap(chooser().languageButtons()[1].bg);
    tap(chooser().serverButtons()[0].bg);
    auto& start = *chooser().startButton();
    ASSERT_EQ(start.numChildren(), 2);  // "btn_laguagestart_out" and "btn_laguagestart_press"
    touch(start, plat::TouchPhase::Began);
    EXPECT_TRUE(start.isPressed());
    EXPECT_FALSE(start.child(0)->isVisible());
    EXPECT_TRUE(start.child(1)->isVisible());
    touch(start, plat::TouchPhase::Ended);
    EXPECT_EQ(runtime.scenes().currentName(), kBeforeTitleScene);
}

TEST_F(SelectServerTest, AStoredChoiceIsAppliedWithoutDrawingAnything) {
    runtime.boxes().box("ostravine").set("selectServer", plat::Json{{"language", 1}, {"server", 3}});
    runtime.scenes().gotoScene(InitScene::kName);
    EXPECT_EQ(gateway.calls, (std::vector<std::string>{"setLanguage 1", "setServerLocation 3"}));
    EXPECT_EQ(runtime.scenes().currentName(), kBeforeTitleScene);
    auto* scene = runtime.scenes().find(InitScene::kName);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->view().numChildren(), 1);
    EXPECT_EQ(chooser().display_obj()->numChildren(), 0);
}

TEST_F(SelectServerTest, TheChooserBuildsFromTheApplicationsArtAndSwitchesBack) {
    runtime.scenes().gotoScene(InitScene::kName);
    EXPECT_EQ(globals().resourceDirectory, runtime.device().documentsDirectory());
}

TEST_F(SelectServerTest, TheFirstSceneClearsTheScenesLeftBehind) {
    runtime.scenes().gotoScene(kTitleScene);
    runtime.boxes().box("ostravine").set("selectServer", plat::Json{{"language", 2}, {"server", 3}});
    runtime.scenes().gotoScene(InitScene::kName);
    EXPECT_EQ(runtime.scenes().find(kTitleScene), nullptr);
}

TEST(SelectServerUnattended, TheDevelopmentChoiceIsPickedAsThePlayerWould) {
    plat::Settings settings(plat::Json{{"development", {{"startChoice", {{"language", 1}, {"server", 4}}}}}});
    plat::TestRuntime runtime(settings);
    FakeStartupGateway gateway(runtime);
    RecordingSystem system;
    FakeGateway view(runtime);
    GameContext context = freshContext(runtime, view);
    StartupServices services{context, gateway, system, kDeviceKey};
    auto chooser = SelectServer::create(services);
    chooser->initialize();
    runtime.scenes().registerScene(kBeforeTitleScene, [] { return std::make_unique<plat::Scene>(); });
    chooser->onShow();
    EXPECT_EQ(runtime.boxes().box("ostravine").get("selectServer"), std::nullopt);
    runtime.app().advanceFrames(2);
    EXPECT_EQ(runtime.boxes().box("ostravine").get("selectServer"), (plat::Json{{"language", 1}, {"server", 4}}));
    EXPECT_EQ(runtime.scenes().currentName(), kBeforeTitleScene);
}

}  // namespace
}  // namespace ov::testing
