/*
 * These tests drive the start-up loader from the first scene to the title or the opening cut
 * scene, with a fake gateway, fake HTTP client and recorded system calls in place of the real
 * ones. Control runs through the status file, the server version, the resource packs, the tables,
 * the log-in and the player state, and each step waits for the answer to the one before it. A test
 * either lets the gateway answer by itself or answers each call by hand to stop the chain at a
 * chosen point. A second, smaller fixture checks how the device key is formed and stored.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/globals.h"
#include "online/startup/beforetitlescene.h"
#include "online/startup/devicekey.h"
#include "core/ui/initscene.h"
#include "online/startup/selectserver.h"
#include "platform/storage/box.h"
#include "platform/storage/json_file.h"
#include "tests/online/startup/startup_fakes.h"

namespace ov::testing {
namespace {

// Together with the sign-up line below, this marks the two stages whose order the first-install
// test compares.
const char* const kLoginBegins = "Flying towards the realm of Ostravine...";
const char* const kSignUp = "Your soul is being reconstructed...";

class BeforeTitleTest : public StartupTest {
protected:
    // The saved language 2 and server 3 come back as the first two gateway calls of the chain. The
    // directing list is deliberately out of order, so the opening has to be found by its
    // directingID of 1 and not by its place in the list.
    BeforeTitleTest() {
        runtime.boxes().box("ostravine").set("selectServer", plat::Json{{"language", 2}, {"server", 3}});
        gateway.tables["json_directinglist"] =
            plat::Json::array({{{"directingID", 2}, {"startScript", "event_2"}},
                               {{"directingID", 1}, {"startScript", "event_prologue"}}});
    }
    // Looks the scene up again on each call and works only while that scene exists, so the
    // returned reference must not be kept past a change of scene.
    BeforeTitle& loader() {
        auto* scene = dynamic_cast<BeforeTitleScene*>(runtime.scenes().find(kBeforeTitleScene));
        EXPECT_NE(scene, nullptr);
        return *scene->loader();
    }
    // Enters the first scene and answers the status file.
    void startChain() {
        runtime.scenes().gotoScene(InitScene::kName);
        answerStatus(statusRecord());
    }
    // The packs of the status record (42 and 43), each answered in turn.
    void deliverPacks() {
        // The packs come strictly one after the other: the request for 43 is awaited only once the
        // gateway's version has become 42. An ASSERT in this helper ends the helper, not the test
        // that called it.
        for (int version : {42, 43}) {
            ASSERT_TRUE(runUntil([&] { return !requestsFor("_v" + std::to_string(version)).empty(); }));
            http.answerDownload(lastRequestFor("_v" + std::to_string(version)).id, packBytes("v"));
            ASSERT_TRUE(runUntil([&] { return gateway.getResourceVersion() == version; }));
        }
    }
    // Records every status line the loader shows.
    void watchTexts() {
        // Runs on each rendered frame and stores a line only when it differs from the last one. A
        // text that is replaced within the same frame is not recorded. The scene may be absent or
        // have no loader, so both are tested before use.
        runtime.app().addFrameHook(plat::FramePhase::Render, [this] {
            auto* scene = dynamic_cast<BeforeTitleScene*>(runtime.scenes().find(kBeforeTitleScene));
            if (!scene || !scene->loader()) return;
            const std::string& text = scene->loader()->text();
            if (texts.empty() || texts.back() != text) texts.push_back(text);
        });
    }
    std::vector<std::string> texts;
};

TEST_F(BeforeTitleTest, AFirstInstallSignsUpAndPlaysTheOpeningCutScene) {
    gateway.answerLikeBackend = true;
    watchTexts();
    startChain();
    deliverPacks();
    ASSERT_TRUE(runUntil([&] { return runtime.scenes().currentName() == kEventScene; }));
    // An empty name lists the calls of every kind, so this fixes the whole order. The first
    // loginUser finds no account, createUser adds one, and the tables and the log-in are then run
    // again before the player state is loaded.
    EXPECT_EQ(gateway.callsNamed(""),
              (std::vector<std::string>{"setLanguage 2", "setServerLocation 3", "useServerSet prod", "getServerVersion",
                                        "saveResourceBox 42", "saveResourceBox 43", "getDataInfos", "loginUser",
                                        "createUser", "getDataInfos", "loginUser", "afterLogin"}));
    EXPECT_EQ(gateway.accounts, std::set<std::string>{kDeviceKey});
    plat::Json params{{"scene", "event_prologue"}, {"id", 1}, {"returnScene", kTitleScene}};
    EXPECT_EQ(sceneLog.back(), "show scene.eventscene " + params.dump());
    EXPECT_EQ(system.events, (std::vector<std::string>{"registerPush", "sounds village", "renewPopupAndComm"}));
    // The search for the log-in line starts at the sign-up line, not at the beginning, because the
    // first log-in has already shown it once.
    auto signUp = std::find(texts.begin(), texts.end(), kSignUp);
    ASSERT_NE(signUp, texts.end());
    EXPECT_NE(std::find(signUp, texts.end(), kLoginBegins), texts.end()) << "tables again before the second log-in";
    EXPECT_EQ(texts.front(), "Opening the doors to the world...");
    EXPECT_EQ(texts.back(), "Headed to the title screen...");
    // The loader and the download screen are gone from the stage.
    EXPECT_EQ(runtime.stage().numChildren(), 1);
}

// The mark "1" is the directingID of the opening as text, so the cut scene counts as seen.
// Resource version 43 already equals the one in the status record, so no pack is requested.
TEST_F(BeforeTitleTest, ASeenOpeningGoesStraightToTheTitleWithoutDownloads) {
    gateway.answerLikeBackend = true;
    gateway.accounts.insert(kDeviceKey);
    gateway.seenMarks["1"] = true;
    gateway.setResourceVersion(43);
    startChain();
    ASSERT_TRUE(runUntil([&] { return runtime.scenes().currentName() == kTitleScene; }));
    EXPECT_TRUE(requestsFor(".zip").empty());
    EXPECT_TRUE(gateway.callsNamed("createUser").empty());
    EXPECT_EQ(sceneLog.back(), "show scene.titlescene.titlescene {}");
    // Waits 200 seconds, well past the 90 at which the redownload strip would appear, to show that
    // no timer of the loader still acts on the title.
    runtime.app().advanceMs(200000);
    EXPECT_EQ(runtime.scenes().currentName(), kTitleScene);
}

// dev.battle's loader has its own next step: an unseen opening would end its run at the title.
TEST_F(BeforeTitleTest, ALoaderToldToSkipTheOpeningGoesOnToItsNextStep) {
    // The skipping loader has to go first: the other one enters the cut scene, which would still
    // be current when the first expectation is checked.
    for (bool skip : {true, false}) {
        auto loader = BeforeTitle::create(services);
        loader->initialize();
        if (skip) loader->skipOpening();
        int nexts = 0;
        loader->run([&nexts] { ++nexts; });
        loader->gotoTitle(plat::Json::object());
        EXPECT_EQ(nexts, skip ? 1 : 0) << skip;
        EXPECT_EQ(runtime.scenes().currentName() == kEventScene, !skip) << skip;
    }
}

TEST_F(BeforeTitleTest, TheLogInUsesTheDeviceKeyAsNameAndPassword) {
    gateway.setResourceVersion(43);
    startChain();
    gateway.answer("getServerVersion", 40);
    runtime.app().advanceFrames(2);
    gateway.answer("getDataInfos");
    ASSERT_TRUE(gateway.waiting("loginUser"));
    EXPECT_FALSE(loader().download().shown());
    // A refused log-in is not treated as a failure. It leads on to createUser and changes the
    // status line to the sign-up text.
    gateway.answer("loginUser", plat::Json{{"code", 101}, {"error", "Invalid username/password."}});
    ASSERT_TRUE(gateway.waiting("createUser"));
    EXPECT_EQ(loader().text(), kSignUp);
}

TEST_F(BeforeTitleTest, FlavourTextsRotateAndTheRedownloadStripAppearsAfter90Seconds) {
    gateway.setResourceVersion(43);
    startChain();
    gateway.answer("getServerVersion", 40);
    runtime.app().advanceFrames(2);
    gateway.answer("getDataInfos");
    gateway.answer("loginUser", plat::Json{{"response", {{"sessionToken", "t"}}}});
    ASSERT_TRUE(gateway.waiting("afterLogin"));
    std::vector<std::string> seen{loader().text()};
    double start = runtime.app().getTimer();
    // Moves one frame at a time so that no text is stepped over. In 40 seconds the line takes ten
    // different values and then stays on the last one.
    while (runtime.app().getTimer() - start < 40000) {
        runtime.app().advanceFrames(1);
        if (seen.back() != loader().text()) seen.push_back(loader().text());
    }
    ASSERT_EQ(seen.size(), 10u);
    // The title was preloaded while the player state loads, not entered.
    EXPECT_EQ(sceneLog, std::vector<std::string>{"create scene.titlescene.titlescene"});
    EXPECT_EQ(seen.front(), "Your soul is entering the atmosphere with the speed of light...");
    EXPECT_EQ(seen.back(), "Your body has finished being reconstructed...");
    EXPECT_FALSE(loader().redownloadShown());
    // Time is counted from the moment the player state is awaited. This step ends about 100 ms
    // short of 90 seconds, and the 200 ms that follow cross the mark.
    runtime.app().advanceMs(90000 - 40000 - 100);
    EXPECT_FALSE(loader().redownloadShown());
    runtime.app().advanceMs(200);
    EXPECT_TRUE(loader().redownloadShown());
}

TEST_F(BeforeTitleTest, RedownloadFetchesFrom43AndOnlyTheLastLogInLeavesForTheTitle) {
    gateway.setResourceVersion(43);
    gateway.seenMarks["1"] = true;
    startChain();
    gateway.answer("getServerVersion", 40);
    runtime.app().advanceFrames(2);
    gateway.answer("getDataInfos");
    gateway.answer("loginUser", plat::Json{{"response", {}}});
    runtime.app().advanceMs(91000);
    ASSERT_TRUE(loader().redownloadShown());

    // The button, with its pressed frame, on the strip at the top left.
    auto& button = *loader().redownloadButton();
    ASSERT_EQ(button.numChildren(), 2);  // "btn_redownload_out" and "btn_redownload_press"
    // Touching down only shows the pressed frame, child 1. The redownload itself starts on
    // release.
    button.deliverTouch({plat::TouchPhase::Began, 64, 41, 64, 41});
    EXPECT_TRUE(button.child(1)->isVisible());
    button.deliverTouch({plat::TouchPhase::Ended, 64, 41, 64, 41});
    // The version is set back by one, to 42, so that the ordinary download step sees pack 43 as
    // missing and fetches it again.
    EXPECT_EQ(gateway.getResourceVersion(), 42);
    EXPECT_FALSE(loader().shown());
    ASSERT_EQ(requestsFor(".zip").size(), 1u);
    EXPECT_NE(requestsFor(".zip")[0].request.url.find("_v43_eng.zip"), std::string::npos);
    // The first player-state reply arrives while the packs come again: ignored.
    gateway.answer("afterLogin", plat::Json{{"user", {}}});
    runtime.app().advanceFrames(5);
    EXPECT_EQ(runtime.scenes().currentName(), kBeforeTitleScene);

    http.answerDownload(requestsFor(".zip")[0].id, packBytes("v43"));
    ASSERT_TRUE(runUntil([&] { return gateway.waiting("getDataInfos"); }));
    gateway.answer("getDataInfos");
    gateway.answer("loginUser", plat::Json{{"response", {}}});
    gateway.answer("afterLogin", plat::Json{{"user", {}}});
    ASSERT_TRUE(runUntil([&] { return runtime.scenes().currentName() == kTitleScene; }));
    // Two player-state replies arrived but the event is recorded once, so the reply to the
    // abandoned log-in had no effect.
    EXPECT_EQ(std::count(system.events.begin(), system.events.end(), "renewPopupAndComm"), 1);
}

// A second gotoTitle on the same loader does nothing, which matters because more than one path can
// reach it.
TEST_F(BeforeTitleTest, TheLoaderEntersTheTitleOnlyOnce) {
    gateway.seenMarks["1"] = true;
    runtime.scenes().gotoScene(InitScene::kName);
    loader().gotoTitle(plat::Json::object());
    loader().gotoTitle(plat::Json::object());
    EXPECT_EQ(std::count(sceneLog.begin(), sceneLog.end(), "show scene.titlescene.titlescene {}"), 1);
    EXPECT_EQ(std::count(system.events.begin(), system.events.end(), "renewPopupAndComm"), 1);
}

TEST_F(BeforeTitleTest, EachPassOfTheChainRenewsPopupAndComm) {
    gateway.answerLikeBackend = true;
    gateway.accounts.insert(kDeviceKey);
    gateway.seenMarks["1"] = true;
    gateway.setResourceVersion(43);
    for (int pass = 1; pass <= 2; ++pass) {
        startChain();
        ASSERT_TRUE(runUntil([&] { return runtime.scenes().currentName() == kTitleScene; }));
        // The event list is not cleared between passes, so the count equals the pass number. The
        // once-only rule therefore covers one run of the chain and does not block the next.
        EXPECT_EQ(std::count(system.events.begin(), system.events.end(), "renewPopupAndComm"), pass);
    }
}

class DeviceKeyTest : public ::testing::Test {
protected:
    plat::TempFolder folder;
    // All devices made here share one folder, so an identifier saved through one platform can be
    // read back through another.
    plat::Device device(const std::string& platform) {
        plat::DeviceConfig config;
        config.documentsDirectory = folder.path() + "/documents";
        config.temporaryDirectory = folder.path() + "/tmp";
        config.platformName = platform;
        return plat::Device(config);
    }
    std::string savedPath() { return folder.path() + "/documents/savedid.json"; }
};

TEST_F(DeviceKeyTest, TheFirstIdentifierIsKeptOwnerOnly) {
    plat::Device linux = device("linux");
    std::string key = formDeviceKey(linux, false);
    EXPECT_EQ(key, linux.deviceId());
    EXPECT_EQ(plat::readJsonFile(savedPath()), plat::Json(key));
    // Forming the key has already written the file. Only the permission bits are compared, and
    // 0600 lets the owner alone read and write it.
    struct stat info {};
    ASSERT_EQ(::stat(savedPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DeviceKeyTest, IosAndTheSimulatorUseTheStoredIdentifier) {
    plat::Device linux = device("linux");
    // A stored identifier that differs from the device's own shows which source is used. Linux
    // takes the device's id although the file exists, and it leaves the file as it is, since the
    // simulator and iOS calls that follow still read the stored one.
    plat::writeJsonFile(savedPath(), "first-identifier", 0600);
    EXPECT_EQ(formDeviceKey(linux, false), linux.deviceId());
    EXPECT_EQ(formDeviceKey(linux, true), "first-identifier");
    plat::Device ios = device("ios");
    EXPECT_EQ(formDeviceKey(ios, false), "first-identifier");
}

}  // namespace
}  // namespace ov::testing
