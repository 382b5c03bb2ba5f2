/*
 * Drives the mailbox popup against a fake network, from opening to closing. Opening asks for the
 * list once, and the reply, given by hand, fills the table and writes one openMail log. Receiving
 * takes rows off the table at once but drops the mails themselves only when the reply comes, so
 * row count and list size differ in between. The back key ends a visit with onClose first and
 * dataReset second. The helpers for remaining time and frame names are called directly.
 */
#include "online/popups/mailbox.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "platform/app/random.h"
#include "platform/display/text.h"
#include "platform/net/rest_client.h"
#include "platform/widget/table_view.h"
#include "tests/online/popups/popup_fakes.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

// Builds one mail record in the shape of the server's list. Without an expiry the timeLimit key is
// left out altogether, and mailTimeLeft takes its absence as no limit. An expiry is cut to whole
// seconds before it becomes an ISO date.
plat::Json mail(const std::string& id, int itemNo, int count, std::optional<double> expiry = std::nullopt) {
    plat::Json m{{"objectId", id}, {"sender", "tavi"}, {"message", "hi"}, {"itemNo", itemNo}, {"itemCount", count}};
    if (expiry)
        m["timeLimit"] = {{"__type", "Date"},
                          {"iso", plat::RestClient::timestampToISODate(static_cast<std::int64_t>(*expiry))}};
    return m;
}

TEST(MailTimeLeft, Table) {
    const double now = 1'800'000'000;
    struct Case {
        std::optional<double> left;
        int language;
        std::string text;
    };
    // 60 seconds still counts as less than a minute and 61 is the first 0h 1m; a mail already
    // expired reads the same as 60. Days appear from 86400 on. The long case is 191250 seconds,
    // which gives 2 days, 5 hours and 7 minutes with the last 30 seconds dropped.
    const Case cases[] = {
        {std::nullopt, kLanguageEnglish, "No time limit"},
        {std::nullopt, kLanguageKorean, "무기한"},
        {60, kLanguageEnglish, "Less than 1 minute"},
        {-3600, kLanguageKorean, "1분 미만"},
        {61, kLanguageEnglish, "0h 1m"},
        {86399, kLanguageEnglish, "23h 59m"},
        {86400, kLanguageEnglish, "1d 0h 0m"},
        {2 * 86400 + 5 * 3600 + 7 * 60 + 30, kLanguageKorean, "2일 5시간 7분"},
        {3 * 3600 + 120, kLanguageKorean, "3시간 2분"},
    };
    for (const auto& c : cases) {
        auto m = mail("a", 10001, 1, c.left ? std::optional<double>(now + *c.left) : std::nullopt);
        EXPECT_EQ(mailTimeLeft(m, now, c.language), c.text) << (c.left ? *c.left : -1);
    }
}

class MailboxTest : public testing::PopupTest {
protected:
    MailboxTest() {
        // The scene path and the back handler are set before the mailbox opens, because the
        // mailbox adds its own part to the one and covers the other, and the close test checks
        // that both come back.
        context.ga().reset();
        context.ga().enterScene("village/");
        screenKey = globals().backKeys.push(BackHandler([this] { ++villageBacks; }));
        network.mails = plat::Json::array({mail("m1", 10002, 100, network.now + 7200), mail("m2", 31201, 1)});
        box.initialize();
    }
    // Shows the box and answers its list request with network.mails. The same array serves as the
    // fake's store, which shrinks as mails are deleted.
    void open() {
        box.show([this] { order.push_back("onClose"); }, [this] { order.push_back("dataReset"); });
        network.answer(network.mails);
    }
    Mailbox box{context, network, ui};
    int villageBacks = 0;
    std::vector<std::string> order;
    BackKeyScope screenKey;
};

TEST_F(MailboxTest, OpeningListsTheMailsAndLogsThem) {
    open();
    EXPECT_EQ(context.ga().getCurrentScene(), "village/mailbox/");
    EXPECT_EQ(box.tableView().numRows(), 2);
    ASSERT_EQ(ui.logs.size(), 1u);
    EXPECT_EQ(ui.logs[0], (plat::Json{{"name", "openMail"},
                                      {"params",
                                       {{{"itemCount", 100}, {"itemNo", 10002}, {"objectId", "m1"}},
                                        {{"itemCount", 1}, {"itemNo", 31201}, {"objectId", "m2"}}}}}));
    EXPECT_TRUE(box.postManAni().isPlaying());
}

TEST_F(MailboxTest, TheMessageWrapsAt280Points) {
    open();
    plat::TableRow* row = box.tableView().rowView(1);
    ASSERT_NE(row, nullptr);
    const plat::Text* message = nullptr;
    // The row's children are told apart by type and content. The sender is tavi, so only the
    // message can match hi.
    for (const auto& child : row->children()) {
        auto* text = dynamic_cast<const plat::Text*>(child.get());
        if (text && text->options().text == "hi") message = text;
    }
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->options().width, 280);
}

TEST_F(MailboxTest, RewardAndSenderFrames) {
    EXPECT_EQ(mailRewardFrame(10004, network), "icon_in_evolutionstone");
    EXPECT_EQ(mailRewardFrame(10001, network), "icon_in_toffee_gold");
    EXPECT_EQ(mailRewardFrame(31201, network), "icon_in_hat");
    // An item number with no known frame gives an empty name rather than an error, and so does an
    // unknown sender below.
    EXPECT_EQ(mailRewardFrame(55555, network), "");
    EXPECT_EQ(mailSenderFrame("bluemoth"), "icon_member_bluemoth");
    EXPECT_EQ(mailSenderFrame("stranger"), "");
}

TEST_F(MailboxTest, EmptyListStillLogsAndReceiveAllDoesNothing) {
    network.mails = plat::Json::array();
    open();
    EXPECT_EQ(box.tableView().numRows(), 0);
    EXPECT_EQ(ui.logs.at(0), (plat::Json{{"name", "openMail"}, {"params", plat::Json::array()}}));
    box.receiveAll();
    // The call from opening is still the only one: with an empty list, receiveAll does not reach
    // the network.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"mailBox_getMails"}));
}

TEST_F(MailboxTest, ReceiveOneRemovesTheRowAtOnceAndTheMailOnTheReply) {
    open();
    box.receive("m1");
    EXPECT_EQ(box.tableView().numRows(), 1);
    // The row is gone but the list still holds both mails, since the server has not confirmed yet.
    EXPECT_EQ(box.list().size(), 2u);
    network.answer({{"user", {}}});
    EXPECT_EQ(network.calls, (std::vector<std::string>{"mailBox_getMails", "mailBox_receive m1", "deleteMail m1"}));
    EXPECT_EQ(box.list().size(), 1u);
    EXPECT_EQ(network.mails.size(), 1u);
    // Receiving runs dataReset alone; onClose is kept for closing.
    EXPECT_EQ(order, (std::vector<std::string>{"dataReset"}));
    box.receive("m2");
    network.answer();
    EXPECT_TRUE(box.list().empty());
    box.receiveAll();
    // Both mails are gone by now, so receiveAll adds nothing and the deletion of m2 stays the last
    // call.
    EXPECT_EQ(network.calls.back(), "deleteMail m2");
}

TEST_F(MailboxTest, ReceiveAllEmptiesAndASecondPressDoesNothing) {
    open();
    box.receiveAll();
    EXPECT_EQ(box.tableView().numRows(), 0);
    network.answer();
    EXPECT_TRUE(box.list().empty());
    EXPECT_TRUE(network.mails.empty());
    box.receiveAll();
    EXPECT_EQ(network.calls, (std::vector<std::string>{"mailBox_getMails", "mailBox_receiveAll", "deleteAllMail"}));
}

TEST_F(MailboxTest, BackKeyClosesLikeTheCloseButtonInOrder) {
    open();
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(box.display_obj()->isVisible());
    EXPECT_EQ(order, (std::vector<std::string>{"onClose", "dataReset"}));
    EXPECT_EQ(context.ga().getCurrentScene(), "village/");
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(villageBacks, 1);
}

TEST_F(MailboxTest, ThePostmanBlinksAgainAfterARandomPauseUntilStopped) {
    auto scripted = std::make_unique<plat::ScriptedRandom>();
    scripted->push(1000);
    scripted->push(5000);
    // The pointer is taken before ownership moves to the runtime, so that the draws can still be
    // counted.
    auto* random = scripted.get();
    runtime.setRandom(std::move(scripted));
    int blinks = 0;
    // The listener has to be in place before open, or the first blink's began event would be
    // missed.
    box.postManAni().addEventListener("sprite", [&](const plat::Json& e) {
        blinks += e.value("phase", "") == "began";
        return false;
    });
    open();
    runtime.app().advanceMs(1500);  // 600 ms blink, then the 1000 ms pause
    EXPECT_EQ(blinks, 1);
    // Now at 1800 ms. The first blink ended at 600 and the pause at 1600, so the second blink has
    // begun, still on one draw.
    runtime.app().advanceMs(300);
    EXPECT_EQ(blinks, 2);
    EXPECT_EQ(random->draws(), 1u);
    // Now at 2500 ms. The second blink ended at 2200 and the 5000 ms pause was drawn, which would
    // start a third blink at 7200. Stopping must prevent that, so the clock runs on to 8500.
    runtime.app().advanceMs(700);
    EXPECT_EQ(random->draws(), 2u);
    box.stop();
    runtime.app().advanceMs(6000);
    EXPECT_EQ(blinks, 2);
}

TEST_F(MailboxTest, AReplyAfterTheMailboxIsGoneDoesNothing) {
    auto gone = std::make_unique<Mailbox>(context, network, ui);
    gone->initialize();
    gone->show([] {}, [] {});
    // The list request is still open when the mailbox is destroyed. A handled reply would write an
    // openMail log even for an empty list, so no log at all means the callback did nothing.
    gone->removeAll();
    gone.reset();
    network.answer(network.mails);
    EXPECT_TRUE(ui.logs.empty());
}

}  // namespace
}  // namespace ov
