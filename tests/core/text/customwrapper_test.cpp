#include <gtest/gtest.h>

#include "core/text/customwrapper.h"
#include "platform/display/text.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

TEST(CustomWrapper, BreaksBetweenCharactersAndALoneLastCharacterFormsTheLastLine) {
    plat::TestRuntime runtime;
    testing::useShippedFonts(runtime);
    customwrapper::Options o;
    o.font = "NanumGothic";
    o.size = 20;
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
    group->setFillColor(255, 0, 0);
    EXPECT_EQ(last->fillColor(), plat::Color::rgb255(255, 0, 0));
}

}  // namespace
}  // namespace ov
