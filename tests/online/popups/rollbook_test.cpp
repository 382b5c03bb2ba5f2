/*
 * Checks the attendance book by changing a shared Attendance record, refreshing the book and
 * reading the state of its thirty day boxes. The record must be set before refresh(), which
 * decides whether the book shows and which days are stamped. Taps then move the book on: one
 * stamps today when today is in the book, and the next closes it.
 */
#include "online/popups/rollbook.h"

#include "tests/online/popups/popup_fakes.h"

namespace ov {
namespace {

plat::Json table() {
    plat::Json rows = plat::Json::array();
    for (int day = 1; day <= 30; ++day) {
        // Rewards repeat every three days: day 1 is gold, day 2 goldToffe2, day 3 dia. Only day 5
        // has a vip value, so its box is the one to show the mark.
        const char* reward = day % 3 == 0 ? "dia" : day % 3 == 1 ? "gold" : "goldToffe2";
        rows.push_back({{"rollCount", day}, {"reward", reward}, {"vip", day == 5 ? 2 : 0}});
    }
    return rows;
}

class RollBookTest : public testing::PopupTest {
protected:
    RollBookTest() {
        book.initialize();
        book.refreshInfo();
    }
    // Days count from 1 and boxes from 0. With 0 no day may be marked, and with 31 all thirty must
    // be.
    void expectReceivedUpTo(int lastReceived) {
        for (int day = 1; day <= 30; ++day) {
            const auto& box = book.boxes()[static_cast<std::size_t>(day - 1)];
            EXPECT_EQ(box.received->isVisible(), day <= lastReceived) << day;
            EXPECT_EQ(box.receive->isVisible(), day <= lastReceived) << day;
        }
    }
    Attendance attendance;
    RollBook book{context, attendance, table()};
};

TEST_F(RollBookTest, RewardAndVipFrames) {
    // The gold, dia and gacha numbers checked here fit a step every five days: day 1 gives 1, day
    // 6 gives 2, day 12 gives 3 and day 30 gives 6.
    EXPECT_EQ(rollRewardFrame("gold", 6), "img_glod2");
    EXPECT_EQ(rollRewardFrame("dia", 30), "img_dia6");
    EXPECT_EQ(rollRewardFrame("gacha3", 12), "img_gacha_3");
    EXPECT_EQ(book.rewardFrameOf(1), "img_glod1");
    EXPECT_EQ(book.rewardFrameOf(2), "img_toffee2");
    EXPECT_EQ(book.rewardFrameOf(30), "img_dia6");
    EXPECT_TRUE(book.boxes()[4].vip->isVisible());
    EXPECT_EQ(book.boxes()[4].vip->sheetFrame(), book.sheet()->frameIndex("icon_v2"));
    EXPECT_FALSE(book.boxes()[3].vip->isVisible());
}

TEST_F(RollBookTest, NothingShowsUnlessRolledToday) {
    book.refresh();
    EXPECT_FALSE(book.display_obj()->isVisible());
}

TEST_F(RollBookTest, FirstTapStampsTodaySecondCloses) {
    attendance.rolledToday = true;
    attendance.rolledCount = 4;
    book.refresh();
    EXPECT_TRUE(book.display_obj()->isVisible());
    EXPECT_EQ(book.comeText().text(), "현재까지 4번 이 세계에 오셨습니다.");
    EXPECT_TRUE(book.rollAnimation());
    // With a count of 4, days 1 to 3 are already stamped and day 4 waits for the tap.
    expectReceivedUpTo(3);
    book.tap();
    expectReceivedUpTo(4);
    EXPECT_GT(book.boxes()[3].receive->xScale(), 1);
    runtime.app().advanceMs(1000);
    EXPECT_DOUBLE_EQ(book.boxes()[3].receive->xScale(), 1);
    EXPECT_TRUE(book.display_obj()->isVisible());
    book.tap();
    EXPECT_FALSE(book.display_obj()->isVisible());
    EXPECT_FALSE(attendance.rolledToday);
    EXPECT_TRUE(attendance.rollBookShowed);
    book.refresh();
    EXPECT_FALSE(book.display_obj()->isVisible());
}

TEST_F(RollBookTest, CountsOutsideTheBookHaveNoTodayAndTheFirstTapCloses) {
    for (int count : {0, 31}) {
        // Closing the book clears rolledToday, so the record is set again for each count or the
        // second pass would show nothing.
        attendance = {true, count, false};
        book.refresh();
        EXPECT_FALSE(book.rollAnimation()) << count;
        expectReceivedUpTo(count);
        book.tap();
        EXPECT_FALSE(book.display_obj()->isVisible()) << count;
    }
}

}  // namespace
}  // namespace ov
