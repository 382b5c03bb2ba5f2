// The store client on FakeStore: what each report leads to on each platform
// (consume, backend call, notice, done, finish), the product ids, the kept
// receipts and where receipts never appear.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/store.h"
#include "screens/shop/store.h"
#include "tests/core/console_capture.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {
namespace {

using plat::Json;
using plat::TransactionState;
using S = TransactionState;

constexpr const char* kSuffix = "_ov";

class StoreTest : public ScreensTest {
protected:
    // Gives a started client whose calls are recorded from here on. The caller owns it, and
    // destroying it stands for closing the game: rt, net and fake live on, and with them a kept
    // receipt.
    std::unique_ptr<StoreClient> startStore(StorePlatform platform) {
        auto store = std::make_unique<StoreClient>(rt, *net, &fake, platform, kSuffix);
        store->initialize();
        frames(10);  // the restore 100 ms after the start
        fake.calls.clear();
        return store;
    }
    // Answers every open backend call with a credit.
    void credit() {
        // The size is read anew on each turn, so a request that a reply sets off gets an answer
        // too.
        while (http.sent.size() > answered) {
            ++answered;
            // One body carries the fields for diamond, package and elixir purchases, so the cases
            // need no replies of their own.
            answerResult({{"cash", 900}, {"flatRateDayCount", 0}, {"package_lv", 1}, {"items", Json::object()}});
        }
    }
    std::vector<std::string> backendCalls() const {
        std::vector<std::string> calls;
        for (const auto& sent : http.sent) {
            const std::string& url = sent.request.url;
            const Json body = Json::parse(sent.request.body);
            // Gives such lines as "cashPurchase 2 r1": the last part of the address, the product
            // id if the body has one, then the receipt. Package and elixir calls carry no product,
            // as in "lvPkgPurchase r5".
            std::string call = url.substr(url.rfind('/') + 1);
            if (body.contains("productId")) call += " " + plat::toText(body["productId"]);
            calls.push_back(call + " " + body.value("receipt", ""));
        }
        return calls;
    }
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        // rfind from position 0 tests for a prefix, so overlays and other entries are left out.
        for (const auto& s : ui.shown)
            if (s.rfind("popup:", 0) == 0) out.push_back(s);
        return out;
    }
    plat::FakeStore fake;
    std::size_t answered = 0;
};

struct Report {
    TransactionState state;
    const char* product;
    const char* receipt;
    const char* error;
};

struct StoreCase {
    const char* name;
    StorePlatform platform;
    std::vector<Report> reports;
    std::vector<std::string> storeCalls;  // after the purchase
    std::vector<std::string> backend;
    std::vector<std::string> notices;
    // How often the purchase's callback ran.
    int done;
};

const std::string kThanks =
    "popup:Thank you very much\nfor your purchase.|You just helped making\nOstravine a better realm!";

TEST_F(StoreTest, EachReportOnEachPlatform) {
    // Each case starts by buying product 2, which is tier6_ov, and then plays its reports. Android
    // answers a purchase with a consume call and sends the receipt when the consumption arrives;
    // that report has no receipt, so the kept one is used. iOS sends at once. A restored or
    // refunded report leaves the callback unrun, as does a report about another product, while
    // cancelled, failed and unknown states run it. Two reports mean two finish calls, even for the
    // same product.
    const StoreCase cases[] = {
        {"android: purchased consumes, the consumption sends the receipt",
         StorePlatform::Android,
         {{S::Purchased, "tier6_ov", "r1", ""}, {S::Consumed, "tier6_ov", "", ""}},
         {"consume tier6_ov", "finish tier6_ov", "finish tier6_ov"},
         {"cashPurchase 2 r1"},
         {kThanks},
         1},
        {"ios: purchased finishes first and sends at once",
         StorePlatform::Ios,
         {{S::Purchased, "tier6_ov", "r1", ""}},
         {"finish tier6_ov"},
         {"cashPurchase 2 r1"},
         {kThanks},
         1},
        {"android: restored does nothing",
         StorePlatform::Android,
         {{S::Restored, "tier6_ov", "r2", ""}},
         {"finish tier6_ov"},
         {},
         {},
         0},
        {"ios: restored does nothing",
         StorePlatform::Ios,
         {{S::Restored, "tier6_ov", "r2", ""}},
         {"finish tier6_ov"},
         {},
         {},
         0},
        {"refunded does nothing",
         StorePlatform::Android,
         {{S::Refunded, "tier6_ov", "r3", ""}},
         {"finish tier6_ov"},
         {},
         {},
         0},
        {"cancelled",
         StorePlatform::Android,
         {{S::Cancelled, "tier6_ov", "", ""}},
         {"finish tier6_ov"},
         {},
         {"popup:Note|Purchase canceled."},
         1},
        {"failed shows the store's text",
         StorePlatform::Android,
         {{S::Failed, "tier6_ov", "", "boom"}},
         {"finish tier6_ov"},
         {},
         {"popup:Note|Purchase failed\n boom"},
         1},
        {"an unknown state counts as failed",
         StorePlatform::Ios,
         {{static_cast<TransactionState>(99), "tier6_ov", "", "odd"}},
         {"finish tier6_ov"},
         {},
         {"popup:Note|Purchase failed\n odd"},
         1},
        {"done runs once for two reports",
         StorePlatform::Android,
         {{S::Failed, "tier6_ov", "", "a"}, {S::Cancelled, "tier6_ov", "", ""}},
         {"finish tier6_ov", "finish tier6_ov"},
         {},
         {"popup:Note|Purchase failed\n a", "popup:Note|Purchase canceled."},
         1},
        {"a report about another product leaves done alone",
         StorePlatform::Ios,
         {{S::Failed, "tier5_ov", "", "x"}, {S::Purchased, "monthly_ov", "r4", ""}},
         {"finish tier5_ov", "finish monthly_ov"},
         {"cashPurchase 1 r4"},
         {"popup:Note|Purchase failed\n x", kThanks},
         0},
        {"a consumption with no receipt anywhere fails and frees the buyer",
         StorePlatform::Android,
         {{S::Consumed, "tier6_ov", "", ""}},
         {"finish tier6_ov"},
         {},
         {"popup:Note|Purchase failed\n "},
         1},
        {"the package and the elixir go to their own functions",
         StorePlatform::Ios,
         {{S::Purchased, "lvuppkg_ov", "r5", ""}, {S::Purchased, "brew_ov", "r6", ""}},
         {"finish lvuppkg_ov", "finish brew_ov"},
         {"lvPkgPurchase r5", "brewPurchase r6"},
         {kThanks, kThanks},
         0},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadPlayer();
        // The cases share one fixture. answered has to go back to 0 with the list, or credit would
        // take the next case's first request as already answered.
        http.sent.clear();
        answered = 0;
        ui.shown.clear();
        auto store = startStore(c.platform);
        int done = 0;
        store->purchase(2, [&] { ++done; });
        ASSERT_EQ(fake.calls, std::vector<std::string>{"purchase tier6_ov"});
        fake.calls.clear();
        for (const Report& r : c.reports) {
            fake.report(r.state, r.product, r.receipt, r.error);
            // The request has to be out before credit looks for it.
            frames();
            credit();
        }
        EXPECT_EQ(fake.calls, c.storeCalls);
        EXPECT_EQ(backendCalls(), c.backend);
        EXPECT_EQ(notices(), c.notices);
        EXPECT_EQ(done, c.done);
        // Credited receipts are dropped, and restored or refunded ones are not kept.
        EXPECT_TRUE(store->kept().empty());
    }
}

TEST_F(StoreTest, ProductIdsFollowThePlatform) {
    auto android = startStore(StorePlatform::Android);
    // Slot 0 is the package, 1 to 7 are the diamond products and 8 is the elixir, so a diamond
    // product's id is also its index.
    EXPECT_EQ(android->identifiers().size(), 9u);
    EXPECT_EQ(android->identifiers()[7], "tier1_ov");
    EXPECT_EQ(android->identifiers()[0], "lvuppkg_ov");
    EXPECT_EQ(android->indexOf("brew_ov"), 8);
    auto ios = startStore(StorePlatform::Ios);
    // iOS spells the last diamond product tier_1_ov, with an extra underscore; tier6_ov is the
    // same on both platforms.
    EXPECT_EQ(ios->identifiers()[7], "tier_1_ov");
    ios->purchase(7, [] {});
    EXPECT_EQ(fake.calls, std::vector<std::string>{"purchase tier_1_ov"});
}

TEST_F(StoreTest, RestoreRunsEverywhereButIos) {
    for (StorePlatform platform : {StorePlatform::Android, StorePlatform::Ios}) {
        fake.calls.clear();
        // Built by hand, since startStore clears the very call this test looks for.
        StoreClient store(rt, *net, &fake, platform, kSuffix);
        store.initialize();
        frames(10);
        const bool restored = std::count(fake.calls.begin(), fake.calls.end(), "restore") == 1;
        EXPECT_EQ(restored, platform == StorePlatform::Android);
    }
}

TEST_F(StoreTest, WithNothingToBuyWithTheNoticeAndDoneAtOnce) {
    // Two ways to have nothing to buy with: a null store here, and a store that refuses purchases
    // below. Both must run the callback at once, or the buyer would stay blocked. The counter is
    // shared, so it goes to 1 and then 2.
    StoreClient none(rt, *net, nullptr, StorePlatform::Android, kSuffix);
    none.initialize();
    int done = 0;
    none.purchase(2, [&] { ++done; });
    EXPECT_EQ(done, 1);
    fake.purchasesAllowed = false;
    auto store = startStore(StorePlatform::Android);
    store->purchase(2, [&] { ++done; });
    EXPECT_EQ(done, 2);
    // The refusing store is not even asked to buy.
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(notices(), std::vector<std::string>(2, "popup:Note|Please check your\ndevice setting."));
}

TEST_F(StoreTest, AKeptReceiptIsSentAgainAtTheNextStartAfterAFailedReply) {
    loadPlayer();
    {
        // The block ends the first run by destroying its client, while the receipt stays in rt's
        // boxes.
        auto store = startStore(StorePlatform::Android);
        int done = 0;
        store->purchase(3, [&] { ++done; });
        fake.report(S::Purchased, "tier5_ov", "paid-1");
        // Kept before the consumption is asked for.
        ASSERT_EQ(store->kept().size(), 1u);
        fake.report(S::Consumed, "tier5_ov");
        frames();
        EXPECT_EQ(lastFunction(), "cashPurchase");
        answerError("the store is unreachable");
        // A failed reply neither runs the callback nor drops the receipt, since the purchase is
        // paid but not credited.
        EXPECT_EQ(done, 0);
        EXPECT_EQ(store->kept().size(), 1u);
        // The same report again sends nothing more in this run.
        fake.report(S::Consumed, "tier5_ov");
        frames();
        EXPECT_EQ(requests(), 1u);
    }
    // The next start: logged in, the kept receipt goes out again, once.
    auto store = startStore(StorePlatform::Android);
    // Time enough for the new client to send what is kept. That makes two requests, because the
    // one from the first run still counts.
    frames(60);
    ASSERT_EQ(requests(), 2u);
    EXPECT_EQ(lastBody()["receipt"], "paid-1");
    // The store's id tier5_ov is turned back into product 3 for the backend.
    EXPECT_EQ(lastBody()["productId"], 3);
    // Longer waiting must not send the receipt again while the reply is open.
    frames(120);
    EXPECT_EQ(requests(), 2u);
    answerResult({{"cash", 900}, {"flatRateDayCount", 0}});
    EXPECT_TRUE(store->kept().empty());
    EXPECT_EQ(net->getCash(), 900);
}

// The first reply was lost after the backend credited the receipt: a later
// start's re-send is answered as already credited and ends the receipt
// without an alert, a restart or a second credit.
TEST_F(StoreTest, AKeptReceiptTheBackendAlreadyCreditedEndsQuietly) {
    loadPlayer();
    // Declared outside the block, so the second run can show that the first run's callback is not
    // called later.
    int done = 0;
    {
        auto store = startStore(StorePlatform::Android);
        store->purchase(3, [&] { ++done; });
        fake.report(S::Purchased, "tier5_ov", "paid-2");
        fake.report(S::Consumed, "tier5_ov");
        frames();
        ASSERT_EQ(lastFunction(), "cashPurchase");
        // The game closes before the reply comes.
        ASSERT_EQ(store->kept().size(), 1u);
    }
    ui.shown.clear();
    const int restarts = ui.restarts;
    auto store = startStore(StorePlatform::Android);
    frames(60);
    // The first run's request was left unanswered and still counts.
    ASSERT_EQ(requests(), 2u);
    EXPECT_EQ(lastBody()["receipt"], "paid-2");
    // alreadyCredited changes what the buyer sees, not the balance: cash is still taken from the
    // reply, but no thanks are shown.
    answerResult({{"cash", 1200}, {"flatRateDayCount", 0}, {"alreadyCredited", true}});
    EXPECT_TRUE(store->kept().empty());
    EXPECT_EQ(net->getCash(), 1200);
    EXPECT_TRUE(notices().empty());
    for (const std::string& shown : ui.shown) EXPECT_EQ(shown.rfind("alert:", 0), std::string::npos) << shown;
    EXPECT_EQ(ui.restarts, restarts);
    EXPECT_EQ(done, 0);
    // Nothing is left to send again.
    store->sendKept();
    EXPECT_EQ(requests(), 2u);

    // The same answer to this run's own purchase frees the buyer, still without a thank-you.
    store->purchase(4, [&] { ++done; });
    fake.report(S::Purchased, "tier4_ov", "paid-3");
    fake.report(S::Consumed, "tier4_ov");
    frames();
    answerResult({{"cash", 1200}, {"flatRateDayCount", 0}, {"alreadyCredited", true}});
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(store->kept().empty());
}

TEST_F(StoreTest, AReceiptTheBackendKeepsRefusingIsGivenUp) {
    loadPlayer();
    plat::Box& box = rt.boxes().box(StoreClient::kBoxName);
    // A kept row holds the store's id and a count of sends. With 4 already made, the start below
    // makes the fifth; the refusal keeps the row, and the start after that drops it without a
    // sixth.
    box.set(StoreClient::kKeptKey, Json::array({{{"productId", "tier4_ov"}, {"receipt", "old"}, {"sends", 4}}}));
    auto store = startStore(StorePlatform::Android);
    frames(60);
    ASSERT_EQ(requests(), 1u);
    answerError("this receipt was already used");
    EXPECT_EQ(store->kept().size(), 1u);
    auto next = startStore(StorePlatform::Android);
    frames(60);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(next->kept().empty());
}

TEST_F(StoreTest, TheReceiptStaysOutOfTheConsoleTheRecordAndTheNotices) {
    loadPlayer();
    // Set up before the client starts, so the capture covers its whole run.
    ov::testing::ConsoleCapture console;
    const std::string record = rt.device().temporaryDirectory() + "/record.txt";
    rt.recorder().open(record);
    auto store = startStore(StorePlatform::Android);
    store->purchase(4, [] {});
    fake.report(S::Purchased, "tier4_ov", "secret-receipt-77");
    fake.report(S::Consumed, "tier4_ov");
    frames();
    // Two paths that might print a receipt: a refused backend call, and a failed report that
    // carries the receipt itself.
    answerError("refused");
    fake.report(S::Failed, "tier4_ov", "secret-receipt-77", "declined");
    frames();
    std::ifstream file(record);
    std::stringstream content;
    content << file.rdbuf();
    // Finding the call first proves that the record was written; otherwise the search for the
    // receipt would pass on an empty file.
    EXPECT_NE(content.str().find("cashPurchase"), std::string::npos);
    EXPECT_EQ(content.str().find("secret-receipt"), std::string::npos);
    for (const std::string& line : console.lines) EXPECT_EQ(line.find("secret-receipt"), std::string::npos) << line;
    for (const std::string& shown : ui.shown) EXPECT_EQ(shown.find("secret-receipt"), std::string::npos) << shown;
}

}  // namespace
}  // namespace ov::test
