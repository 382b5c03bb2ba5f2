/*
 * Checks how a small HTML-like markup becomes a group of text runs, link groups and images placed
 * one after another. Each layout test passes a markup string to newMLText and then reads
 * positions, colours and sizes from the resulting children. The link test also sends touches into
 * the group and watches the stage event and the device's record of calls. A last test covers the
 * field copy helper.
 */
#include <gtest/gtest.h>

#include "core/text/mltext.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

class MLTextTest : public testing::UiTest {};

// Collects texts depth first, in child order. It has to go into nested groups because a link's
// text sits inside a group of its own, not directly under the result.
std::vector<std::shared_ptr<plat::Text>> textsOf(const plat::Group& group) {
    std::vector<std::shared_ptr<plat::Text>> out;
    for (auto& child : group.children()) {
        if (auto text = std::dynamic_pointer_cast<plat::Text>(child)) out.push_back(text);
        if (auto inner = std::dynamic_pointer_cast<plat::Group>(child)) {
            for (auto& t : textsOf(*inner)) out.push_back(t);
        }
    }
    return out;
}

TEST_F(MLTextTest, OnlyBrBreaksLinesAndRunsFollowEachOther) {
    MLTextStyle style;
    style.lineHeight = 20;
    style.spaceWidth = 3;
    auto group = mltext::newMLText(context, "one\ntwo<br>three\tfour", 10, 5, style);
    auto texts = textsOf(*group);
    ASSERT_EQ(texts.size(), 2u);
    // The newline in the source vanishes without leaving a space, while the tab below becomes
    // three spaces. Only the br starts a new line, one lineHeight down: 5 + 20 = 25.
    EXPECT_EQ(texts[0]->text(), "onetwo");
    EXPECT_DOUBLE_EQ(texts[0]->x(), 10);
    EXPECT_DOUBLE_EQ(texts[0]->y(), 5);
    EXPECT_EQ(texts[1]->text(), "three   four");
    EXPECT_DOUBLE_EQ(texts[1]->x(), 10);
    EXPECT_DOUBLE_EQ(texts[1]->y(), 25);
}

TEST_F(MLTextTest, FontAndLinkStylesAndTheNextRunsPosition) {
    auto group = mltext::newMLText(context, R"(a<font color="red" size="30">b</font><a href="http://x.org">c</a>)");
    auto texts = textsOf(*group);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->fillColor(), plat::Color::rgb255(0, 0, 0));
    EXPECT_EQ(texts[1]->fillColor(), plat::Color::rgb255(255, 0, 0));
    EXPECT_DOUBLE_EQ(texts[1]->options().fontSize, 30);
    // A run starts one unit after the end of the run before it.
    EXPECT_DOUBLE_EQ(texts[1]->x(), texts[0]->localBounds().width() + 1);
    EXPECT_EQ(texts[2]->fillColor(), plat::Color::rgb255(0, 0, 255));
    EXPECT_GT(texts[2]->x(), texts[1]->x());
}

TEST_F(MLTextTest, ALinkTouchOpensTheAddressAndTellsTheChoice) {
    auto group = mltext::newMLText(context, R"(<a href="http://help.example">help</a>)");
    auto link = std::dynamic_pointer_cast<plat::Group>(group->child(0));
    ASSERT_TRUE(link);
    std::string choice;
    runtime.stage().addEventListener("onChoice", [&](const plat::Json& e) {
        choice = e.at("choice");
        // The listener notes the address and returns false, so it does not claim the event.
        return false;
    });
    plat::TouchEvent touch;
    touch.phase = plat::TouchPhase::Began;
    // The press must be claimed but changes nothing yet; the colour change, the event and the
    // opened address are checked after the release.
    EXPECT_TRUE(link->deliverTouch(touch));
    EXPECT_EQ(textsOf(*link)[0]->fillColor(), plat::Color::rgb255(0, 0, 255));
    touch.phase = plat::TouchPhase::Ended;
    link->deliverTouch(touch);
    EXPECT_EQ(textsOf(*link)[0]->fillColor(), plat::Color::rgb255(255, 0, 255));
    EXPECT_EQ(choice, "http://help.example");
    EXPECT_EQ(runtime.device().recordedCalls().back(), "openURL http://help.example");
}

TEST_F(MLTextTest, ImagesTakeOneSideForBothAndUnsafePathsAreSkipped) {
    writeArt("images/icon.png");
    auto group =
        mltext::newMLText(context, R"(<img src="images/icon.png" width="16" xOffset="2">x<img src="../secret.png">)");
    // The image whose path climbs out with .. adds no child, leaving the icon and the x.
    ASSERT_EQ(group->numChildren(), 2);
    auto image = std::dynamic_pointer_cast<plat::Image>(group->child(0));
    ASSERT_TRUE(image);
    EXPECT_DOUBLE_EQ(image->width(), 16);
    // With only a width given, the height takes the same 16.
    EXPECT_DOUBLE_EQ(image->height(), 16);
    EXPECT_DOUBLE_EQ(image->x(), 2);
    // The next run starts at 16 + 1 = 17: xOffset moves the image itself by 2 but does not push
    // what follows.
    EXPECT_DOUBLE_EQ(group->child(1)->x(), 17);
}

// On a shared key the source's value wins, and keys found only in the target stay. Without a
// target the result holds just the source's fields.
TEST(ShallowCopy, CopiesFieldsIntoTheTarget) {
    plat::Json target = {{"keep", 1}, {"over", 1}};
    auto out = shallowCopy({{"over", 2}, {"add", {1, 2}}}, target);
    EXPECT_EQ(out, (plat::Json{{"keep", 1}, {"over", 2}, {"add", {1, 2}}}));
    EXPECT_EQ(shallowCopy({{"a", 1}}), (plat::Json{{"a", 1}}));
}

}  // namespace
}  // namespace ov
