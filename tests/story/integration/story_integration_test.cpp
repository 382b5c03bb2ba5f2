// A sample cut-scene that starts a stage, against the local backend: the seen
// mark reaches the backend first, then startGame, and the stage is entered
// through the loading scene with the reply's drops and script.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "online/gateway/module_network.h"
#include "platform/net/curl_http_client.h"
#include "story/cutscene/storygateway_network.h"
#include "tests/online/integration/devserver_session.h"
#include "tests/online/integration/devserver_settings.h"
#include "tests/online/recording_ui.h"
#include "tests/story/cutscene_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

// Plays a cut-scene over a real HTTP client and judges it by two records: the scene trace, which
// tells which scene was entered and with what parameters, and the recorder's file, whose backend
// lines keep the order of the calls. The event scene is registered with services built on the real
// gateway, so what the cut-scene does ends up at the backend. Replies need running frames, so the
// test waits through runUntil() and await().
class StoryIntegrationTest : public StoryTest {
protected:
    StoryIntegrationTest() {
        runtime.setHttp(&http);
        net = std::make_unique<ModuleNetwork>(runtime, ui);
        // A constructor cannot use ASSERT, which returns a value-less result, so a missing set is
        // recorded as a failure and the check below keeps the empty optional from being read.
        std::optional<ServerSet> set = readServerSet(plat::Settings::load(test::devserverSettingsFile()), "prod");
        EXPECT_TRUE(set.has_value());
        if (set) net->backend().configure(*set);
        net->backend().setServerTarget("prod");
        net->setLanguage(kLanguageEnglish);
        network = std::make_unique<NetworkStoryGateway>(*net);
        const char* source = std::getenv("OV_SOURCE_DIR");
        // Without OV_SOURCE_DIR the assets are looked up from the working directory, which then
        // has to be the source root.
        real =
            std::make_unique<StoryServices>(StoryServices{runtime, *network, HeroTest::services, heroServices, tables,
                                                          std::string(source ? source : ".") + "/assets/story"});
        // The cut-scene plays on the real gateway, as the game does.
        onNetwork.emplace(runtime, *net, globals());
        // The factory runs when the scene is entered, not here, and uses both onNetwork and real,
        // so these must be filled before play().
        runtime.scenes().registerScene(kEventSceneName,
                                       [this] { return std::make_unique<EventScene>(*onNetwork, *real); });
        recordPath = runtime.root() + "/record.txt";
        runtime.recorder().open(recordPath);
    }
    ~StoryIntegrationTest() override {
        // The cut-scene refers to members of this fixture, so it is left before they are
        // destroyed; the frame lets the scene change happen. The client is detached last, as the
        // runtime belongs to the base class and outlives it.
        runtime.scenes().gotoScene("dev.named");
        runtime.app().advanceFrames(1);
        runtime.setHttp(nullptr);
    }

    void runUntil(const std::function<bool()>& done) { test::runFramesUntil(runtime.app(), http, ui, done); }
    Json await(const std::function<void(Continuation)>& start) {
        return test::awaitReply(runtime.app(), http, ui, start);
    }
    // Reads the whole file anew on each call. To see only later calls, a test notes the size
    // beforehand and cuts that many entries off the front.
    std::vector<std::string> backendCalls() {
        std::ifstream file(recordPath);
        std::vector<std::string> calls;
        for (std::string line; std::getline(file, line);) {
            if (line.find("backend") != std::string::npos) calls.push_back(line);
        }
        return calls;
    }

    plat::CurlHttpClient http{runtime.app()};
    test::RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
    // Who the tests' calls are made for.
    plat::LifeToken owner;
    std::unique_ptr<NetworkStoryGateway> network;
    std::unique_ptr<StoryServices> real;
    std::optional<GameContext> onNetwork;
    std::string recordPath;
};

TEST_F(StoryIntegrationTest, AStageCutSceneMarksThenStartsTheStageThroughTheLoadingScene) {
    test::newDevicePlayer(*net, "story", [this](const std::function<void(Continuation)>& start) { await(start); });
    // Null means that the event was never marked; the same query must give true at the end.
    ASSERT_TRUE(net->player().getIfShowedEvent(4).is_null());
    const std::size_t before = backendCalls().size();

    play("scene_020", 4, kResultSceneName, Json{{"params", Json::object()}});
    // Each round gives the script 500 ms and a tap, then waits until no request is open. The limit
    // of 20 rounds, 10 seconds of play, turns a stuck scene into a failed ASSERT below, not an
    // endless loop.
    for (int i = 0; i < 20 && count("enter") == 0; ++i) {
        runtime.app().advanceMs(500);
        tap();
        runUntil([&] { return http.openCount() == 0; });
    }
    ASSERT_EQ(count("enter"), 1);
    const std::string& entry = trace.back();
    EXPECT_EQ(entry.rfind("enter scene.loadingscene ", 0), 0u) << entry;
    // A trace entry is "enter", the scene name and the parameters as JSON, so cutting the prefix
    // checked above leaves text that can be parsed.
    const Json params = Json::parse(entry.substr(std::string("enter scene.loadingscene ").size()));
    EXPECT_EQ(params["stageID"], 1001);
    EXPECT_EQ(params["nextScene"], "scene.playscene.playscene");
    EXPECT_TRUE(params["stageInfo"].is_array() || params["stageInfo"].is_object()) << params.dump();
    EXPECT_TRUE(params.contains("items"));

    std::vector<std::string> calls = backendCalls();
    // Drops the sign-up's calls, so that calls[0] is the first one the cut-scene made.
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(before));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_NE(calls[0].find("refreshIfShowedEvent"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find("startGame"), std::string::npos) << calls[1];
    EXPECT_EQ(net->player().getIfShowedEvent(4), true);

    // The mark is on the backend: a reload still has it.
    await([&](Continuation done) { net->cloud().getUser(owner, done); });
    EXPECT_EQ(net->player().getIfShowedEvent(4), true);
    EXPECT_EQ(ui.restarts, 0);
}

}  // namespace
}  // namespace ov::testing
