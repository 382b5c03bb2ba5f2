// TrueType text measurement (with Hangul) and bitmap-font text layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/display/bitmap_text.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings.h"

namespace plat {
namespace {

// Checks that text is measured correctly, both with TrueType fonts found through a name mapping
// and with bitmap fonts registered by name. Both font registries are shared by the whole process.
// This guard installs the mapping from the shipped settings and its destructor empties it again,
// so a TrueType test creates one before making any text. It needs OV_SOURCE_DIR in the environment
// and a "fonts" entry in the settings. Bitmap fonts are not taken out again, so each test
// registers under names of its own.
struct ShippedFonts {
    ShippedFonts() {
        Settings shipped = Settings::load(std::string(std::getenv("OV_SOURCE_DIR")) + "/assets/settings.json");
        FontLibrary::shared().setMapping(*shipped.find("fonts"));
    }
    // Runs even when a test leaves early on a failed assertion, so the mapping does not reach the
    // next test.
    ~ShippedFonts() { FontLibrary::shared().setMapping(Json::object()); }
};

// A width or height of 0 leaves that side to be measured. The font name is resolved through the
// mapping, so a ShippedFonts must be alive.
std::shared_ptr<Text> text(const std::string& s, double size = 20, double width = 0, double height = 0) {
    TextOptions o;
    o.text = s;
    o.font = "SeoulHangangEB";
    o.fontSize = size;
    o.width = width;
    o.height = height;
    return make<Text>(o);
}

TEST(FontLibrary, MapsTheGameNamesAndFallsBackToTheDefault) {
    ShippedFonts fonts;
    EXPECT_EQ(FontLibrary::shared().pathFor("SeoulHangangEB"),
              "/usr/share/fonts/truetype/nanum/NanumGothicExtraBold.ttf");
    EXPECT_EQ(FontLibrary::shared().pathFor("Unknown Font"), "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
    // setMapping replaces the whole mapping and does not merge. With a single entry left, an
    // unknown name has nothing to fall back on and raises.
    FontLibrary::shared().setMapping(Json{{"NanumGothic", "/x.ttf"}});
    EXPECT_THROW(FontLibrary::shared().pathFor("Unknown Font"), ScriptError);
}

TEST(FontLibrary, TheShippedFontsHaveHangulAndTheStoryPunctuation) {
    ShippedFonts fonts;
    // The two syllables are the first and last of the Unicode Hangul block, so a font holding only
    // part of it is likely to be caught.
    const char32_t everywhere[] = {U'가',     U'힣',     U'\u2018', U'\u2019', U'\u201C',
                                   U'\u201D', U'\u2026', U'\u203B', U'A'};
    const char32_t hanja[] = {U'漢', U'日'};
    // The story's fonts also carry CJK ideographs; the Myeongjo display face has none.
    const std::pair<const char*, bool> faces[] = {{"SeoulHangangEB", true},
                                                  {"SeoulHangangBL", true},
                                                  {"NanumGothic", true},
                                                  {"default", true},
                                                  {"NanumMyeongjoExtraBold", false}};
    for (auto [font, withHanja] : faces) {
        for (char32_t cp : everywhere) {
            EXPECT_TRUE(FontLibrary::shared().providesGlyph(font, cp)) << font << " U+" << std::hex << unsigned(cp);
        }
        // Compares in both directions: the face listed without ideographs must report that it
        // lacks them, not borrow them from another font.
        for (char32_t cp : hanja) EXPECT_EQ(FontLibrary::shared().providesGlyph(font, cp), withHanja) << font;
    }
}

TEST(Text, MeasuresHangulLikeAnyOtherText) {
    ShippedFonts fonts;
    auto two = text("가나"), four = text("가나다라"), latin = text("Hi");
    EXPECT_GT(two->contentWidth(), 30);
    // Twice the syllables should be twice as wide; the 2 units of slack allow for rounding.
    EXPECT_NEAR(four->contentWidth(), 2 * two->contentWidth(), 2);
    EXPECT_GE(four->contentHeight(), 20);
    EXPECT_LE(four->contentHeight(), 30);
    EXPECT_EQ(four->contentHeight(), latin->contentHeight());  // one line is one line, whatever the script
    EXPECT_LT(latin->contentWidth(), two->contentWidth());
}

TEST(Text, WidthWrapsHeightFitsOrFixesTheBox) {
    ShippedFonts fonts;
    auto line = text("가나다라 마바사아 자차카타");
    // Two syllables measure over 30, so each four-syllable word is wider than 58 and two words
    // cannot share a line of 90. That makes three lines, and the check for 2.5 line heights leaves
    // some tolerance.
    auto wrapped = text("가나다라 마바사아 자차카타", 20, 90);
    EXPECT_EQ(wrapped->contentWidth(), 90);
    EXPECT_GE(wrapped->contentHeight(), 2.5 * line->contentHeight());
    auto fixed = text("가나다라 마바사아 자차카타", 20, 90, 30);
    // A given height wins over the measured one, even though the wrapped text needs more than 30.
    EXPECT_EQ(fixed->contentHeight(), 30);
    auto twoLines = text("first\nsecond");
    EXPECT_GE(twoLines->contentHeight(), 1.8 * text("first")->contentHeight());
}

TEST(Text, SetTextMeasuresAgainAndTheAnchorUsesTheMeasuredBox) {
    ShippedFonts fonts;
    auto t = text("가");
    double one = t->contentWidth();
    t->setText("가가가");
    EXPECT_NEAR(t->contentWidth(), 3 * one, 2);
    // Anchor (0, 0) puts the position at the top left corner, so the bounds begin exactly at (100,
    // 50) whatever the text measures.
    t->setAnchor(0, 0);
    t->setPosition(100, 50);
    EXPECT_DOUBLE_EQ(t->contentBounds().xMin, 100);
    EXPECT_DOUBLE_EQ(t->contentBounds().yMin, 50);
    t->setText("");
    EXPECT_EQ(t->contentWidth(), 0);
    EXPECT_GT(t->contentHeight(), 0);  // an empty line keeps its height for layouts
}

// Builds a two-glyph font in memory. The caller picks the advance of "1", which lets a test tell
// two registrations apart by width alone.
BmFont digitFont(int advanceOfOne) {
    BmFont font;
    font.lineHeight = 20;
    font.base = 16;
    font.pages = {"digits.png"};
    BmGlyph one;
    one.id = '1';
    one.width = 8;
    one.height = 16;
    one.xadvance = advanceOfOne;
    // Copying keeps the 8 x 16 size and changes only what differs: the id, the place on the page
    // and the advance.
    BmGlyph two = one;
    two.id = '2';
    two.x = 10;
    two.xadvance = 12;
    font.glyphs = {{'1', one}, {'2', two}};
    // Keyed by left and right glyph in order, so it applies to "12" and not to "21".
    font.kernings[{'1', '2'}] = -2;
    return font;
}

TEST(BitmapText, LaysGlyphsOutWithAdvancesKerningAndLines) {
    BitmapFonts::shared().registerFont("test_digits", digitFont(10), {"unused.png"});
    auto t = make<BitmapText>("test_digits", "12");
    EXPECT_EQ(t->contentWidth(), 20);  // 10 - 2 + 12
    EXPECT_EQ(t->contentHeight(), 20);
    t->setText("12\n1x");  // x is not in the font
    // The width is that of the widest line, still the first at 20. The unknown character does not
    // raise, and two lines of 20 give the height of 40.
    EXPECT_EQ(t->contentWidth(), 20);
    EXPECT_EQ(t->contentHeight(), 40);
    t->setText("");
    EXPECT_EQ(t->contentWidth(), 0);
}

TEST(BitmapText, ALaterRegistrationWinsAndUnknownNamesRaise) {
    BitmapFonts::shared().registerFont("test_twice", digitFont(10), {"unused.png"});
    BitmapFonts::shared().registerFont("test_twice", digitFont(30), {"unused.png"});
    // The width follows the advance of 30, not the glyph's 8 pixels, so it shows which
    // registration is in use.
    EXPECT_EQ(make<BitmapText>("test_twice", "1")->contentWidth(), 30);
    EXPECT_THROW(make<BitmapText>("never_registered", "1"), ScriptError);
}

TEST(BitmapText, FontFilesAreReadAndTheirPagesMustBeBareNames) {
    TempFolder folder;
    std::ofstream(folder.path() + "/good.fnt") << formatBmFont(digitFont(10));
    // The writer refuses such a page, so the hostile file is written by hand.
    std::string bad = formatBmFont(digitFont(10));
    // Only the page name changes, so the rest of the file stays valid and the path is the one
    // reason to refuse it.
    bad.replace(bad.find("digits.png"), std::string("digits.png").size(), "../outside.png");
    std::ofstream(folder.path() + "/bad.fnt") << bad;
    std::ofstream(folder.path() + "/broken.fnt") << "char id=oops\n";
    BitmapFonts::shared().registerFont("test_file", folder.path() + "/good.fnt");
    // A page is looked for beside its font file: the .fnt file's folder plus the bare name.
    EXPECT_EQ(BitmapFonts::shared().find("test_file")->pagePaths.front(), folder.path() + "/digits.png");
    // All three failures, a bad page name, an unreadable number and an absent file, surface on
    // registration and not when text is first made.
    EXPECT_THROW(BitmapFonts::shared().registerFont("test_bad", folder.path() + "/bad.fnt"), ScriptError);
    EXPECT_THROW(BitmapFonts::shared().registerFont("test_broken", folder.path() + "/broken.fnt"), ScriptError);
    EXPECT_THROW(BitmapFonts::shared().registerFont("test_missing", folder.path() + "/none.fnt"), ScriptError);
}

}  // namespace
}  // namespace plat
