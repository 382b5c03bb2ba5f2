// The scripted player on the virtual clock: waits end when what they wait
// for shows, taps land on the front-most shown object, keys reach the key
// listeners, and a wait that runs out fails the play naming its line.
#include <gtest/gtest.h>

#include <map>

#include "app/play/scriptedplayer.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/alert.h"
#include "tests/core/test_fonts.h"

namespace ov {
namespace {

// Gives gotoScene somewhere to go; the tests need only the scene's name.
class EmptyScene : public plat::Scene {};

// The fixture lets a script play against a real stage and records what comes of it: taps holds the
// texts of tapped labels, shots the paths of the screenshots asked for. Both grow over the whole
// test, as do the stage and the clock when a test plays more than one script.
class ScriptedPlayerTest : public ::testing::Test {
protected:
    ScriptedPlayerTest() {
        // The font has capitals and the space only, so label texts keep to those.
        testing::registerTestBitmapFonts({"playFont"}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
        runtime.scenes().registerScene("village", [] { return std::make_unique<EmptyScene>(); });
    }

    // A tappable label that notes its taps.
    std::shared_ptr<plat::BitmapText> label(const std::string& text, double x, double y) {
        auto node = plat::make<plat::BitmapText>("playFont", text);
        node->setPosition(x, y);
        // Only the end of a touch is noted, so one tap gives one entry. The text is captured by
        // copy, as the listener outlives this call.
        node->addTouchListener([this, text](const plat::TouchEvent& e) {
            if (e.phase == plat::TouchPhase::Ended) taps.push_back(text);
            return true;
        });
        runtime.stage().insert(node);
        return node;
    }

    // Plays the script to its end; the frames it took.
    int play(const std::string& text) {
        // Includes are read from the included map, so a test fills it before it calls play().
        auto parsed = parsePlayScript(text, [this](const std::string& name) {
            auto found = included.find(name);
            return found == included.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        EXPECT_TRUE(parsed.steps) << parsed.error;
        // Each play gets a new player, and with it fresh steps and a fresh failure. The screenshot
        // function writes nothing: it notes the path and reports failure for one agreed name.
        player.emplace(runtime, std::move(*parsed.steps), [this](const std::string& path) {
            shots.push_back(path);
            return path != "unwritable.png";
        });
        int frames = 0;
        // The player acts first, then the frame runs; beforeFrame() gives false once the play is
        // over, whether done or failed. The cap stops a script that would never end.
        while (player->beforeFrame() && frames < 100000) {
            runtime.app().advanceFrames(1);
            ++frames;
        }
        return frames;
    }

    // Declared before the player, so it is destroyed after the player that was built on it.
    plat::TestRuntime runtime;
    std::optional<ScriptedPlayer> player;
    std::vector<std::string> taps, shots;
    std::map<std::string, std::string> included;  // scripts an include may name
};

TEST_F(ScriptedPlayerTest, StepsRunInOrderAndWaitsEndWhenTheirThingShows) {
    label("START", 100, 100);
    auto hidden = label("NEXT", 300, 100);
    hidden->setVisible(false);
    // Both timers run on the virtual clock, so they fire only as play() advances frames and the
    // frame counts below can be checked closely.
    runtime.app().performWithDelay(runtime.app().lifetime(), 500,
                                   [&](const plat::TimerEvent&) { hidden->setVisible(true); });
    runtime.app().performWithDelay(runtime.app().lifetime(), 800,
                                   [&](const plat::TimerEvent&) { runtime.scenes().gotoScene("village"); });
    std::vector<std::string> keys;
    runtime.app().addKeyListener([&](const plat::KeyEvent& e) {
        keys.push_back(e.keyName + (e.phase == plat::KeyPhase::Down ? " down" : " up"));
        return false;
    });
    // "tap text NEXT" comes up while NEXT is still hidden, so the tap itself has to wait. One key
    // step gives both the down and the up event.
    const int frames = play(
        "tap text START\n"
        "tap text NEXT\n"
        "wait scene village\n"
        "key back\n"
        "wait 10\n"
        "screenshot village.png\n");
    EXPECT_FALSE(player->failed()) << player->failure();
    EXPECT_EQ(taps, (std::vector<std::string>{"START", "NEXT"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up"}));
    EXPECT_EQ(shots, std::vector<std::string>{"village.png"});
    // NEXT shows at 500 ms, the scene changes at 800 ms, then ten frames.
    EXPECT_GE(frames, 48 + 10);
    // At 60 frames a second 800 ms are 48 frames; four more are allowed for the steps that take a
    // frame of their own.
    EXPECT_LE(frames, 52 + 10);
    // The player's own count agrees with the number of times the loop ran.
    EXPECT_EQ(player->frames(), frames);
}

TEST_F(ScriptedPlayerTest, TheFrontMostShownMatchIsTapped) {
    label("OK", 100, 100);
    label("OK", 400, 100);
    // Inserted last and so in front of the others, but fully transparent: it must not be chosen.
    auto faded = label("OK", 700, 100);
    faded->setAlpha(0);
    play("tap text OK\n");
    ASSERT_EQ(taps.size(), 1u);
    // The later (front) label, not the transparent one above it.
    EXPECT_EQ(runtime.input().hitObjects(400, 100).size(), 1u);
}

TEST_F(ScriptedPlayerTest, AWaitThatRunsOutFailsNamingItsLine) {
    included["slow.play"] = "wait 1\nwait scene battle 5\n";
    // The time-out counts from the start of its own step: after "wait 2" the scene wait still gets
    // its full 30 frames. A screenshot that fails does not wait at all, and a step from an include
    // names the included file.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 2\nwait scene battle 30\n", "line 2 (wait scene battle 30): timed out after 30 frames"},
        {"tap frame btn_missing 5\n", "line 1 (tap frame btn_missing 5): timed out after 5 frames"},
        {"screenshot unwritable.png\n", "line 1 (screenshot unwritable.png): could not write the screenshot"},
        {"wait 1\ninclude slow.play\n", "line 2 of slow.play (wait scene battle 5): timed out after 5 frames"},
    };
    for (const auto& [script, message] : cases) {
        const int frames = play(script);
        EXPECT_TRUE(player->failed()) << script;
        EXPECT_EQ(player->failure().rfind(message, 0), 0u) << player->failure();
        // The longest case takes about 2 + 30 frames; the rest is slack.
        EXPECT_LE(frames, 40) << script;
    }
}

TEST_F(ScriptedPlayerTest, ASpriteIsFoundByTheFrameItShows) {
    auto sheet = std::make_shared<plat::ImageSheet>(
        std::vector<plat::SheetFrame>{{"btn_auto_out", 0, 0, 80, 40, 0, 0, 80, 40},
                                      {"btn_auto_press", 0, 40, 80, 40, 0, 0, 80, 40}},
        128, 128, "images/test.png");
    // One sequence over both frames of the sheet, so setFrame(2) below turns the sprite from
    // btn_auto_out to btn_auto_press.
    plat::SpriteSequence all;
    all.name = "all";
    all.count = 2;
    auto sprite = std::make_shared<plat::Sprite>(sheet, std::vector<plat::SpriteSequence>{all});
    sprite->setPosition(480, 565);
    runtime.stage().insert(sprite);
    int touched = 0;
    sprite->addTouchListener([&touched](const plat::TouchEvent& e) {
        touched += e.phase == plat::TouchPhase::Ended;
        return true;
    });
    // 100 ms are about six frames, so the tap, with its time-out of five, has to find the first
    // picture before it changes.
    runtime.app().performWithDelay(runtime.app().lifetime(), 100,
                                   [&](const plat::TimerEvent&) { sprite->setFrame(2); });
    play("tap frame btn_auto_out 5\nwait frame btn_auto_press 30\n");
    EXPECT_FALSE(player->failed()) << player->failure();
    EXPECT_EQ(touched, 1);
    // The same sprite is still on the stage, but the name of a frame it no longer shows does not
    // match.
    play("wait frame btn_auto_out 5\n");
    EXPECT_TRUE(player->failed()) << "the sprite shows another frame now";
}

TEST_F(ScriptedPlayerTest, AHoldLiftsTheTouchAfterItsFramesAndTheNextStepFollows) {
    // Made without label(), which notes only the end of a touch: here both phases are needed, each
    // with the frame it came in, and the pad must stay out of taps.
    auto pad = plat::make<plat::BitmapText>("playFont", "PAD");
    pad->setPosition(200, 500);
    runtime.stage().insert(pad);
    std::vector<std::pair<plat::TouchPhase, int>> touches;
    int frame = 0;
    runtime.app().addEnterFrame(runtime.app().lifetime(), [&frame](const plat::FrameEvent&) { ++frame; });
    pad->addTouchListener([&](const plat::TouchEvent& e) {
        touches.emplace_back(e.phase, frame);
        return true;
    });
    label("NEXT", 600, 100);
    play("wait 3\nhold 200 500 30\ntap text NEXT\n");
    EXPECT_FALSE(player->failed()) << player->failure();
    // Just a start and an end: holding still sends nothing in between.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].first, plat::TouchPhase::Began);
    EXPECT_EQ(touches[1].first, plat::TouchPhase::Ended);
    // Measured from the start of the touch, so the "wait 3" before it plays no part.
    EXPECT_EQ(touches[1].second - touches[0].second, 30);
    EXPECT_EQ(taps, std::vector<std::string>{"NEXT"});
}

TEST_F(ScriptedPlayerTest, ATimeOutNamesTheAlertInFront) {
    const std::string font = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    // Both names lead to the same font file, and the mapping is set before the alert service is
    // made.
    plat::FontLibrary::shared().setMapping({{"default", font}, {"NanumGothic", font}});
    plat::AlertService alerts(runtime);
    // First without an alert, to show that the failure speaks of one only when it is open.
    play("wait 2\nwait text NEVER 5\n");
    EXPECT_EQ(player->failure().find("alert"), std::string::npos) << player->failure();
    alerts.show("error", "planted", {});
    play("wait text NEVER 5\n");
    // No scene was entered in this test, so the name after "scene" is empty.
    EXPECT_NE(player->failure().find("(scene , alert \"error\" open)"), std::string::npos) << player->failure();
}

TEST_F(ScriptedPlayerTest, AnOffScreenObjectIsNotSeen) {
    // Visible and opaque, but far beyond the right edge: the tap finds no match, runs out after
    // three frames and sends no touch.
    label("GONE", 2000, 100);
    play("tap text GONE 3\n");
    EXPECT_TRUE(player->failed());
    EXPECT_TRUE(taps.empty());
}

}  // namespace
}  // namespace ov
