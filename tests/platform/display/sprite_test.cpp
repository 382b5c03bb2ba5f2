// Sprite sequences on the virtual clock: frames over time, loops, bounce, events.
#include <gtest/gtest.h>

#include "platform/app/owner_scope.h"
#include "platform/display/sprite.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Runs sprites on a runtime whose clock moves only when a test advances it, and checks which frame
// is showing and which events were sent. The sheet is built in memory as a row of 10 x 10 frames,
// and nothing is drawn, so its PNG is not needed. A test plays a sequence, advances some frames,
// then compares positions within the sequence, numbered from 1, with the recorded events. At 60
// frames a second, three advances make 50 ms, the unit behind most of the expected numbers.
std::shared_ptr<ImageSheet> stripSheet(int frames) {
    std::vector<SheetFrame> list;
    for (int i = 0; i < frames; ++i) list.push_back({"f" + std::to_string(i + 1), i * 10, 0, 10, 10, 0, 0, 10, 10});
    return std::make_shared<ImageSheet>(std::move(list), frames * 10, 10, "unused.png");
}

// Records each event as its phase and frame number, such as "loop@12". The listener keeps a
// pointer to the fixture, so the fixture must outlive the sprites it makes.
struct Fixture {
    TestRuntime runtime;
    std::vector<std::string> events;

    std::shared_ptr<Sprite> sprite(SpriteSequence seq) {
        auto s = make<Sprite>(stripSheet(8), std::vector<SpriteSequence>{std::move(seq)});
        s->addEventListener("sprite", [this](const Json& e) {
            events.push_back(e["phase"].get<std::string>() + "@" + std::to_string(runtime.app().frameNumber()));
            return false;
        });
        return s;
    }
};

// 4 frames in 200 ms: 50 ms (3 frames of 60 fps) each.
SpriteSequence walk(int loops, LoopDirection dir = LoopDirection::Forward) {
    SpriteSequence s;
    s.name = "walk";
    // Starting at 3 with a count of 4 covers sheet frames 3 to 6. A loop count of 0 repeats
    // without end.
    s.start = 3;
    s.count = 4;
    s.time = 200;
    s.loopCount = loops;
    s.loopDirection = dir;
    return s;
}

TEST(Sprite, ShowsEachFrameForItsShareOfTheTimeAndLoopsForever) {
    Fixture f;
    auto s = f.sprite(walk(0));
    s->play();
    std::vector<int> shown;
    for (int i = 0; i < 15; ++i) {
        f.runtime.app().advanceFrames(1);
        shown.push_back(s->frame());
    }
    // The first reading is already 16.7 ms in, so frame 1 appears twice, not three times. The 12th
    // advance reaches 200 ms and wraps to frame 1.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2}));
    EXPECT_EQ(s->sheetFrame(), 4);  // start 3, second frame
    EXPECT_TRUE(s->isPlaying());
    // The start is reported during the first advance, not from within play().
    EXPECT_EQ(f.events.front(), "began@1");
    EXPECT_NE(std::find(f.events.begin(), f.events.end(), "loop@12"), f.events.end());
}

TEST(Sprite, EndsOnItsLastFrameAfterTheLoopCount) {
    Fixture f;
    auto s = f.sprite(walk(2));
    s->play();
    // Two loops of 12 frames end on the 24th, so one frame earlier the sprite is still playing its
    // last picture.
    f.runtime.app().advanceFrames(23);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->frame(), 4);
    f.runtime.app().advanceFrames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 4);
    EXPECT_EQ(f.events.back(), "ended@24");
    EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "loop@12"), 1);

    // Playing a finished sequence starts it over.
    s->play();
    f.runtime.app().advanceFrames(1);
    EXPECT_EQ(s->frame(), 1);
    EXPECT_TRUE(s->isPlaying());
}

TEST(Sprite, BounceGoesThereAndBackAndRestsOnTheFirstFrame) {
    Fixture f;
    auto s = f.sprite(walk(1, LoopDirection::Bounce));
    s->play();
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        // Reads before advancing, so the first value is the state at 0 ms and each later one is 50
        // ms further on. The end frames are not doubled: there and back takes six steps, not
        // eight.
        shown.push_back(s->frame());
        f.runtime.app().advanceFrames(3);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 1);
    EXPECT_EQ(f.events.back().substr(0, 5), "ended");
}

TEST(Sprite, PauseKeepsTheFrameAndPlayResumesFromIt) {
    Fixture f;
    auto s = f.sprite(walk(0));
    s->play();
    // Seven frames are 116.7 ms, inside the third frame's share of 100 to 150 ms.
    f.runtime.app().advanceFrames(7);  // third frame
    s->pause();
    f.runtime.app().advanceFrames(60);
    EXPECT_EQ(s->frame(), 3);
    s->play();
    // Only playing time counts: 7 + 3 frames make 166.7 ms, which falls in the fourth frame.
    f.runtime.app().advanceFrames(3);
    EXPECT_EQ(s->frame(), 4);
}

TEST(Sprite, FrameListsSetFrameAndSequenceSwitching) {
    Fixture f;
    SpriteSequence list;
    list.name = "hit";
    // An explicit list gives sheet frames in playing order. Position 1 shows sheet frame 8 and
    // position 3 shows 5.
    list.frames = {8, 1, 5};
    list.time = 300;
    list.loopCount = 1;
    auto s = make<Sprite>(stripSheet(8), std::vector<SpriteSequence>{walk(0), list});
    s->setSequence("hit");
    EXPECT_EQ(s->sequence(), "hit");
    EXPECT_EQ(s->numFrames(), 3);
    EXPECT_EQ(s->sheetFrame(), 8);
    s->setFrame(3);
    EXPECT_EQ(s->sheetFrame(), 5);
    EXPECT_FALSE(s->isPlaying());
    // The limit is the sequence's length of 3, not the sheet's 8 frames.
    EXPECT_THROW(s->setFrame(4), ScriptError);
    EXPECT_THROW(s->setSequence("run"), ScriptError);
}

TEST(Sprite, DefaultTimeIsThirtyFramesASecond) {
    Fixture f;
    SpriteSequence s = walk(0);
    // A time of 0 selects the default pace, so each frame lasts 33.3 ms whatever the count.
    s.time = 0;
    auto sprite = f.sprite(s);
    sprite->play();
    f.runtime.app().advanceFrames(2);  // 33.3 ms
    EXPECT_EQ(sprite->frame(), 2);
}

TEST(Sprite, TypedListenersSeeTheStepsTheRecordListenersSee) {
    Fixture f;
    auto s = f.sprite(walk(2, LoopDirection::Bounce));
    std::vector<std::string> typed;
    s->addSpriteListener(f.runtime.app().lifetime(), [&](const SpriteEvent& e) {
        typed.push_back(std::string(phaseName(e.phase)) + "@" + std::to_string(f.runtime.app().frameNumber()));
        EXPECT_EQ(e.sequence, "walk");
    });
    s->play();
    // Each bounce takes six 50 ms steps, so two take 600 ms, or 36 frames; 40 leave room for the
    // end to be reported.
    f.runtime.app().advanceFrames(40);
    // ASSERT, because front() and back() below need a vector that is not empty.
    ASSERT_GE(typed.size(), 4u);
    EXPECT_EQ(typed, f.events);
    EXPECT_EQ(typed.front(), "began@1");
    EXPECT_EQ(typed.back().substr(0, 6), "ended@");
}

TEST(Sprite, AListenerMayDropTheLastReferenceToItsSprite) {
    TestRuntime runtime;
    auto sprite = make<Sprite>(stripSheet(8), std::vector<SpriteSequence>{walk(1)});
    std::weak_ptr<Sprite> watch = sprite;
    int calls = 0;
    sprite->addSpriteListener(runtime.app().lifetime(), [&](const SpriteEvent& e) {
        ++calls;
        // This variable holds the only lasting reference, so the sprite is let go while it is
        // still telling its listeners. It has to survive until that report is finished.
        if (e.phase == SpritePhase::Next) sprite.reset();
    });
    sprite->play();
    // Long enough for the whole 12-frame sequence, so a count of two shows that no later steps
    // were reported.
    runtime.app().advanceFrames(30);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(calls, 2);  // began, then the first step
}

TEST(Sprite, ListenersOfAGoneOwnerAreNotToldAndLeaveTheSprite) {
    TestRuntime runtime;
    auto sprite = make<Sprite>(stripSheet(8), std::vector<SpriteSequence>{walk(0)});
    int living = 0, goneCalls = 0;
    std::weak_ptr<int> goneCapture;
    LifeToken stays;
    sprite->addSpriteListener(stays, [&living](const SpriteEvent&) { ++living; });
    {
        OwnerScope gone;
        auto held = std::make_shared<int>(0);
        // The listener's own copy of held keeps this alive, so its expiry tells when the stored
        // listener itself is destroyed.
        goneCapture = held;
        sprite->addSpriteListener(gone, [held, &goneCalls](const SpriteEvent&) { ++goneCalls; });
    }
    // The owner's end does not remove the listener at once; that happens while the sprite plays
    // on.
    EXPECT_FALSE(goneCapture.expired());
    sprite->play();
    runtime.app().advanceFrames(10);
    EXPECT_GT(living, 0);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_TRUE(goneCapture.expired()) << "a gone owner's listener was kept";
}

TEST(Sprite, RejectsFramesTheSheetLacks) {
    SpriteSequence s = walk(0);
    // Start 5 would be the last to fit, covering 5 to 8. The check is made on construction, before
    // anything plays.
    s.start = 7;  // 7..10 on an 8-frame sheet
    EXPECT_THROW(make<Sprite>(stripSheet(8), std::vector<SpriteSequence>{s}), ScriptError);
}

}  // namespace
}  // namespace plat
