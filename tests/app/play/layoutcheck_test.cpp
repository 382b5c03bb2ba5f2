// The layout check on small stages: each kind of finding shows where it
// should, and a text laid properly on its plate or on a button is left alone.
#include <gtest/gtest.h>

#include "app/play/layoutcheck.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/container.h"
#include "platform/display/image.h"
#include "platform/display/sheet.h"
#include "platform/display/text.h"
#include "platform/settings/settings.h"
#include "platform/widget/button.h"
#include "tests/core/test_fonts.h"

namespace ov {
namespace {

using Faults = std::vector<std::string>;

class LayoutCheckTest : public ::testing::Test {
protected:
    LayoutCheckTest() {
        testing::registerTestBitmapFonts({"layoutFont"}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
        sheet = std::make_shared<plat::ImageSheet>(
            std::vector<plat::SheetFrame>{{"bg_plate", 0, 0, 200, 60, 0, 0, 200, 60},
                                          {"icon_gold", 0, 60, 40, 40, 0, 0, 40, 40},
                                          {"btn_ok_out", 0, 100, 100, 40, 0, 0, 100, 40}},
            256, 256, "images/test.png");
        root = std::make_shared<plat::Group>();
    }
    // A picture of a frame (1 plate, 2 icon, 3 button's), centred at x, y.
    std::shared_ptr<plat::Image> picture(plat::Group& into, int frame, double x, double y) {
        auto image = plat::Image::fromSheet(sheet, frame);
        image->setPosition(x, y);
        into.insert(image);
        return image;
    }
    // Every glyph 10 x 20: a text of n letters is 10 n wide.
    std::shared_ptr<plat::BitmapText> label(plat::Group& into, const std::string& text, double x, double y) {
        auto node = plat::make<plat::BitmapText>("layoutFont", text);
        node->setPosition(x, y);
        into.insert(node);
        return node;
    }
    std::shared_ptr<plat::Button> button(plat::Group& into, double x, double y) {
        plat::ButtonOptions options;
        options.sheet = sheet;
        options.defaultFrame = "btn_ok_out";
        auto pressable = plat::Button::create(options);
        pressable->setPosition(x, y);
        into.insert(pressable);
        return pressable;
    }
    Faults faults() { return findLayoutFaults(*root); }

    std::shared_ptr<plat::ImageSheet> sheet;
    std::shared_ptr<plat::Group> root;
};

TEST_F(LayoutCheckTest, ATextOnItsPlateAndAButtonsOwnLabelAreLeftAlone) {
    picture(*root, 1, 300, 100);
    label(*root, "GOLD", 300, 100);
    auto ok = button(*root, 300, 200);
    label(*ok, "OK", 0, 0);
    button(*root, 300, 300);
    label(*root, "LAID ON", 300, 300);  // drawn over a button's middle: its label
    EXPECT_EQ(faults(), Faults{});
}

TEST_F(LayoutCheckTest, ATextLongerThanItsPlateLeavesIt) {
    picture(*root, 1, 300, 100);
    label(*root, "A MESSAGE FAR TOO LONG", 300, 100);  // 220 on a 200 plate
    EXPECT_EQ(faults(), Faults{"leaves \"A MESSAGE FAR TOO LONG\" \"bg_plate\""});
}

TEST_F(LayoutCheckTest, TextsOnTopOfEachOtherOrOfAButtonOverlap) {
    label(*root, "LOOT ITEMS", 100, 300);
    label(*root, "XXX", 140, 305);
    button(*root, 100, 400);
    label(*root, "HINT LINE", 60, 378);  // its middle off the button, its lower edge on it
    EXPECT_EQ(faults(), (Faults{"overlap \"LOOT ITEMS\" \"XXX\"", "overlap \"HINT LINE\" button \"btn_ok_out\""}));
}

// A pop-up's panel between them hides what lies behind it: no overlap with what the pop-up covers.
TEST_F(LayoutCheckTest, WhatAPopUpCoversDoesNotOverlapItsTexts) {
    label(*root, "BEHIND", 300, 100);
    button(*root, 300, 135);
    auto popup = std::make_shared<plat::Group>();
    root->insert(popup);
    picture(*popup, 1, 300, 110);
    label(*popup, "IN FRONT", 300, 110);
    EXPECT_EQ(faults(), Faults{});
}

TEST_F(LayoutCheckTest, APictureOfItsOwnGroupDrawnOverATextCoversIt) {
    auto row = std::make_shared<plat::Group>();
    root->insert(row);
    picture(*row, 1, 300, 100);
    label(*row, "WELCOME", 250, 100);
    picture(*row, 2, 280, 100);  // the reward plate over the message's end
    EXPECT_EQ(faults(), Faults{"covered \"WELCOME\" \"icon_gold\""});
}

TEST_F(LayoutCheckTest, TextsAndButtonsPartlyOffTheScreenAreFound) {
    label(*root, "EDGE", 5, 300);  // 40 wide from x -15
    button(*root, 940, 620);
    picture(*root, 1, 950, 100);  // a picture may run off: backgrounds do
    EXPECT_EQ(faults(), (Faults{"off-screen \"EDGE\"", "off-screen button \"btn_ok_out\""}));
}

TEST_F(LayoutCheckTest, OnlyWhatIsShownAndNotClippedAway) {
    auto hidden = std::make_shared<plat::Group>();
    root->insert(hidden);
    label(*hidden, "HIDDEN", 100, 100);
    label(*hidden, "HIDDEN TOO", 100, 100);
    hidden->setVisible(false);
    label(*root, "CLEAR", 300, 300);
    label(*root, "CLEAR TOO", 300, 300)->setAlpha(0);
    // A list clips its rows: what it lets through is what counts.
    auto list = std::make_shared<plat::Container>(200, 100);
    list->setPosition(600, 300);
    root->insert(list);
    label(*list, "ROW ONE", 0, -40);
    label(*list, "ROW TWO", 0, 90);  // scrolled out below
    label(*list, "ROW TWO AGAIN", 0, 95);
    EXPECT_EQ(faults(), Faults{});
}

// Only the lines' ink counts: a wrap width wider than the words is no overflow;
// lines past a fixed height are cut.
TEST_F(LayoutCheckTest, ATrueTypeTextCountsByItsInkAndACutOneIsFound) {
    plat::Settings shipped = plat::Settings::load(std::string(std::getenv("OV_SOURCE_DIR")) + "/assets/settings.json");
    plat::FontLibrary::shared().setMapping(*shipped.find("fonts"));
    picture(*root, 1, 300, 100);
    plat::TextOptions wide;
    wide.text = "Fate";
    wide.fontSize = 20;
    wide.width = 400;
    wide.align = plat::TextAlign::Center;
    auto fits = plat::make<plat::Text>(wide);
    fits->setPosition(300, 100);
    root->insert(fits);
    EXPECT_EQ(faults(), Faults{});

    plat::TextOptions low = wide;
    low.text = "one\ntwo\nthree";
    low.height = 20;
    auto cut = plat::make<plat::Text>(low);
    cut->setPosition(300, 300);
    root->insert(cut);
    EXPECT_EQ(faults(), Faults{"cut \"one\\ntwo\\nthree\""});
    plat::FontLibrary::shared().setMapping(plat::Json::object());
}

}  // namespace
}  // namespace ov
