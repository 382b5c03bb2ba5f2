/*
 * Pins down how App runs a frame, contains errors and hands out keys, with a virtual clock so that
 * time moves only when a test advances it. Callbacks are registered first and write to local
 * vectors or counters; advancing frames or dispatching a key then fires them, and the record is
 * compared. The delays rely on a frame of 1/60 s, about 16.7 ms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/display/node.h"

namespace plat {
namespace {

TEST(FrameOrder, PhasesRunInTheAgreedOrder) {
    App app(std::make_unique<VirtualClock>());
    std::vector<std::string> order;
    auto node = std::make_shared<Group>();
    // The four hooks are added in the reverse of the order expected below, so a loop that simply
    // ran them as registered would fail.
    app.addFrameHook(FramePhase::Render, [&] { order.push_back("render"); });
    app.addFrameHook(FramePhase::Physics, [&] { order.push_back("physics"); });
    app.addFrameHook(FramePhase::Network, [&] { order.push_back("network"); });
    app.addFrameHook(FramePhase::Input, [&] { order.push_back("input"); });
    app.addEnterFrame(app.lifetime(), [&](const FrameEvent&) { order.push_back("enterFrame"); });
    app.performWithDelay(app.lifetime(), 0, [&](const TimerEvent&) { order.push_back("timer"); });
    TweenParams p;
    // Far shorter than one frame, so the tween completes within the single frame the test runs.
    p.time = 0.001;
    p.values[TweenProperty::X] = 1;
    p.onComplete = [&] { order.push_back("tween"); };
    app.tweens().to(app.lifetime(), node, p);
    // Posted before its listener exists and still delivered, because the event waits for the next
    // frame instead of going out at once.
    app.postSystemEvent(SystemEventType::ApplicationResume);
    app.addSystemListener([&](const SystemEvent& e) { order.push_back(e.name()); });
    app.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"applicationResume", "input", "network", "timer", "enterFrame",
                                               "physics", "tween", "render"}));
}

TEST(FrameOrder, EnterFrameListenersAddedOrRemovedDuringDispatch) {
    App app(std::make_unique<VirtualClock>());
    std::vector<std::string> calls;
    ListenerId second = 0;
    app.addEnterFrame(app.lifetime(), [&](const FrameEvent& e) {
        calls.push_back("first" + std::to_string(e.frame));
        if (e.frame == 1) {
            app.removeEnterFrame(second);  // removal takes effect at once
            app.addEnterFrame(app.lifetime(),
                              [&](const FrameEvent& f) { calls.push_back("added" + std::to_string(f.frame)); });
        }
    });
    second = app.addEnterFrame(app.lifetime(), [&](const FrameEvent&) { calls.push_back("second"); });
    app.advanceFrames(2);
    // Frame 1 runs only "first", which removes "second" before its turn and adds a listener that
    // has to wait; frame 2 runs "first" and then the added one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "added2"}));
}

TEST(Errors, AThrowInATimerReachesTheHandlerWithATraceAndTheLoopGoesOn) {
    App app(std::make_unique<VirtualClock>());
    std::vector<UnhandledError> errors;
    app.setErrorHandler([&](const UnhandledError& e) { errors.push_back(e); });
    // Due at 10 ms, so it fires in frame 1, ahead of the throw in frame 2; the indexes into errors
    // below depend on that.
    app.performWithDelay(app.lifetime(), 10, [](const TimerEvent&) { raise("frame01 is not exist!"); });
    int frames = 0;
    app.addEnterFrame(app.lifetime(), [&](const FrameEvent&) { ++frames; });
    app.addEnterFrame(app.lifetime(), [](const FrameEvent& e) {
        if (e.frame == 2) throw std::runtime_error("plain");
    });
    app.advanceFrames(5);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].message, "frame01 is not exist!");
    EXPECT_FALSE(errors[0].trace.empty());
    EXPECT_EQ(errors[1].message, "plain");
    // A plain exception is reported with a trace too, and that trace names the kind of callback
    // that threw.
    EXPECT_NE(errors[1].trace.find("enterFrame"), std::string::npos);
    EXPECT_EQ(frames, 5);
}

TEST(Errors, AFailingHandlerDoesNotStopTheLoop) {
    App app(std::make_unique<VirtualClock>());
    app.setErrorHandler([](const UnhandledError&) { throw std::runtime_error("handler broke"); });
    app.performWithDelay(app.lifetime(), 0, [](const TimerEvent&) { raise("x"); });
    // The handler's own exception must be swallowed inside the loop, and the frames after it must
    // still be counted.
    EXPECT_NO_THROW(app.advanceFrames(3));
    EXPECT_EQ(app.frameNumber(), 3);
}

TEST(Errors, TextsForThePlayerShowNoPathsOrAddresses) {
    // Directories are cut down to the file name, hex offsets vanish, and an IP address or a whole
    // URL becomes a placeholder. Leading blanks stay. The last two rows must pass unchanged: a
    // lone number is no address, and the colons of a C++ name are no URL.
    const std::pair<std::string, std::string> cases[] = {
        {"/root/.local/share/ostravine/images/bg/x.png is not exist!", "x.png is not exist!"},
        {"  /work/build/ostravine(+0x1a2b) [0x55d0c0ffee00]", "  ostravine()"},
        {"Failed to connect to 10.1.2.3 port 80", "Failed to connect to (address) port 80"},
        {"GET http://127.0.0.1:1337/parse/functions/x failed", "GET (server) failed"},
        {"cannot read ~/secret/file.json", "cannot read file.json"},
        {"quality 1 is not exist!", "quality 1 is not exist!"},
        {"ov::Popup::show(plat::Json const&)", "ov::Popup::show(plat::Json const&)"},
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(scrubbedForDisplay(raw), shown) << raw;
}

struct KeyCase {
    std::string raw;
    bool simulator;
    std::string delivered;
};

class BackKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BackKey, RawKeysMapToTheGameNames) {
    App app(std::make_unique<VirtualClock>());
    app.setSimulator(GetParam().simulator);
    std::string seen;
    app.addKeyListener([&](const KeyEvent& e) {
        seen = e.keyName;
        return false;
    });
    app.deliverRawKey(GetParam().raw, KeyPhase::Up);
    EXPECT_EQ(seen, GetParam().delivered);
}

// The simulator flag matters only for "b", which stands in for the back key there and is an
// ordinary letter elsewhere.
INSTANTIATE_TEST_SUITE_P(Table, BackKey,
                         ::testing::Values(KeyCase{"escape", false, "back"}, KeyCase{"escape", true, "back"},
                                           KeyCase{"b", true, "back"}, KeyCase{"b", false, "b"},
                                           KeyCase{"a", true, "a"}));

TEST(Keys, AConsumingListenerHidesTheKeyFromLaterOnes) {
    App app(std::make_unique<VirtualClock>());
    int later = 0;
    app.addKeyListener([](const KeyEvent& e) { return e.keyName == "back"; });
    app.addKeyListener([&](const KeyEvent&) {
        ++later;
        return false;
    });
    EXPECT_TRUE(app.dispatchKey({"back", KeyPhase::Up}));
    EXPECT_FALSE(app.dispatchKey({"a", KeyPhase::Up}));
    // Only "a" got past the first listener, which consumes "back" by returning true.
    EXPECT_EQ(later, 1);
}

TEST(Keys, ModalListenersComeFirstEvenWhenAddedLast) {
    App app(std::make_unique<VirtualClock>());
    std::vector<std::string> seen;
    app.addKeyListener([&](const KeyEvent&) {
        seen.push_back("game");
        return true;
    });
    ListenerId modal = app.addModalKeyListener([&](const KeyEvent&) {
        seen.push_back("modal");
        return true;
    });
    EXPECT_TRUE(app.dispatchKey({"back", KeyPhase::Up}));
    EXPECT_EQ(seen, (std::vector<std::string>{"modal"}));
    // With the modal listener gone, the same key reaches the game listener that it had been
    // hiding.
    app.removeModalKeyListener(modal);
    app.dispatchKey({"back", KeyPhase::Up});
    EXPECT_EQ(seen, (std::vector<std::string>{"modal", "game"}));
}

TEST(VirtualTime, AdvanceMsRunsWholeFrames) {
    App app(std::make_unique<VirtualClock>());
    app.advanceMs(200);
    EXPECT_EQ(app.frameNumber(), 12);
    EXPECT_NEAR(app.getTimer(), 200, 1e-6);
    // 200 ms is exactly 12 frames; a single millisecond more cannot be split off and costs a whole
    // thirteenth frame.
    app.advanceMs(1);
    EXPECT_EQ(app.frameNumber(), 13);
}

}  // namespace
}  // namespace plat
