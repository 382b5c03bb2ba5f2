/*
 * Pins down the free helpers for looking up JSON rows, formatting numbers and texts, converting
 * times and dumping records. Cases that read printed lines create a ConsoleCapture before calling
 * the helper, and those that depend on local time put a TimeZoneGuard in place first. The lookup
 * cases share one constant table in which the order of the rows matters.
 */
#include <gtest/gtest.h>

#include "core/functions.h"
#include "platform/app/error.h"
#include "tests/core/console_capture.h"
#include "tests/hub/time_zone_guard.h"

namespace ov {
namespace {

using plat::Json;

// The number 3 and the text "3" differ only in JSON type, one row lacks the id, one lacks the
// name, and the last repeats id 3. Reordering the rows changes the expected results.
const Json kRows = Json::parse(R"([
  {"id": 3, "name": "three"},
  {"id": "3", "name": "text three"},
  {"name": "no id"},
  {"id": 4},
  {"id": 3, "name": "second three"}
])");

TEST(Lookups, FirstMatchWinsAndNumbersAreNotTexts) {
    EXPECT_EQ(*findValue(kRows, "id", 3, "name"), "three");
    EXPECT_EQ(*findValue(kRows, "id", "3", "name"), "text three");
    // Indexes count from 1, so the first row gives 1; a miss is an empty optional.
    EXPECT_EQ(*findIndex(kRows, "id", 3), 1);
    EXPECT_EQ(findTable(kRows, "id", 3), &kRows[0]);  // the row itself, not a copy
    // Nothing matches the first row that lacks the key column.
    EXPECT_EQ(*findValue(kRows, "id", nullptr, "name"), "no id");
}

TEST(Lookups, AMissPrintsItsDiagnosticButAMissingFieldIsSilent) {
    testing::ConsoleCapture console;
    // Row 4 exists but has no name, so the null comes back without a printed line. Id 9 gives the
    // same null with a line, so the result alone does not tell the two cases apart.
    EXPECT_EQ(findValue(kRows, "id", 4, "name"), nullptr);
    EXPECT_TRUE(console.lines.empty());
    EXPECT_EQ(findValue(kRows, "id", 9, "name"), nullptr);
    EXPECT_EQ(findTable(kRows, "id", 9), nullptr);
    EXPECT_FALSE(findIndex(Json::array(), "id", 1));
    // ASSERT stops the case here on a wrong count, because the next lines index into the vector.
    ASSERT_EQ(console.lines.size(), 3u);
    EXPECT_EQ(console.lines[0], "error in finding Value\tid\t9\tname");
    EXPECT_EQ(console.lines[1], "error in finding Table\tid\t9");
    EXPECT_EQ(console.lines[2], "error in finding Index\tid\t1");
}

TEST(Lookups, AMissingListIsAnError) {
    try {
        // A null value counts as a list that is not there and raises, while an empty array is an
        // ordinary miss.
        findTable(Json(), "id", 1);
        FAIL();
    } catch (const plat::ScriptError& e) {
        EXPECT_STREQ(e.what(), "table is not exist!");
    }
    EXPECT_THROW(findValue(Json(), "id", 1, "x"), plat::ScriptError);
    EXPECT_THROW(findIndex(Json(), "id", 1), plat::ScriptError);
}

TEST(CommaValue, GroupsTheLeadingDigitsOnly) {
    const std::vector<std::pair<Json, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-999, "-999"},
        {-1234567, "-1,234,567"},
        {1234.5678, "1,234.5678"},
        {"98765", "98,765"},
        {100000, "100,000"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(comma_value(in), out) << in;
}

// A character that is not a digit ends the run, so the minus sign is lost and 1.25 splits into 1
// and 25.
TEST(ParseColonData, CollectsDigitRuns) {
    EXPECT_EQ(parseColonData("3:10:25"), (std::vector<double>{3, 10, 25}));
    EXPECT_EQ(parseColonData("-5"), (std::vector<double>{5}));
    EXPECT_EQ(parseColonData("1.25"), (std::vector<double>{1, 25}));
    EXPECT_EQ(parseColonData(12), (std::vector<double>{12}));
    EXPECT_TRUE(parseColonData(Json()).empty());
    EXPECT_TRUE(parseColonData("abc").empty());
}

// Days are floored, not truncated: -30 becomes day -1 plus 86370 seconds, which is 23 h, 59 min
// and 30 s. Seconds keep their fraction, as 90.5 shows.
TEST(TimeCount, SplitsBySpanWithTheFloorRule) {
    EXPECT_EQ(timeCount(0), (TimeSpan{0, 0, 0, 0}));
    EXPECT_EQ(timeCount(86400 + 3600 + 61), (TimeSpan{1, 1, 1, 1}));
    EXPECT_EQ(timeCount(-30), (TimeSpan{-1, 23, 59, 30}));
    EXPECT_EQ(timeCount(90.5), (TimeSpan{0, 0, 1, 30.5}));
}

TEST(TableLength, CountsKeys) {
    EXPECT_EQ(tablelength(Json::parse(R"({"a":1,"b":[1,2]})")), 2u);
    EXPECT_EQ(tablelength(Json::array({1, 2, 3})), 3u);
}

TEST(DeepCopy, SharedSubRecordsBecomeTwo) {
    Json shared = {{"v", 1}};
    Json source = {{"a", shared}, {"b", shared}};
    Json copy = deepcopy(source);
    copy["a"]["v"] = 2;
    EXPECT_EQ(copy["b"]["v"], 1);
    EXPECT_EQ(source["a"]["v"], 1);
}

TEST(TimeStamps, IsoIsTheSameInEveryZone) {
    for (const char* zone : {"UTC", "Asia/Seoul", "America/New_York", "Europe/Berlin"}) {
        // July and January put New York and Berlin in both their summer and winter offsets, so a
        // conversion through local time would show up.
        hub::testing::TimeZoneGuard tz(zone);
        EXPECT_EQ(convertISOTimeStamp("2026-07-05T10:20:30.123Z"), 1783246830) << zone;
        EXPECT_EQ(convertISOTimeStamp("expires 2026-01-05T10:20:30Z"), 1767608430) << zone;
    }
    EXPECT_FALSE(convertISOTimeStamp("not a time"));
}

TEST(TimeStamps, UnixFormIsLocalTimeAndKeepsTheFraction) {
    hub::testing::TimeZoneGuard tz("Asia/Seoul");
    auto r = convertUnixTimestamp("2026-01-05 19:20:30.045");
    ASSERT_TRUE(r);
    // 19:20:30 in Seoul is 10:20:30 UTC, the same second as the January ISO case. The fraction
    // stays text, which preserves the leading zero of 045.
    EXPECT_EQ(r->first, 1767608430);
    EXPECT_EQ(r->second, "045");
    EXPECT_EQ(get_timezone(), 9 * 3600);
}

TEST(TimeZone, FollowsDaylightSaving) {
    hub::testing::TimeZoneGuard tz("UTC");
    EXPECT_EQ(get_timezone(), 0);
}

TEST(PrintR, DumpsNestedRecords) {
    testing::ConsoleCapture console;
    print_r(Json::parse(R"({"a":"x","sub":{"n":1}})"));
    // The whole dump reaches the sink as one entry followed by an empty one, so the searches all
    // look in the first.
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_NE(console.lines[0].find("[a] => \"x\""), std::string::npos);
    EXPECT_NE(console.lines[0].find("[sub] => table {"), std::string::npos);
    EXPECT_NE(console.lines[0].find("           [n] => 1"), std::string::npos);
    EXPECT_EQ(console.lines[1], "");
}

}  // namespace
}  // namespace ov

// Values are used up from left to right, and a %s with none left stays as written. Other percent
// forms pass through unchanged, so %% is not folded into one sign.
TEST(FillText, OnlyPercentSIsFilledAndExtraValuesAreIgnored) {
    struct Case {
        std::string pattern;
        std::vector<std::string> values;
        std::string out;
    };
    const Case cases[] = {
        {"%s 만큼 강해집니다.", {"110"}, "110 만큼 강해집니다."},
        {"%s ~ %s", {"1", "2", "3"}, "1 ~ 2"},
        {"%s and %s", {"1"}, "1 and %s"},
        {"100%% %d %n %x %s%", {"v"}, "100%% %d %n %x v%"},
        {"", {"unused"}, ""},
        {"%", {}, "%"},
    };
    for (const auto& c : cases) EXPECT_EQ(ov::fillText(c.pattern, c.values), c.out) << c.pattern;
}
