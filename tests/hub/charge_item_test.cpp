/*
 * Checks how the hub's date text becomes Unix time and how ChargeItem uses such times to grow a
 * count by one per charge period. Each counter test logs in, builds a counter, whose constructor
 * sends the load request, and answers that request with encrypted XML. Only then does it advance
 * the virtual clock and call the counter, comparing the count, the remaining seconds and the last
 * element sent. The fixture shares the client, clock, log and pending request id between these
 * steps.
 */
#include "hub/vostel_helper.h"

#include "tests/hub/hub_fixture.h"
#include "tests/hub/time_zone_guard.h"

namespace ov::hub::testing {
namespace {

// convertUnixTimestamp ----------------------------------------------------

struct TimeCase {
    const char* zone;
    const char* text;
    std::int64_t seconds;
    std::int64_t milliseconds;
};

// The same text gives different seconds by zone: noon on 1 July is 03:00 UTC in Seoul and 16:00
// UTC in New York, 46800 s apart.
const TimeCase kTimes[] = {
    {"Asia/Seoul", "2024-07-01 12:00:00.789", 1719802800, 789},
    {"America/New_York", "2024-07-01 12:00:00.789", 1719849600, 789},  // daylight time, UTC-4
    {"America/New_York", "2024-01-15 12:00:00.7", 1705338000, 7},  // standard time; digits as ms
    {"Asia/Seoul", "at 2024-07-01 12:00:00.5 KST", 1719802800, 5},  // found inside other text
    {"Asia/Seoul", "2024-07-01 12:00:00", 1719802800, 0},  // no fraction
    {"UTC", "1970-01-01 00:00:00.000", 0, 0},
};

class ConvertUnixTimestamp : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ConvertUnixTimestamp, ReadsTheTextAsLocalTime) {
    const TimeCase& c = GetParam();
    // Must be in place before the conversion, because the result depends on the zone of the
    // process and not on anything in the text.
    TimeZoneGuard zone(c.zone);
    const auto time = convertUnixTimestamp(c.text);
    ASSERT_TRUE(time) << c.text;
    EXPECT_EQ(time->seconds, c.seconds);
    EXPECT_EQ(time->milliseconds, c.milliseconds);
}

INSTANTIATE_TEST_SUITE_P(Zones, ConvertUnixTimestamp, ::testing::ValuesIn(kTimes));

TEST(ConvertUnixTimestampText, RefusesTextWithoutADateAndTime) {
    EXPECT_FALSE(convertUnixTimestamp(""));
    EXPECT_FALSE(convertUnixTimestamp("2024-07-01"));
    EXPECT_FALSE(convertUnixTimestamp("2024/07/01 12:00:00"));
    // The year has the right shape but is too large for a 32-bit integer, so it must be refused
    // and not wrapped or thrown on.
    EXPECT_FALSE(convertUnixTimestamp("99999999999-01-01 00:00:00"));
}

// mktime would carry a field over into the next; the hub never means that.
TEST(ConvertUnixTimestampText, RefusesFieldsOutOfRangeAndEndlessText) {
    TimeZoneGuard zone("UTC");
    // Each text breaks one field by the smallest step where it can, such as month 13 or day 0. The
    // last has a valid date but a fraction of twenty nines, which no 64-bit integer holds.
    for (const char* text : {"2024-13-01 00:00:00", "2024-00-10 00:00:00", "2024-07-32 00:00:00", "2024-07-00 00:00:00",
                             "2024-07-01 24:00:00", "2024-07-01 12:60:00", "2024-07-01 12:00:61", "1800-01-01 00:00:00",
                             "2024-07-01 12:00:00.99999999999999999999"}) {
        EXPECT_FALSE(convertUnixTimestamp(text)) << text;
    }
    // Length alone must not crash the parser or make it throw.
    EXPECT_FALSE(convertUnixTimestamp(std::string(100000, '1') + "-01-01 00:00:00"));
    // The highest values still accepted: 29 February in a leap year, and second 60, which leap
    // seconds use.
    EXPECT_TRUE(convertUnixTimestamp("2024-02-29 23:59:60"));
}

// ChargeItem ---------------------------------------------------------------

constexpr long kBase = 101;
// One counter spans two hub items: 101 holds the count in ITEM_CNT, and 102 holds in ITEM_ATTR the
// seconds its running charge had already run at UP_TIME.
constexpr long kTime = 102;

// Builds one record as the hub would send it. Values go in unescaped, so they must not contain XML
// special characters. Type 7 suits the count item; the time item is passed as 8, and both types
// come back in the changes sent.
std::string item(long id, long count, long attr, const std::string& upTime, long type = 7) {
    return "<item ITEM_ID=\"" + std::to_string(id) + "\" ITEM_CNT=\"" + std::to_string(count) + "\" ITEM_TYPE=\"" +
           std::to_string(type) + "\" ITEM_ATTR=\"" + std::to_string(attr) + "\" UP_TIME=\"" + upTime + "\"/>";
}

class ChargeItemTest : public HubClientTest {
protected:
    // The log-in has to precede any counter, since the constructor sends its request at once and
    // replies are encrypted with the session's key.
    void SetUp() override {
        ASSERT_TRUE(client.setOptions(plainOptions()));
        logIn();
    }

    // The constructor sends the load request itself, so the last request is this counter's and its
    // id is kept for load(). The counter returned is still unloaded.
    std::unique_ptr<ChargeItem> makeCounter(long chargeSec, long cap) {
        auto counter = std::make_unique<ChargeItem>(client, clock, kBase, kTime, chargeSec, cap,
                                                    [this](std::string_view line) { log.emplace_back(line); });
        infoRequest = http.last().id;
        return counter;
    }

    // Uses the client's current key, so the client must still be in the session that sent the
    // request.
    void reply(plat::HttpRequestId id, const std::string& xml) { answer(id, aesReply(xml, client.getSecretKey())); }

    // Loads with the hub's time `now` and a time item run `secondsRun` seconds at `upTime`.
    void load(const std::string& now, long count, const std::string& upTime, long secondsRun) {
        // The charge start works out as `upTime` less `secondsRun`, and the reply's own time
        // attribute tells the counter what the hub's clock reads now.
        reply(infoRequest, "<itemsinfo error=\"0\" time=\"" + now + "\">" + item(kBase, count, 0, upTime) +
                               item(kTime, 0, secondsRun, upTime, 8) + "</itemsinfo>");
    }

    // Loaded with `elapsed` seconds since the charge start (the hub's clock at
    // 12:00:00 + elapsed, the time item written at 12:00:00 with 0 run).
    std::unique_ptr<ChargeItem> loaded(long chargeSec, long cap, long count, long elapsed) {
        auto counter = makeCounter(chargeSec, cap);
        load("2024-07-01 12:00:00.000", count, "2024-07-01 12:00:00.000", 0);
        // Advanced only after the reply, which ties the hub's time to this clock; time passed
        // before it would not count as elapsed.
        clock.advanceMs(elapsed * 1000.0);
        return counter;
    }

    std::string lastElement() const { return sentElement(http.last().request, client.getSecretKey()); }

    // The expected change for both items. `op` is 1 to add, 2 to take away and 0 to set, with
    // `count` positive even when taking away; the time item is always set, to the seconds already
    // run. Call it after the send and before another, because it derives the packet number from
    // the current count less one.
    std::string changeElement(int op, long count, long seconds) const {
        return "<itemsdata pkcount=\"" + std::to_string(client.packetCount() - 1) +
               "\" authid=\"AUTH1\"><item itemtype=\"7\" itemcount=\"" + std::to_string(count) +
               "\" itemid=\"101\" "
               "itemattr=\"0\" operator=\"" +
               std::to_string(op) +
               "\"></item><item itemtype=\"8\" itemcount=\"0\" "
               "itemid=\"102\" itemattr=\"" +
               std::to_string(seconds) + "\" operator=\"0\"></item></itemsdata>";
    }

    // The hub's times are local text, so a fixed zone keeps the tests independent of the machine
    // they run on.
    TimeZoneGuard zone{"Asia/Seoul"};
    plat::VirtualClock clock;
    std::vector<std::string> log;
    // The request load() answers. A test that calls sync() must store the new id here first.
    plat::HttpRequestId infoRequest = 0;
};

TEST_F(ChargeItemTest, AsksForBothItemsAtOnce) {
    auto counter = makeCounter(10, 5);
    EXPECT_EQ(
        lastElement(),
        R"(<itemsinfo pkcount="1" authid="AUTH1" category="2"><item value="101"></item><item value="102"></item></itemsinfo>)");
}

TEST_F(ChargeItemTest, BeforeTheFirstReplyNothingMoves) {
    auto counter = makeCounter(10, 5);
    // Besides the return values, the refused calls must send nothing, so the number of requests is
    // compared at the end.
    const std::size_t sent = http.sent.size();
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_INIT);
    EXPECT_EQ(counter->getItemCount(), 0);
    EXPECT_EQ(counter->getRemainTime(), 0);
    EXPECT_EQ(counter->getItem(), nullptr);
    EXPECT_FALSE(counter->addItemCount(1));
    EXPECT_FALSE(counter->setItemCount(1));
    EXPECT_FALSE(counter->getDiffToFull());
    EXPECT_EQ(http.sent.size(), sent);
}

TEST_F(ChargeItemTest, LoadingPutsTheChargeStartBackByTheSecondsAlreadyRun) {
    auto counter = makeCounter(60, 5);
    load("2024-07-01 12:00:10.000", 2, "2024-07-01 12:00:00.000", 30);
    ASSERT_TRUE(counter->isLoaded());
    // Charge start 11:59:30, hub time 12:00:10: 40 s into a 60 s charge.
    EXPECT_EQ(counter->getRemainTime(), 20);
    EXPECT_EQ(counter->getItemCount(), 2);
    EXPECT_EQ(counter->getItem()->at("ITEM_TYPE"), "7");
    EXPECT_EQ(log.back(), "chargeItem loaded");
}

TEST_F(ChargeItemTest, AddsWholeChargesAndKeepsTheRemainder) {
    auto counter = loaded(10, 5, 2, 25);
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_WITHOUTSYNC);
    // 25 s at 10 s per charge is two whole charges and 5 s over, so 2 becomes 4. The count rises
    // before the hub has replied to the change.
    EXPECT_EQ(counter->getItemCount(), 4);
    EXPECT_EQ(lastElement(), changeElement(1, 2, 5));
    EXPECT_EQ(counter->getRemainTime(), 5);  // the charge start moved to 5 s before now
}

TEST_F(ChargeItemTest, ChargesStopAtTheCap) {
    auto counter = loaded(10, 5, 4, 35);
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_WITHOUTSYNC);
    EXPECT_EQ(counter->getItemCount(), 5);
    // 35 s would be three charges, but only one fits under the cap of 5. The change therefore adds
    // 1, and the 5 s beyond the whole charges are still sent.
    EXPECT_EQ(lastElement(), changeElement(1, 1, 5));
}

TEST_F(ChargeItemTest, NoWholeChargeYetAnswersNone) {
    auto counter = loaded(10, 5, 2, 9);
    const std::size_t sent = http.sent.size();
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_NONE);
    EXPECT_EQ(http.sent.size(), sent);
    // Completes the tenth second, so exactly one charge falls due.
    clock.advanceMs(1000);
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_WITHOUTSYNC);
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_NONE);  // not the last answer again
}

TEST_F(ChargeItemTest, AtTheCapTheChargeStartFollowsTheClock) {
    auto counter = loaded(10, 5, 5, 100);
    // The 100 s spent at the cap are not saved up: the update moves the charge start to the
    // present.
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_MAXCOUNT);
    EXPECT_EQ(counter->getRemainTime(), 0);
    EXPECT_FALSE(counter->getDiffToFull());
    // The hub takes one away; the next unit is a whole period after the last update.
    counter->setItemCount(4);
    clock.advanceMs(3000);
    // 3 s into a fresh 10 s period leaves 7. Had the start not moved, 103 s would have counted and
    // the next update would add a unit at once.
    EXPECT_EQ(counter->getRemainTime(), 7);
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_NONE);
}

TEST_F(ChargeItemTest, WithoutACapTheCountGrowsAndTheRemainderCycles) {
    // A cap of 0 means no limit, so even 1000 units leave the charge running.
    auto counter = loaded(10, 0, 1000, 0);
    std::vector<long> remains;
    for (int step = 0; step < 4; ++step) {
        remains.push_back(counter->getRemainTime());
        clock.advanceMs(4000);
    }
    // Read at 0, 4, 8 and 12 s. At 12 s one charge is complete and 2 s of the next have run,
    // leaving 8, though the count itself waits for update().
    EXPECT_EQ(remains, (std::vector<long>{10, 6, 2, 8}));
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_WITHOUTSYNC);
    EXPECT_EQ(counter->getItemCount(), 1001);
    EXPECT_FALSE(counter->getDiffToFull());
}

TEST_F(ChargeItemTest, AddItemCountAsksTheHubAndFollowsItsReply) {
    auto counter = loaded(10, 5, 2, 4);
    const std::size_t sent = http.sent.size();
    // Taking 3 from a count of 2 would go below zero, and adding 0 changes nothing; both are
    // refused before a request is made.
    EXPECT_FALSE(counter->addItemCount(-3));
    EXPECT_FALSE(counter->addItemCount(0));
    EXPECT_EQ(http.sent.size(), sent);

    EXPECT_TRUE(counter->addItemCount(3));
    EXPECT_EQ(lastElement(), changeElement(1, 3, 4));
    // Unlike update() and setItemCount(), this leaves the count alone until the reply brings the
    // hub's own figure.
    EXPECT_EQ(counter->getItemCount(), 2);
    reply(http.last().id,
          R"(<itemsdata error="0"><item ITEM_ID="101" ITEM_CNT="5"/><item ITEM_ID="102" ITEM_CNT="0"/></itemsdata>)");
    EXPECT_EQ(counter->getItemCount(), 5);

    EXPECT_TRUE(counter->addItemCount(-2));
    EXPECT_EQ(lastElement(), changeElement(2, 2, 0));  // at the cap: a whole period, sent as 0
}

TEST_F(ChargeItemTest, SetItemCountShowsAtOnceAndSends) {
    auto counter = loaded(10, 5, 2, 3);
    EXPECT_TRUE(counter->setItemCount(7));
    EXPECT_EQ(counter->getItemCount(), 7);
    // 7 is above the cap of 5 and is still accepted. At or over the cap no charge is running, so
    // the 3 s already run are sent as 0.
    EXPECT_EQ(lastElement(), changeElement(0, 7, 0));
}

TEST_F(ChargeItemTest, DiffToFullCountsTheMissingChargesAndTheRemainder) {
    auto counter = loaded(10, 5, 3, 6);
    EXPECT_EQ(counter->getRemainTime(), 4);
    // Two units are missing: 4 s finish the running charge and one more full period takes 10 s,
    // which makes 14.
    EXPECT_EQ(counter->getDiffToFull(), 14);
}

TEST_F(ChargeItemTest, RefusedOrFailedRepliesChangeNothing) {
    auto counter = loaded(10, 5, 2, 0);
    EXPECT_TRUE(counter->addItemCount(1));
    fail(http.last().id);
    EXPECT_EQ(log.back(), "error");
    EXPECT_TRUE(counter->addItemCount(1));
    // The refusal carries a count of 9, to show that items in a reply with a non-zero error are
    // not read.
    reply(http.last().id, R"(<itemsdata error="10017"><item ITEM_ID="101" ITEM_CNT="9"/></itemsdata>)");
    EXPECT_EQ(counter->getItemCount(), 2);
}

TEST_F(ChargeItemTest, FailedLoadingStaysUnloadedUntilSyncSucceeds) {
    auto counter = makeCounter(10, 5);
    fail(infoRequest);
    EXPECT_EQ(log.back(), "error");
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_INIT);

    // sync() asks again with the same counter, so a failed load needs no new object.
    EXPECT_TRUE(counter->sync());
    reply(http.last().id,
          R"(<itemsinfo error="0" time="2024-07-01 12:00:00"><item ITEM_ID="101" ITEM_CNT="1"/></itemsinfo>)");
    // A successful reply is not enough; both items must be in it before the counter counts as
    // loaded.
    EXPECT_FALSE(counter->isLoaded());  // no time item

    EXPECT_TRUE(counter->sync());
    infoRequest = http.last().id;
    load("2024-07-01 12:00:00", 3, "2024-07-01 12:00:00", 0);  // times without a fraction
    EXPECT_TRUE(counter->isLoaded());
    EXPECT_EQ(counter->getItemCount(), 3);
}

TEST_F(ChargeItemTest, SyncReplacesRecordsClockAndChargeStart) {
    auto counter = loaded(10, 5, 2, 0);
    counter->sync();
    infoRequest = http.last().id;
    // 13:00:00 less the 1 s already run puts the start at 12:59:59. The hour since the first load
    // adds no charges, because the reply's count and times replace the old ones together.
    load("2024-07-01 13:00:08.000", 4, "2024-07-01 13:00:00.000", 1);
    EXPECT_EQ(counter->getItemCount(), 4);
    EXPECT_EQ(counter->getRemainTime(), 1);  // 9 s into the charge
}

TEST_F(ChargeItemTest, TheLastMatchingItemOfTheReplyCounts) {
    auto counter = makeCounter(10, 5);
    reply(infoRequest, "<itemsinfo error=\"0\" time=\"2024-07-01 12:00:00.0\">" +
                           item(kBase, 1, 0, "2024-07-01 12:00:00.0") + item(kBase, 3, 0, "2024-07-01 12:00:00.0") +
                           item(kTime, 0, 0, "2024-07-01 12:00:00.0") + "</itemsinfo>");
    EXPECT_EQ(counter->getItemCount(), 3);
}

TEST_F(ChargeItemTest, NotLoggedInTheLoadIsRefusedWithAnErrorLine) {
    // Setting the options again ends the session from SetUp(). The counter is built directly
    // because no request goes out whose id makeCounter() could keep.
    ASSERT_TRUE(client.setOptions(plainOptions()));
    auto counter = std::make_unique<ChargeItem>(client, clock, kBase, kTime, 10, 5,
                                                [this](std::string_view line) { log.emplace_back(line); });
    // The refusal comes during construction, without any reply being delivered.
    EXPECT_EQ(log.back(), "error");
    EXPECT_FALSE(counter->isLoaded());
}

TEST_F(ChargeItemTest, RepliesArrivingAfterTheCounterIsGoneAreDropped) {
    auto counter = makeCounter(10, 5);
    counter.reset();
    load("2024-07-01 12:00:00", 3, "2024-07-01 12:00:00", 0);  // must not touch the freed counter
    // Getting this far is the whole check; the reply has no visible effect to compare.
    SUCCEED();
}

TEST_F(ChargeItemTest, RejectsLessThanOneSecondPerCharge) {
    // The constructor can refuse only by throwing, while the setter returns false and keeps the
    // old period.
    EXPECT_THROW(ChargeItem(client, clock, kBase, kTime, 0, 5), std::invalid_argument);
    auto counter = makeCounter(10, 5);
    EXPECT_FALSE(counter->setChargeSec(0));
    EXPECT_EQ(counter->getChargeSec(), 10);
}

class ChargeItemDaylightTest : public ChargeItemTest {};

TEST_F(ChargeItemDaylightTest, ElapsedTimeAcrossTheSpringForwardIsRealTime) {
    // Replaces the fixture's Seoul zone for this test, since the zone needs a clock change for the
    // case to mean anything.
    TimeZoneGuard newYork("America/New_York");
    auto counter = makeCounter(60, 5);
    // 01:59:50 EST to 03:00:20 EDT is 30 real seconds.
    load("2024-03-10 03:00:20.000", 1, "2024-03-10 01:59:50.000", 0);
    ASSERT_TRUE(counter->isLoaded());
    // Subtracting the clock readings as written would give 3630 s, or 60 whole charges. The real
    // 30 s leave half of the first one.
    EXPECT_EQ(counter->getRemainTime(), 30);
    EXPECT_EQ(counter->update(), ChargeItem::UPDATE_STATE_NONE);
}

}  // namespace
}  // namespace ov::hub::testing
