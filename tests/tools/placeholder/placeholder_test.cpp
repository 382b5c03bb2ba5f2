/*
 * Runs the atlas and font passes on small fixture inputs and reads the written files back to check
 * them point by point. Most tests take a job from the fixture, change its folders or language, run
 * the passes by name and load the resulting sheet or font. Faulty input is written to the
 * temporary folder first, and errorOf turns the exception it causes into text to search. The last
 * test runs the tool on the project's real assets instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/runtime/runtime.h"
#include "platform/text/bmfont.h"
#include "tests/tools/placeholder/placeholder_fixture.h"
#include "tools/placeholder/passes/atlas_pass.h"
#include "tools/placeholder/passes.h"
#include "tools/placeholder/placeholder_color.h"

namespace fs = std::filesystem;
using namespace ov::placeholder;

namespace {

using fixture::fixtures;

// Helpers for catching a run's error, feeding it a made-up descriptor and sampling a frame.
class PlaceholderTool : public fixture::JobTest {
protected:
    // Returns the message of a ToolError, or an empty text if the run went through. Other
    // exceptions are not caught and fail the test.
    std::string errorOf(const Job& j, const std::vector<std::string>& passes) {
        try {
            runPasses(j, passes);
        } catch (const ToolError& e) {
            return e.what();
        }
        return "";
    }
    // A job whose assets hold one descriptor with the given text.
    Job jobWithDescriptor(const std::string& text) {
        Job j = job();
        j.assetsDir = fs::path(temp_.path()) / "assets";
        fs::create_directories(j.assetsDir / "imageAtlases");
        // Cases in one test share this folder, so the copy must be allowed to overwrite; otherwise
        // the second call would throw.
        fs::copy_file(fixtures() / "assets/settings.json", j.assetsDir / "settings.json",
                      fs::copy_options::overwrite_existing);
        // The fixed name bad.json lets a test check that the error names the descriptor, and each
        // call replaces the last text.
        std::ofstream(j.assetsDir / "imageAtlases/bad.json") << text;
        return j;
    }

    // The middle of a frame is clear of its label and edges: the frame at 120, 0 of size 120 by 60
    // is sampled at 180, 30.
    Rgba centreOf(const Bitmap& sheet, int x, int y, int w, int h) { return sheet.pixel(x + w / 2, y + h / 2); }
};

TEST_F(PlaceholderTool, AtlasPassPaintsEveryFrameInItsNameColourWhereTheDescriptorSays) {
    Job j = job();
    runPasses(j, {"atlas"});
    Bitmap shop = Bitmap::loadPng(j.outDir / "images/ui/shop/shop.png");
    ASSERT_EQ(shop.width(), 256);
    ASSERT_EQ(shop.height(), 128);
    EXPECT_EQ(centreOf(shop, 0, 0, 120, 60), placeholderColor("btn_buy_out"));
    EXPECT_EQ(centreOf(shop, 120, 0, 120, 60), placeholderColor("btn_buy_press"));
    EXPECT_EQ(centreOf(shop, 10, 70, 40, 30), placeholderColor("icon_gold"));
    EXPECT_EQ(shop.pixel(200, 100).a, 0) << "outside every frame the sheet stays transparent";
    // If the two colours were equal, the checks above could not tell swapped frames apart.
    EXPECT_NE(placeholderColor("btn_buy_out"), placeholderColor("btn_buy_press"));

    // No "image" field: the sheet goes to images/<name>.png.
    Bitmap village = Bitmap::loadPng(j.outDir / "images/village.png");
    EXPECT_EQ(centreOf(village, 0, 0, 64, 32), placeholderColor("bg_sky"));
}

TEST_F(PlaceholderTool, LabelIsWrittenInsideTheFrame) {
    Job j = job();
    runPasses(j, {"atlas"});
    Bitmap shop = Bitmap::loadPng(j.outDir / "images/ui/shop/shop.png");
    Rgba fill = placeholderColor("btn_buy_out");
    // Counts points that differ from the fill in a strip just inside the top of the 120 by 60
    // frame. Some of the 19 by 118 points must be lettering, but how the letters look is left
    // open.
    int labelPixels = 0;
    for (int y = 1; y < 20; ++y)
        for (int x = 1; x < 119; ++x) labelPixels += shop.pixel(x, y) != fill;
    EXPECT_GT(labelPixels, 60);
    // Walks down the middle column from below the label to just short of the last row. ASSERT
    // stops at the first wrong point instead of reporting dozens.
    for (int y = 22; y < 59; ++y) ASSERT_EQ(shop.pixel(60, y), fill) << "below the label the frame is plain, y " << y;
}

TEST_F(PlaceholderTool, EnglishRunTakesTheEnglishDescriptorAndFallsBackToThePlainOne) {
    Job j = job(Language::English);
    runPasses(j, {"atlas"});
    Bitmap shop = Bitmap::loadPng(j.outDir / "images/ui/shop/shop.png");
    EXPECT_EQ(centreOf(shop, 0, 0, 120, 60), placeholderColor("btn_buy_out_en"));
    // This is the centre of icon_gold in the Korean sheet: 10 + 40 / 2 = 30 and 70 + 30 / 2 = 85.
    EXPECT_EQ(shop.pixel(30, 85).a, 0) << "the English sheet has no gold icon";
    EXPECT_TRUE(fs::exists(j.outDir / "images/village.png"));
}

TEST_F(PlaceholderTool, FaultyDescriptorsStopTheRunWithTheirNameAndReason) {
    const std::string frame = R"({"name": "a", "x": 0, "y": 0, "width": 10, "height": 10})";
    // Wraps the given frames in a 32 by 32 sheet. Text in extra goes before the frames field, so
    // it has to end with its own comma.
    auto descriptor = [&](const std::string& frames, const std::string& extra = "") {
        return "{" + extra + R"("frames": [)" + frames + R"(], "sheetContentWidth": 32, "sheetContentHeight": 32})";
    };
    struct Case {
        std::string text, expected;
    };
    // One fault to a case. The second has a frame from x 30 with width 10, which ends at 40, past
    // the sheet's 32. Frames are counted from 1 in the messages.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {descriptor(R"({"name": "a", "x": 30, "y": 0, "width": 10, "height": 10})"),
         "frame 1 (\"a\") lies outside the sheet"},
        {descriptor(R"({"name": "a", "x": 0, "y": 0, "width": 0, "height": 10})"), "has no area"},
        {descriptor(R"({"x": 0, "y": 0, "width": 4, "height": 4})"), "frame 1 has no name"},
        {descriptor(R"({"name": "a", "x": 1.5, "y": 0, "width": 4, "height": 4})"), "\"x\" must be a whole number"},
        {descriptor(frame, R"("image": "../../escape.png", )"), "is not a PNG path inside the output folder"},
        {descriptor(frame, R"("image": "/tmp/escape.png", )"), "is not a PNG path inside the output folder"},
        {R"({"frames": [], "sheetContentWidth": 0, "sheetContentHeight": 32})", "sheet size"},
    };
    for (const Case& c : cases) {
        std::string error = errorOf(jobWithDescriptor(c.text), {"atlas"});
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
        // The error must also name the descriptor, which jobWithDescriptor stores as bad.json.
        EXPECT_NE(error.find("bad"), std::string::npos) << error;
    }
}

TEST_F(PlaceholderTool, AFrameWithAChosenColourIsPaintedInItAndABadChoiceIsRefused) {
    Job j = job();
    j.dataDir = fs::path(temp_.path()) / "data";
    fs::create_directories(j.dataDir);
    std::ofstream(j.dataDir / "colours.json") << R"({"colours": {"icon_gold": [250, 242, 224]}})";
    runPasses(j, {"atlas"});
    Bitmap shop = Bitmap::loadPng(j.outDir / "images/ui/shop/shop.png");
    // The choice gives red, green and blue only; the frame comes out fully opaque.
    EXPECT_EQ(centreOf(shop, 10, 70, 40, 30), (Rgba{250, 242, 224, 255}));
    EXPECT_EQ(centreOf(shop, 0, 0, 120, 60), placeholderColor("btn_buy_out")) << "the others keep their own";

    // In turn: too few numbers, a number above 255, a text instead of a list, and a list where the
    // names should be.
    for (const char* bad :
         {R"({"colours": {"icon_gold": [250, 242]}})", R"({"colours": {"icon_gold": [250, 242, 300]}})",
          R"({"colours": {"icon_gold": "white"}})", R"({"colours": [1, 2, 3]})"}) {
        // The same job is used again, so only the colour file changes between runs.
        std::ofstream(j.dataDir / "colours.json", std::ios::trunc) << bad;
        EXPECT_NE(errorOf(j, {"atlas"}).find("colours.json"), std::string::npos) << bad;
    }
}

// Reads the font back with the game's own parser, then checks that its numbers agree with the page
// picture.
TEST_F(PlaceholderTool, FontPassWritesABmFontThatParsesWithItsPages) {
    Job j = job();
    runPasses(j, {"fonts"});
    plat::BmFont font = plat::loadBmFont((j.outDir / "num_test.fnt").string());
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0], "num_test.png");
    EXPECT_EQ(font.glyphs.size(), 14u);
    EXPECT_GT(font.lineHeight, 12);
    EXPECT_GT(font.base, 0);
    EXPECT_LE(font.base, font.lineHeight);

    Bitmap page = Bitmap::loadPng(j.outDir / font.pages[0]);
    EXPECT_EQ(page.width(), font.scaleW);
    EXPECT_EQ(page.height(), font.scaleH);
    // Samples digits, a comma and 0xAC00, the first Hangul syllable, so that both plain and Korean
    // glyphs are covered.
    for (int code : {int('0'), int('7'), int(','), 0xAC00}) {
        const plat::BmGlyph* g = font.glyph(code);
        ASSERT_NE(g, nullptr) << code;
        EXPECT_GT(g->xadvance, 0);
        EXPECT_LE(g->x + g->width, page.width());
        int inked = 0;
        // Only points more than half opaque count here, so a faint smudge does not pass for a
        // drawn glyph.
        for (int y = g->y; y < g->y + g->height; ++y)
            for (int x = g->x; x < g->x + g->width; ++x) inked += page.pixel(x, y).a > 128;
        EXPECT_GT(inked, 3) << "glyph " << code << " is drawn on its page";
        // Kept as its ink: each edge row and column of the picture holds some.
        auto inkedIn = [&](int x0, int y0, int x1, int y1) {
            // The far edges x1 and y1 are left out. Any alpha above zero counts as ink, the same
            // rule as in Bitmap::inkBox.
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (page.pixel(x, y).a > 0) return true;
            return false;
        };
        // Top row, bottom row, left column and right column in turn; an empty one would mean the
        // glyph was stored with a blank margin.
        EXPECT_TRUE(inkedIn(g->x, g->y, g->x + g->width, g->y + 1)) << code;
        EXPECT_TRUE(inkedIn(g->x, g->y + g->height - 1, g->x + g->width, g->y + g->height)) << code;
        EXPECT_TRUE(inkedIn(g->x, g->y, g->x + 1, g->y + g->height)) << code;
        EXPECT_TRUE(inkedIn(g->x + g->width - 1, g->y, g->x + g->width, g->y + g->height)) << code;
        EXPECT_GE(g->yoffset, 0);
        EXPECT_LE(g->yoffset + g->height, font.lineHeight) << code;
    }
    // The line is the glyphs' ink together: some glyph touches its top, some its bottom.
    int top = font.lineHeight, bottom = 0;
    // Both values start at the wrong end of the line, so the checks below fail if no glyph has any
    // height. Glyphs without height are passed over because they hold no ink to measure.
    for (const auto& [code, g] : font.glyphs) {
        if (g.height <= 0) continue;
        top = std::min(top, g.yoffset);
        bottom = std::max(bottom, g.yoffset + g.height);
    }
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, font.lineHeight);
    EXPECT_LE(font.base, font.lineHeight);
    // The space has no ink to look for, so it is enough that the font knows it.
    ASSERT_NE(font.glyph(' '), nullptr);
}

TEST_F(PlaceholderTool, RunsOnlyTheNamedPassesAndRejectsUnknownOnes) {
    Job j = job();
    runPasses(j, {"fonts"});
    // The font files go straight into the output folder, so an images folder would show that the
    // atlas pass ran too.
    EXPECT_FALSE(fs::exists(j.outDir / "images"));
    // The valid pass comes first in the list on purpose: names have to be checked before any pass
    // starts, or the atlas would already be written.
    EXPECT_NE(errorOf(j, {"atlas", "sounds-from-nowhere"}).find("no pass named \"sounds-from-nowhere\""),
              std::string::npos);
    EXPECT_FALSE(fs::exists(j.outDir / "images")) << "nothing runs when a name is wrong";
}

TEST_F(PlaceholderTool, TheShippedDescriptorsAndFontListAreValid) {
    const char* root = std::getenv("OV_SOURCE_DIR");
    Job j = job();
    j.assetsDir = fs::path(root ? root : ".") / "assets";
    j.dataDir = fs::path(root ? root : ".") / "tools/placeholder/data";
    for (Language language : {Language::Korean, Language::English}) {
        j.language = language;
        // No list of passes is given here, unlike in the other tests. The log is printed on
        // failure to show how far the run got.
        EXPECT_NO_THROW(runPasses(j)) << log_.str();
    }
}

}  // namespace
