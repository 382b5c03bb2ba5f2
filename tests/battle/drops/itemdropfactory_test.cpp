/*
 * Drives the item drop factory through simulated frames and milliseconds, from a drop leaving its
 * source actor to its landing, pickup and return to the pool. The fixture starts the position
 * updater and gives the factory its layers before a test drops anything. Tests then read the
 * factory's latest drop and compare its frame, amount, ground line, position and visibility.
 * Random draws can be queued ahead of a drop, which makes its ground line exact.
 */
#include <gtest/gtest.h>

#include "battle/drops/itemdropfactory.h"
#include "core/globals.h"
#include "core/scenery/positionupdater.h"
#include "tests/actors/base/actor_fixture.h"
#include "tests/core/console_capture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

class DropTest : public ActorTest {
protected:
    DropTest() {
        context.positionUpdater().initialize(nullptr);
        context.positionUpdater().run();
        factory.initialize(layers);
        source = makeActor(600, 400);
    }
    // Drops are removed while the position updater is still running; only then is the updater
    // stopped and emptied.
    ~DropTest() override {
        factory.removeAll();
        context.positionUpdater().stop();
        context.positionUpdater().removeAll();
    }

    // Discards the result of dropItem and returns whatever the factory holds as its last drop, so
    // a test that cares about refusal calls dropItem itself.
    std::shared_ptr<enemydrop> dropGold(double amount) {
        factory.dropItem(*source->image(), DropKind::gold, amount);
        return factory.lastDrop();
    }

    plat::Json equipRows =
        plat::Json::parse(R"([{"equipNo": 31002, "bornGrade": 5}, {"equipNo": 32001, "bornGrade": 2}])");
    // Members are initialised in declaration order: the services need equipRows, and the factory
    // needs the services, so these three must keep their order.
    DropServices dropServices{context, runtime.app(), draws, equipRows, runtime.physics(), globals().resourceDirectory};
    itemdropfactory factory{dropServices};
    std::shared_ptr<TestActor> source;
};

TEST_F(DropTest, GoldBands) {
    // The amounts sit on band edges: 9 and 10 get different icons, as do 999 and 1000, while 1001
    // stays in the band that 1000 opens.
    const std::pair<double, const char*> cases[] = {
        {9, "icon_gold01"}, {10, "icon_gold02"}, {999, "icon_gold05"}, {1000, "icon_gold06"}, {1001, "icon_gold06"}};
    for (const auto& [amount, frame] : cases) {
        auto drop = dropGold(amount);
        ASSERT_TRUE(drop) << amount;
        EXPECT_EQ(drop->frame(), frame) << amount;
        EXPECT_EQ(drop->image()->body().cType(), "GOLD");
        EXPECT_DOUBLE_EQ(drop->amount(), amount);
    }
    // Gold 0 shows nothing and keeps no drop in use.
    dropGold(0);
    // The five table cases are never picked up, so they stay in use; a count of 6 would mean the
    // zero drop had taken a place.
    int inUse = 0;
    for (const auto& d : factory.drops()) inUse += d->inUse();
    EXPECT_EQ(inUse, 5);
}

TEST_F(DropTest, EquipmentBoxesByGradeAndTheStone) {
    // The box follows bornGrade plus gradeAdd: 32001 gives 2 + 0 = 2, hence ibox02, while 31002
    // gives 5 + 2 = 7 and shares ibox06 with grade 8. Item numbers come both as strings and as
    // numbers.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"itemNo": "32001", "gradeAdd": 0})", "ibox02"},
        {R"({"itemNo": "31002", "gradeAdd": 2})", "ibox06"},  // grade 7
        {R"({"itemNo": 31002, "gradeAdd": 3})", "ibox06"},  // grade 8
        // A reply's gradeAdd no int holds: the last box, or the first.
        {R"({"itemNo": 31002, "gradeAdd": 1e12})", "ibox06"},
        {R"({"itemNo": 31002, "gradeAdd": -1e12})", "ibox01"},
    };
    for (const auto& [entry, frame] : cases) {
        factory.dropItem(*source->image(), DropKind::equipment, plat::Json::parse(entry));
        EXPECT_EQ(factory.lastDrop()->frame(), frame) << entry;
        EXPECT_EQ(factory.lastDrop()->image()->body().cType(), "EQUIPMENT");
        EXPECT_DOUBLE_EQ(factory.lastDrop()->amount(), 0);
    }
    factory.dropItem(*source->image(), DropKind::etc, plat::Json::parse(R"({"itemNo": "10004", "gradeAdd": 0})"));
    EXPECT_EQ(factory.lastDrop()->frame(), "item_evolutionstone");
    EXPECT_EQ(factory.lastDrop()->itemNo(), "10004");
}

TEST_F(DropTest, TheHundredAndFirstFiftyFirstIsLost) {
    // No time passes and nothing is picked up, so each drop keeps its place until the pool is
    // full.
    for (int i = 0; i < itemdropfactory::maxItem; ++i)
        ASSERT_TRUE(factory.dropItem(*source->image(), DropKind::gold, 5));
    ConsoleCapture console;
    EXPECT_FALSE(factory.dropItem(*source->image(), DropKind::gold, 5));
    EXPECT_TRUE(console.printed(" no itemDrop available in the pool!! "));
}

TEST_F(DropTest, GroundLineAtTheDrawExtremesStaysBehind) {
    for (int draw : {1, 60}) {
        // The draw must be queued before the drop that uses it. The two extremes put the ground at
        // 480 - 1 = 479 and 480 - 60 = 420.
        draws.push(draw);
        auto drop = dropGold(20);
        EXPECT_DOUBLE_EQ(*drop->ground(), 480 - draw);
        EXPECT_EQ(layers.findObjLayer(*drop->image()->getObj()), std::string("enemy_back"));
    }
}

TEST_F(DropTest, ArcsOutLandsAndRidesTheGround) {
    auto drop = dropGold(20);
    runtime.app().advanceFrames(2);
    const auto start = drop->image()->getPosition();
    EXPECT_DOUBLE_EQ(start.x, 600 + 3);  // one frame at 3 points to the right
    // Screen y grows downwards, so a value under 380 means the drop has risen more than 20 points
    // above its source.
    EXPECT_LT(start.y, 400 - 20);
    runtime.app().advanceFrames(120);
    EXPECT_EQ(drop->state(), DropState::onGround);
    EXPECT_NEAR(drop->image()->getPosition().y, *drop->ground(), 0.01);
}

TEST_F(DropTest, EveryPickupShowsItsTextAtThePickupPoint) {
    auto drop = dropGold(77);
    runtime.app().advanceFrames(120);
    // Taken before the pickup, as the fixed point the text's offset is measured from.
    const auto at = drop->image()->getPosition();
    drop->gotByPc();
    EXPECT_TRUE(drop->goldGroup()->isVisible());
    runtime.app().advanceMs(250);
    EXPECT_NEAR(drop->goldText()->x(), at.x + 10, 0.01);
    EXPECT_NEAR(drop->goldGroup()->y(), 0, 0.01);
    // 950 ms after the pickup the drop is free again, which lets the next dropGold return the same
    // object.
    runtime.app().advanceMs(700);
    EXPECT_FALSE(drop->inUse());
    EXPECT_FALSE(drop->goldGroup()->isVisible());

    // The same object again, elsewhere: the text starts again at its rest offset.
    auto again = dropGold(5);
    EXPECT_EQ(again, drop);
    runtime.app().advanceFrames(30);
    const auto second = again->image()->getPosition();
    again->gotByPc();
    runtime.app().advanceMs(250);
    EXPECT_NEAR(again->goldText()->x(), second.x + 10, 0.01);
    EXPECT_NEAR(again->goldGroup()->y(), 0, 0.01);
}

TEST_F(DropTest, APickedUpDropIsPickedOnceAndItsFlashRestsBeforeItHides) {
    auto drop = dropGold(30);
    runtime.app().advanceFrames(2);
    ASSERT_EQ(drop->amount(), 30);
    drop->gotByPc();
    EXPECT_EQ(drop->amount(), 0) << "a second touch during the effect credits nothing";
    drop->gotByPc();
    // Lands halfway through the 100 ms rest; the next advance goes 60 ms beyond it, when the image
    // must be hidden.
    runtime.app().advanceMs(enemydrop::kGetEffectMs + 50);
    // The wrapper runs the end callback 100 ms after the sequence ends.
    EXPECT_TRUE(drop->image()->display_obj()->isVisible()) << "the flash rests 100 ms on its last frame";
    runtime.app().advanceMs(imagesheetloader::kEndDelayMs + 10);
    EXPECT_FALSE(drop->image()->display_obj()->isVisible());
    runtime.app().advanceMs(400);
    EXPECT_FALSE(drop->inUse());
    auto again = dropGold(30);
    ASSERT_EQ(again, drop);
    EXPECT_EQ(again->amount(), 30) << "dropped again, it holds its new amount";
}

TEST_F(DropTest, FreeingOneDropLeavesTheOthersTextRunning) {
    auto a = dropGold(10);
    auto b = dropGold(10);
    runtime.app().advanceFrames(2);
    a->gotByPc();
    b->gotByPc();
    runtime.app().advanceMs(100);
    // Disposing of one drop in mid-effect must cancel only its own transitions: b, picked up at
    // the same moment, still shows its text at full alpha 250 ms in.
    a->dispose();
    runtime.app().advanceMs(150);
    EXPECT_TRUE(b->goldGroup()->isVisible());
    EXPECT_NEAR(b->goldGroup()->alpha(), 1, 0.01);
}

}  // namespace
}  // namespace ov::testing
