/*
 * Pins down how loosely typed JSON values are compared, read as numbers, printed and parsed. The
 * readers return an empty optional instead of throwing or guessing, so the tables pair an input
 * with either a value or nothing. Integer reading is stricter than number reading, since the
 * result must also fit an int. Parsing puts a limit on nesting, because later steps such as
 * printing a value recurse into it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "platform/json/json_int.h"
#include "platform/json/json_util.h"

namespace plat {
namespace {

// Integer and floating forms of the same number are equal, also deep inside arrays and objects,
// but a text never equals a number, a bool never equals 1, and null is not an empty object.
TEST(StrictEquals, TypesMatterNumbersCompareByValue) {
    EXPECT_FALSE(strictEquals(3, "3"));
    EXPECT_TRUE(strictEquals(3, 3.0));
    EXPECT_FALSE(strictEquals(true, 1));
    EXPECT_FALSE(strictEquals(Json(nullptr), Json::object()));
    EXPECT_TRUE(strictEquals(Json::parse(R"({"a":[1,"2"]})"), Json::parse(R"({"a":[1.0,"2"]})")));
    EXPECT_FALSE(strictEquals(Json::parse(R"({"a":[1,2]})"), Json::parse(R"({"a":[1,"2"]})")));
}

struct NumberCase {
    Json value;
    std::optional<double> expected;
};

// Blanks around a number are accepted, but the rest of the text must be the number: "12abc" gives
// nothing rather than 12. "nan" is refused although the C library's own parser would take it.
TEST(ReadNumber, AcceptsNumbersAndWholeNumericTexts) {
    std::vector<NumberCase> cases = {{5, 5.0},
                                     {"42", 42.0},
                                     {"-1.5", -1.5},
                                     {" 7 ", 7.0},
                                     {"7 ", 7.0},
                                     {"", std::nullopt},
                                     {"12abc", std::nullopt},
                                     {true, std::nullopt},
                                     {nullptr, std::nullopt},
                                     {"nan", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(readNumber(c.value), c.expected) << c.value.dump();
    EXPECT_EQ(numberOr("x", 9), 9);
}

TEST(ReadInt, TruncatesAndRefusesWhatAnIntCannotHold) {
    struct IntCase {
        Json value;
        std::optional<int> expected;
    };
    // A double holds both int limits exactly, so the sums below are exact too. The fraction is cut
    // off before the range is judged: 2147483647.5 becomes 2147483647 and fits, while 2147483648
    // does not.
    const double max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    std::vector<IntCase> cases = {{50101, 50101},
                                  {"50101", 50101},
                                  {2.9, 2},
                                  {-2.9, -2},
                                  {max, INT_MAX},
                                  {min, INT_MIN},
                                  {max + 0.5, INT_MAX},
                                  {min - 0.5, INT_MIN},
                                  {max + 1, std::nullopt},
                                  {min - 1, std::nullopt},
                                  {1e12, std::nullopt},
                                  {"1e12", std::nullopt},
                                  {-1e308, std::nullopt},
                                  {"inf", std::nullopt},
                                  {"x", std::nullopt},
                                  {nullptr, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(readInt(c.value), c.expected) << c.value.dump();
    // NaN compares false with everything, so a range check written as "too small or too big" would
    // let it through, and converting it to int is undefined.
    EXPECT_EQ(toInt(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

// Whole values print without ".0", and 1234567 keeps its seven digits, where the default stream
// format would shorten it to 1.23457e+06. Null prints as "nil", not "null".
TEST(NumberToText, PrintsLikeTheOriginalRuntime) {
    EXPECT_EQ(numberToText(0.05 * 100), "5");
    EXPECT_EQ(numberToText(0.2 * 100), "20");
    EXPECT_EQ(numberToText(3.0), "3");
    EXPECT_EQ(numberToText(0.1), "0.1");
    EXPECT_EQ(numberToText(1234567), "1234567");
    EXPECT_EQ(numberToText(1e20), "1e+20");
    EXPECT_EQ(toText(Json(12)), "12");
    EXPECT_EQ(toText(Json(nullptr)), "nil");
    EXPECT_EQ(toText(Json(false)), "false");
}

TEST(ParseJson, MalformedGivesNothing) {
    EXPECT_FALSE(parseJson("{\"a\":").has_value());
    EXPECT_EQ(parseJson("[1]")->size(), 1u);
    Json obj = {{"k", 1}};
    // field returns a pointer, null both for a missing key and for a value that is not an object,
    // so callers need no type check first.
    EXPECT_NE(field(obj, "k"), nullptr);
    EXPECT_EQ(field(obj, "x"), nullptr);
    EXPECT_EQ(field(Json::array(), "k"), nullptr);
}

// Deep input from outside would overflow the stack when the value is later
// printed or compared: it is refused when read, brackets inside strings aside.
TEST(ParseJson, NestingIsBounded) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    ASSERT_TRUE(parseJson(nested(kMaxJsonDepth)).has_value());
    // Printing the deepest accepted value must work too; it gives one character per bracket, hence
    // twice the depth.
    EXPECT_EQ(parseJson(nested(kMaxJsonDepth))->dump().size(), 2u * kMaxJsonDepth);
    EXPECT_FALSE(parseJson(nested(kMaxJsonDepth + 1)).has_value());
    EXPECT_FALSE(parseJson(std::string(1'000'000, '[')).has_value());
    // Inside the JSON text the quote after the brackets is escaped, so the string goes on and the
    // "{" behind it is still text. A depth count that ended the string there would go wrong.
    const std::string brackets = "\"" + std::string(1000, '[') + "\\\"{\"";
    EXPECT_TRUE(parseJson("{\"k\":" + brackets + "}").has_value()) << "brackets in a string are text";
}

}  // namespace
}  // namespace plat
