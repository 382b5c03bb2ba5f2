// Content locks: the hideout level against the unlock table, the first-visit
// marks in the main box, and the one blink per button.

#include <gtest/gtest.h>

#include "platform/display/rect.h"
#include "platform/storage/box.h"
#include "screens/common/contentlock.h"
#include "tests/core/console_capture.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// Each test puts a player on a hideout level and asks a ContentLock about keys of the small table
// below. Marks are read in memory through the lock and from disk through saved().
class ContentLockTest : public ScreensTest {
protected:
    ContentLockTest() {
        // skill has two rows, at 3 and 9. The cases below expect it open at 3 and at 5, so the
        // first row decides. weeklyStage and talk have no row.
        setTable("unlockcontents", Json::parse(R"([
            {"content": "equip", "azitLevel": 1}, {"content": "skill", "azitLevel": 3},
            {"content": "skill", "azitLevel": 9}, {"content": "dungeon", "azitLevel": 2}])"));
    }
    MarkedButton button(bool withMark) {
        MarkedButton b;
        b.button = std::make_shared<plat::Rect>(10, 10);
        // Without the mark exc stays null, which checkButton has to accept.
        if (withMark) b.exc = std::make_shared<plat::Rect>(4, 4);
        return b;
    }
    // What the box holds on disk (a second reader of the same file).
    std::optional<Json> saved(const std::string& key) { return plat::Box(net->getBox().path()).get(key); }
};

struct LockCase {
    const char* name;
    double azitLevel;
    const char* content;
    bool visited, withMark;
    bool buttonShown, markShown;
};

TEST_F(ContentLockTest, ButtonAndMarkFollowLevelAndVisit) {
    const LockCase cases[] = {
        {"level equal to the row opens, unvisited shows the mark", 3, "skill", false, true, true, true},
        {"one level below is locked, mark hidden too", 2, "skill", false, true, false, false},
        {"locked hides the mark even when visited", 2, "skill", true, true, false, false},
        {"open and visited hides the mark", 5, "skill", true, true, true, false},
        {"a button without a mark only shows", 1, "equip", false, false, true, false},
        {"a key with no row is locked", 40, "weeklyStage", false, true, false, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadPlayer(c.azitLevel);
        // Replaces the whole set of marks, so a visit from an earlier case cannot leak into this
        // one.
        net->setBox(ContentLock::kBoxKey, c.visited ? Json{{c.content, true}} : Json::object());
        ContentLock lock(*net, rt.app().tweens());
        MarkedButton b = button(c.withMark);
        lock.checkButton(b, c.content);
        EXPECT_EQ(b.button->isVisible(), c.buttonShown);
        if (c.withMark) {
            EXPECT_EQ(b.exc->isVisible(), c.markShown);
        }
        // The lock's answer must be the opposite of the button's visibility, visited or not.
        EXPECT_EQ(lock.getIfLocked(c.content), !c.buttonShown);
    }
}

TEST_F(ContentLockTest, OneBlinkPerButtonAndTheMarkGoesAfterTheVisit) {
    loadPlayer(1);
    ContentLock lock(*net, rt.app().tweens());
    MarkedButton b = button(true);
    const std::size_t before = rt.app().tweens().activeCount();
    // Five checks of the same button must leave one tween, not five running on the same mark.
    for (int i = 0; i < 5; ++i) lock.checkButton(b, "equip");
    EXPECT_EQ(rt.app().tweens().activeCount(), before + 1);
    frames(30);  // half way through the blink
    EXPECT_LT(b.exc->alpha(), 1);
    EXPECT_TRUE(b.exc->isVisible());

    lock.setIfBeen("equip");
    lock.checkButton(b, "equip");
    EXPECT_FALSE(b.exc->isVisible());
    // The blink stays registered after the mark is hidden; the check neither stops it nor adds
    // another.
    EXPECT_EQ(rt.app().tweens().activeCount(), before + 1);
    // A later run reads the mark from the saved box.
    EXPECT_EQ(saved(ContentLock::kBoxKey), (Json{{"equip", true}}));
}

TEST_F(ContentLockTest, SetIfBeenSavesOnceAndKeepsOtherMarks) {
    loadPlayer(1);
    ContentLock lock(*net, rt.app().tweens());
    EXPECT_FALSE(lock.getIfBeen("diary_1"));
    lock.setIfBeen("diary_1");
    net->setBox("probe", 1);  // unsaved: only a save writes it
    // A repeated visit must not save: if it did, probe would reach the disk along with the mark.
    // The new key diary_2 does save, and the whole box goes with it, probe included.
    lock.setIfBeen("diary_1");
    EXPECT_FALSE(saved("probe").has_value());
    EXPECT_FALSE(lock.getIfBeen("diary_2"));
    lock.setIfBeen("diary_2");
    EXPECT_TRUE(saved("probe").has_value());
    EXPECT_EQ(saved(ContentLock::kBoxKey), (Json{{"diary_1", true}, {"diary_2", true}}));
}

TEST_F(ContentLockTest, AKeyWithoutARowIsReportedOnce) {
    loadPlayer(40);
    // Starts after loadPlayer, so lines printed while the player loads are not counted.
    ov::testing::ConsoleCapture console;
    ContentLock lock(*net, rt.app().tweens());
    EXPECT_TRUE(lock.getIfLocked("talk"));
    EXPECT_TRUE(lock.getIfLocked("talk"));
    EXPECT_EQ(console.lines.size(), 1u);
    EXPECT_TRUE(console.printed("error in finding Value"));
}

}  // namespace
}  // namespace ov::test
