/*
 * Checks how a text is split into lines between characters and stacked as one text object per line
 * in a group. Most of the splitting depends on measured widths, so the tests either measure the
 * real font first or hand in a metrics function with round numbers.
 */
#include <gtest/gtest.h>

#include "core/text/customwrapper.h"
#include "platform/display/text.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

class CustomWrapper : public ::testing::Test {
protected:
    CustomWrapper() {
        // Line breaks depend on glyph widths, so the named font has to be available before
        // anything is measured.
        testing::useShippedFonts(runtime);
        o.font = "NanumGothic";
        o.size = 20;
    }
    plat::TestRuntime runtime;
    customwrapper::Options o;
};

TEST_F(CustomWrapper, BreaksBetweenCharactersAndALoneLastCharacterFormsTheLastLine) {
    plat::Text probe({"가나다라", o.font, o.size, 0, 0, plat::TextAlign::Left});
    o.text = "가나다라마";
    o.width = probe.contentWidth() + 1;  // four characters fit, the fifth does not
    auto group = customwrapper::newText(o);
    ASSERT_EQ(group->numChildren(), 2);
    auto first = std::dynamic_pointer_cast<plat::Text>(group->child(0));
    auto last = std::dynamic_pointer_cast<plat::Text>(group->child(1));
    EXPECT_EQ(first->text(), "가나다라");
    EXPECT_EQ(last->text(), "마");
    EXPECT_DOUBLE_EQ(first->y(), 0);
    EXPECT_GT(last->y(), 0);
    // A colour set on the group must reach the lines inside it, here checked on the last one.
    group->setFillColor(255, 0, 0);
    EXPECT_EQ(last->fillColor(), plat::Color::rgb255(255, 0, 0));
}

TEST_F(CustomWrapper, ACharacterWiderThanTheWidthClosesAnEmptyLineBeforeIt) {
    o.text = "가나";
    o.width = 5;  // no character fits
    auto group = customwrapper::newText(o);
    std::vector<std::string> lines;
    for (const auto& line : group->children()) lines.push_back(std::dynamic_pointer_cast<plat::Text>(line)->text());
    // The first character already overflows the empty line, so that line is closed as an empty
    // text and still takes the first place.
    EXPECT_EQ(lines, (std::vector<std::string>{"", "가", "나"}));
    EXPECT_DOUBLE_EQ(group->child(0)->y(), 0);
    EXPECT_GT(group->child(2)->y(), group->child(1)->y());
}

TEST_F(CustomWrapper, HandedInMetricsPlaceTheLinesAndGiveTheWidestLine) {
    // Every character half the size wide, lines the size tall.
    auto fixed = [](const std::string& text, const std::string&, double size) {
        // size() counts bytes, so this equals the number of characters only for ASCII texts such
        // as the one below.
        return customwrapper::TextSize{0.5 * size * static_cast<double>(text.size()), size};
    };
    o.text = "abcdefg";
    o.width = 30;  // three characters of 10 points
    auto group = customwrapper::newText(o, fixed);
    // Seven characters at three to a line give abc, def and g, at y 0, 20 and 40; the widest line
    // is 3 * 10 = 30.
    ASSERT_EQ(group->numChildren(), 3);
    EXPECT_DOUBLE_EQ(group->child(1)->y(), 20);
    EXPECT_DOUBLE_EQ(group->child(2)->y(), 40);
    EXPECT_DOUBLE_EQ(group->lineWidth(), 30);
    EXPECT_EQ(customwrapper::newText({""}, fixed)->numChildren(), 0);
}

}  // namespace
}  // namespace ov
