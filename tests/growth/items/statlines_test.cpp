/*
 * Checks how an item record becomes text: signed numbers, stat lines with their colours, the name
 * line with quality and grade, and the description panel that puts them together. The stat tests
 * start from a record of zeros, set a few fields and let StatLines build a group with one child
 * group per line. Each line is then taken apart into texts and colours. The panel tests run the
 * same kind of record through Description and read its parts.
 */
#include "growth/items/statlines.h"

#include "growth/items/description.h"
#include "tests/growth/growth_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

// Every stat field at zero, as item records carry them.
Json zeroStats() {
    Json record = Json::object();
    for (const StatKind& kind : statKinds()) {
        record[kind.field] = 0;
        // A kind with a second field is a range, such as minDmg and maxDmg, and the record needs
        // both ends.
        if (kind.secondField) record[kind.secondField] = 0;
    }
    return record;
}

struct Part {
    std::string text;
    Rgb colour;
};

// Takes a line whose children are all Text objects and returns them in child order, the label
// first. Adding 0.5 before the cast rounds to the nearest whole number; without it a channel held
// slightly below 116 / 255 would come back as 115.
std::vector<Part> partsOf(const plat::Group& line) {
    std::vector<Part> parts;
    for (const auto& child : line.children()) {
        auto* text = dynamic_cast<plat::Text*>(child.get());
        const plat::Color c = text->fillColor();
        parts.push_back({text->text(),
                         {static_cast<int>(c.r * 255 + 0.5), static_cast<int>(c.g * 255 + 0.5),
                          static_cast<int>(c.b * 255 + 0.5)}});
    }
    return parts;
}

class StatLinesTest : public GrowthTest {
protected:
    StatLinesTest() { builder.initialize(); }
    StatLines builder{*context};
};

TEST(SignedNumber, WholeNumbersHaveNoPointAndZeroHasNoSign) {
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so the text must be rounded to
    // fewer digits than the value holds. A whole number as large as 1e15 turns to exponent form.
    const std::pair<double, const char*> cases[] = {
        {12, "+12"}, {-3, "-3"}, {0, "0"}, {0.5, "+0.5"}, {-2.25, "-2.25"}, {0.1 + 0.2, "+0.3"}, {1e15, "+1e+15"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(signedNumber(value), text) << value;
}

TEST_F(StatLinesTest, OneLinePerNonZeroStatInTableOrderWithItsFormat) {
    struct Case {
        const char* what;
        Json stats;
        std::vector<std::vector<std::string>> lines;  // texts of each line
        std::vector<std::vector<Rgb>> numberColours;  // colours of the parts after the label
    };
    // Plain stats are floored, percent stats are not: 180.7 shows +180 and -0.5 shows -1, while
    // 12.5 stays +12.5%. The colour comes from the value before flooring, so 0.4 reads 0 in the
    // positive colour. In a range each end has its own colour and the "~" takes the zero colour.
    const Case cases[] = {
        {"all zero", Json::object(), {}, {}},
        {"a negative value", {{"hp", -3}}, {{"HP", "-3"}}, {{kStatNegative}}},
        {"a floored fraction keeps the colour of its sign",
         {{"physicalDefense", 0.4}},
         {{"방어력", "0"}},
         {{kStatPositive}}},
        {"a floored negative fraction", {{"guardBreakAtt", -0.5}}, {{"방어무시 공격력", "-1"}}, {{kStatNegative}}},
        {"a range with one end zero",
         {{"minDmg", 0}, {"maxDmg", 180.7}},
         {{"대미지", "0", "~", "+180"}},
         {{kStatZero, kStatZero, kStatPositive}}},
        {"a percent stat", {{"criticalRate", 12.5}}, {{"치명타율", "+12.5%"}}, {{kStatPositive}}},
        {"the daily gift is a percent too", {{"receiveCash", 3}}, {{"매일 다이아선물", "+3%"}}, {{kStatPositive}}},
        {"table order, not record order",
         {{"receiveCash", 1}, {"mp", 7}, {"minDmg", 1}, {"maxDmg", 2}},
         {{"대미지", "+1", "~", "+2"}, {"MP", "+7"}, {"매일 다이아선물", "+1%"}},
         {{kStatPositive, kStatZero, kStatPositive}, {kStatPositive}, {kStatPositive}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's fields are laid over a full record of zeros, so a stat that is not named in a
        // case must yield no line.
        Json record = zeroStats();
        for (const auto& [key, value] : c.stats.items()) record[key] = value;
        auto group = builder.makeGroups(record);
        ASSERT_EQ(group->numChildren(), static_cast<int>(c.lines.size()));
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            auto parts = partsOf(dynamic_cast<plat::Group&>(*group->child(static_cast<int>(i))));
            ASSERT_EQ(parts.size(), c.lines[i].size());
            for (std::size_t p = 0; p < parts.size(); ++p) EXPECT_EQ(parts[p].text, c.lines[i][p]);
            // The label is left out of numberColours, so part p is compared with entry p - 1.
            for (std::size_t p = 1; p < parts.size(); ++p) EXPECT_EQ(parts[p].colour, c.numberColours[i][p - 1]);
        }
    }
}

TEST_F(StatLinesTest, LabelsTakeTheirKindsColourAndTheNumberFollowsAtItsGap) {
    Json record = zeroStats();
    record["magicalPiercing"] = 4;
    auto group = builder.makeGroups(record);
    auto& line = dynamic_cast<plat::Group&>(*group->child(0));
    EXPECT_TRUE(line.anchorChildren());
    auto parts = partsOf(line);
    EXPECT_EQ(parts[0].colour, (Rgb{218, 116, 159}));
    const auto& label = *line.child(0);
    // The number's place is worked out from the measured label: one that starts at 0 and is 40
    // wide puts it at 40 + kNumberGap.
    EXPECT_DOUBLE_EQ(line.child(1)->x(), label.x() + label.contentWidth() + StatLines::kNumberGap);
}

TEST_F(StatLinesTest, ARebuildReplacesTheGroup) {
    Json record = zeroStats();
    record["hp"] = 5;
    auto first = builder.makeGroups(record);
    record["mp"] = 2;
    auto second = builder.makeGroups(record);
    // The local pointer keeps the first group alive, so its lost parent shows that the rebuild
    // took it off the display.
    EXPECT_TRUE(first->parent() == nullptr);
    EXPECT_EQ(second->numChildren(), 2);
    builder.hideGroups();
    // The second call finds nothing left to hide and must be harmless. Building again afterwards
    // still has to work.
    builder.hideGroups();
    EXPECT_TRUE(second->parent() == nullptr);
    EXPECT_EQ(builder.makeGroups(record)->numChildren(), 2);
}

TEST_F(StatLinesTest, EnglishLabels) {
    setLanguage(kLanguageEnglish);
    // The fixture's builder was set up before the language changed, so this test makes its own
    // afterwards.
    StatLines english{*context};
    english.initialize();
    Json record = zeroStats();
    record["skillCoolReduce"] = -2;
    auto parts = partsOf(dynamic_cast<plat::Group&>(*english.makeGroups(record)->child(0)));
    EXPECT_EQ(parts[0].text, "SkillCoolReduce");
    EXPECT_EQ(parts[1].text, "-2%");
}

TEST(ItemNameLine, QualityPrefixNameAndGradeLetter) {
    struct Case {
        int quality, grade;
        bool english;
        std::string line;
        Rgb colour;
    };
    // Quality 0 adds neither prefix nor space, while quality 1 has an empty prefix and keeps the
    // space, hence " 검". The language changes the prefix and leaves the name as it was passed in.
    const Case cases[] = {
        {0, 8, false, "검 [ORV]", {146, 146, 146}},       {1, 1, false, " 검 [D]", {146, 146, 146}},
        {5, 3, false, "전설적인 검 [B]", {255, 165, 65}}, {5, 3, true, "Legendary 검 [B]", {255, 165, 65}},
        {2, 6, true, "Senior 검 [SS]", {255, 255, 255}},  {6, 7, false, "Sabreth의 검 [SSS]", {255, 227, 97}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(itemNameLine("검", c.quality, c.grade, c.english), c.line);
        EXPECT_EQ(qualityColour(c.quality), c.colour) << c.quality;
    }
}

class DescriptionTest : public GrowthTest {
protected:
    DescriptionTest() { panel.initialize(); }
    Description panel{*context};
};

TEST_F(DescriptionTest, ShowsTheRecordAndSixStatLinesAtMost) {
    Json record = zeroStats();
    record.update({{"name", "낡은 검"},
                   {"description", "오래된 검"},
                   {"quality", 5},
                   {"grade", 2},
                   {"element", 4},
                   {"charLimit", 20003}});
    // Eight stats are two more than the panel shows, and they are listed out of table order.
    const char* eight[] = {"hp",
                           "mp",
                           "physicalPiercing",
                           "autoGuard",
                           "magicalPiercing",
                           "criticalRate",
                           "physicalResist",
                           "criticalDamage"};
    for (const char* key : eight) record[key] = 1;
    panel.showDescription(&record);
    EXPECT_TRUE(panel.display_obj()->isVisible());
    EXPECT_EQ(panel.nameText()->text(), "전설적인 낡은 검 [C]");
    EXPECT_EQ(panel.nameText()->fillColor(), plat::Color::rgb255(255, 165, 65));
    EXPECT_EQ(panel.descriptionText()->text(), "오래된 검");
    EXPECT_TRUE(panel.elementIcon()->isVisible());
    EXPECT_EQ(panel.sheet()->frame(panel.elementIcon()->sheetFrame()).name, "icon_property_water");
    EXPECT_EQ(panel.sheet()->frame(panel.heroLabel()->sheetFrame()).name, "text_berserker");
    auto lines = panel.statLines().group();
    // All eight lines are built. Those at index 6 and 7 are hidden rather than dropped, so the
    // child count stays 8.
    ASSERT_EQ(lines->numChildren(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(lines->child(i)->isVisible(), i < 6) << i;
    // Three rows of two, left cell first.
    EXPECT_EQ(lines->child(0)->y(), lines->child(1)->y());
    EXPECT_LT(lines->child(0)->x(), lines->child(1)->x());
    EXPECT_LT(lines->child(1)->y(), lines->child(2)->y());
    EXPECT_EQ(lines->child(0)->x(), lines->child(4)->x());

    // A second item replaces every part.
    Json other = zeroStats();
    // Element 0 and hero 20000 have to hide the icon and the label that the first record turned
    // on, and the single stat has to replace all eight lines.
    other.update({{"name", "모자"},
                  {"description", ""},
                  {"quality", 0},
                  {"grade", 8},
                  {"element", 0},
                  {"charLimit", 20000},
                  {"hp", 2}});
    panel.showDescription(&other);
    EXPECT_EQ(panel.nameText()->text(), "모자 [ORV]");
    EXPECT_FALSE(panel.elementIcon()->isVisible());
    EXPECT_FALSE(panel.heroLabel()->isVisible());
    EXPECT_EQ(panel.statLines().group()->numChildren(), 1);

    // A null record hides the whole panel.
    panel.showDescription(nullptr);
    EXPECT_FALSE(panel.display_obj()->isVisible());
}

}  // namespace
}  // namespace ov::testing
