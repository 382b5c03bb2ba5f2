/*
 * Walks the coupon window through its states, main, input, input2, receive and history, and checks
 * which groups are visible in each. Sending a number leaves a pending reply in the fake network,
 * and the test then accepts or refuses it. The fixture opens the window with show followed by
 * refresh, which puts it in main.
 */
#include "online/popups/coupon.h"

#include "platform/display/sprite.h"
#include "platform/services/clipboard.h"
#include "tests/online/popups/popup_fakes.h"

namespace ov {
namespace {

class CouponTest : public testing::PopupTest {
protected:
    // The tables are filled before the window opens, since the mission statuses are worked out
    // from them. clearStage 1-10 matches actNum 1 and stageNum 10, which is stage 110; the player
    // has it, so that mission is opened. 2-1 leads to stage 201, which is not in stageInfos, so
    // that one stays locked.
    CouponTest() {
        network.tables["json_couponmissioninfo"] =
            plat::Json::array({{{"clearStage", "1-10"}, {"reward", "reward_dia"}, {"rewardText", "다이아"}},
                               {{"clearStage", "2-1"}, {"reward", "reward_gold"}, {"rewardText", "골드"}}});
        network.tables["json_stageinfo"] = plat::Json::array(
            {{{"stageID", 110}, {"actNum", 1}, {"stageNum", 10}}, {{"stageID", 201}, {"actNum", 2}, {"stageNum", 1}}});
        network.stageInfos = plat::Json::array({{{"stageId", 110}}});
        coupon.initialize();
        coupon.show();
        coupon.refresh();
    }
    bool shown(const char* name) { return coupon.group(name).isVisible(); }

    plat::FakeClipboard clipboard;
    Coupon coupon{context, network, ui, &clipboard};
};

TEST_F(CouponTest, EnterSendsTheNumberTypedAndAnAcceptanceShowsInput2) {
    coupon.goTo("input");
    EXPECT_TRUE(coupon.backButton().isVisible());
    EXPECT_TRUE(coupon.entry().isVisible());
    coupon.entry().focus();
    // The blanks on both sides are there to show that the number is trimmed before it is sent.
    coupon.entry().type(" OSTRAVINE2027 ");
    coupon.enter();
    EXPECT_EQ(network.calls.back(), "getCoupon OSTRAVINE2027");
    network.pendingAccept();
    EXPECT_EQ(coupon.state(), "input2");
    EXPECT_TRUE(shown("screen2"));
    EXPECT_FALSE(shown("screen1"));
    EXPECT_FALSE(coupon.backButton().isVisible());
    EXPECT_FALSE(coupon.entry().isVisible());
}

TEST_F(CouponTest, ARefusalEmptiesTheEntryAndStaysInInput) {
    coupon.goTo("input");
    coupon.entry().type("WRONG");
    coupon.enter();
    network.pendingRefuse();
    EXPECT_EQ(coupon.state(), "input");
    EXPECT_EQ(coupon.entry().text(), "");
    EXPECT_EQ(ui.shown.back().subject, "");
    EXPECT_EQ(ui.shown.back().text, "해당하는 쿠폰 번호가 없습니다.");
    // Entering again without typing shows that the entry really is empty: the recorded call has
    // nothing after the space.
    coupon.enter();
    EXPECT_EQ(network.calls.back(), "getCoupon ");
}

TEST_F(CouponTest, TheReceiveScreensBackPlateIsTwiceItsSizeAndTurned) {
    // The plate is recognised by its frame number in the sheet. Children that are not sprites give
    // null in the cast and are passed over.
    const int frame = coupon.sheet()->frameIndex("bg_enterback");
    const plat::Sprite* plate = nullptr;
    for (const auto& child : coupon.group("receiveScreen").children()) {
        auto* sprite = dynamic_cast<const plat::Sprite*>(child.get());
        if (sprite && sprite->frame() == frame) plate = sprite;
    }
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->xScale(), 2);
    EXPECT_EQ(plate->yScale(), 2);
    EXPECT_EQ(plate->rotation(), 180);
}

TEST_F(CouponTest, OpeningAlwaysShowsMain) {
    // The window is closed while in receive, so this fails if the last state is kept for the next
    // opening.
    coupon.goTo("receive");
    coupon.off();
    coupon.show();
    coupon.refresh();
    EXPECT_EQ(coupon.state(), "main");
    EXPECT_TRUE(shown("mainScreen"));
    EXPECT_FALSE(shown("receiveScreen"));
    EXPECT_EQ(coupon.entry().x(), 480 + 3000);
}

TEST_F(CouponTest, MissionStatusesFollowTheClearedStages) {
    EXPECT_EQ(coupon.missions()[0]["status"], "opened");
    EXPECT_EQ(coupon.missions()[1]["status"], "locked");
    coupon.goTo("receive");
    EXPECT_EQ(coupon.receiveTableView().numRows(), 2);
    // Missions are numbered from 1 here, so 1 is missions()[0]. Its status becomes received with
    // the call itself; no reply is played.
    coupon.receiveMission(1);
    EXPECT_EQ(network.calls.back(), "issueCoupon 1");
    EXPECT_EQ(coupon.missions()[0]["status"], "received");
}

TEST_F(CouponTest, HistoryBackReturnsToReceiveWithItsListRebuilt) {
    // The issued list is filled directly, so history has a row without a coupon being issued
    // first. copyIssued also counts from 1, hence 1 picks AB12.
    coupon.issued() = plat::Json::array({{{"mission", "서막 1막 10장\n클리어"}, {"num", "AB12"}}});
    coupon.goTo("receive");
    coupon.goTo("history");
    EXPECT_TRUE(coupon.historyTable().isVisible());
    EXPECT_FALSE(shown("historyHideScreen"));
    EXPECT_EQ(coupon.historyTable().numRows(), 1);
    coupon.copyIssued(1);
    EXPECT_EQ(clipboard.copies, (std::vector<std::string>{"AB12"}));
    EXPECT_EQ(ui.shown.back().text, "복사되었습니다.");
    coupon.back();
    EXPECT_EQ(coupon.state(), "receive");
    EXPECT_TRUE(shown("historyHideScreen"));
    EXPECT_FALSE(coupon.historyTable().isVisible());
    EXPECT_EQ(coupon.receiveTableView().numRows(), 2);
    coupon.back();
    EXPECT_EQ(coupon.state(), "main");
}

TEST_F(CouponTest, WithoutAClipboardACopyReportsNothingCopied) {
    Coupon bare{context, network, ui, nullptr};
    bare.initialize();
    bare.issued() = plat::Json::array({{{"num", "AB12"}}});
    // Popups are counted beforehand because the check is that the copy adds none, whatever was
    // shown earlier.
    const std::size_t popups = ui.shown.size();
    bare.copyIssued(1);
    EXPECT_EQ(ui.shown.size(), popups) << "no \"copied\" for a copy that went nowhere";
    bare.removeAll();
}

}  // namespace
}  // namespace ov
