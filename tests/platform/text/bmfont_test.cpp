/*
 * Tests reading and writing of text bitmap-font descriptions, from a fixture file and from strings
 * built in place. Error cases mostly take a valid base and add one defect: kCommon is the base for
 * the parser, the loaded fixture font for the writer. Parser failures are turned into their
 * messages, so a table can look for the part that matters. Round trips tie both halves together: a
 * written font must read back as an equal one.
 */
#include "platform/text/bmfont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using plat::BmFont;
using plat::BmFontError;
using plat::parseBmFont;

namespace {

// Without OV_SOURCE_DIR the path is relative to the working directory, so the tests must then run
// from the source root.
std::string fixture(const std::string& name) {
    const char* root = std::getenv("OV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/platform/text/fixtures/" + name;
}

const std::string kCommon = "common lineHeight=36 base=29 scaleW=64 scaleH=64 pages=1\n";

// Gives an empty string when parsing succeeds, so a search for an expected message part fails if
// no error was raised. Other exception types pass through.
std::string errorOf(const std::string& text) {
    try {
        parseBmFont(text, "t.fnt");
    } catch (const BmFontError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(BmFont, ReadsEveryLineOfAFixtureWhateverTheAttributeOrder) {
    BmFont font = plat::loadBmFont(fixture("digits.fnt"));
    EXPECT_EQ(font.face, "Nanum Gothic");
    EXPECT_EQ(font.size, 32);
    EXPECT_TRUE(font.bold);
    EXPECT_EQ(font.spacing[0], 1);
    EXPECT_EQ(font.lineHeight, 36);
    EXPECT_EQ(font.base, 29);
    EXPECT_EQ(font.scaleW, 128);
    ASSERT_EQ(font.pages.size(), 2u);
    EXPECT_EQ(font.pages[1], "digits 1.png");  // quoted value with a blank

    // The lookup returns a pointer that is null for a character the font lacks, as '7' shows
    // below, so it is checked before use.
    const plat::BmGlyph* one = font.glyph('1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->x, 19);
    EXPECT_EQ(one->xoffset, 3);
    EXPECT_EQ(one->xadvance, 20);
    EXPECT_EQ(one->page, 1);
    ASSERT_NE(font.glyph(0xAD82), nullptr);  // a Hangul syllable by code point
    EXPECT_EQ(font.glyph('7'), nullptr);
    EXPECT_EQ(font.kerning('0', '1'), -2);
    // Kerning belongs to an ordered pair: 0 followed by 1 has -2, but 1 followed by 0 gives 0.
    EXPECT_EQ(font.kerning('1', '0'), 0);
}

TEST(BmFont, ToleratesWindowsLineEndsBlankLinesAndUnknownTags) {
    // The text opens with a UTF-8 byte order mark and ends its lines with CR LF. The exact
    // comparisons below would fail if the mark hid the info tag or a CR stuck to p.png.
    BmFont font =
        parseBmFont("\xEF\xBB\xBFinfo face=x size=8\r\n\r\n" + std::string("common lineHeight=9 base=7 pages=1\r\n") +
                    "page id=0 file=p.png\r\nchar id=65 width=4 height=5 xadvance=5\r\nnewtag whatever=1\r\n");
    EXPECT_EQ(font.face, "x");
    EXPECT_EQ(font.pages[0], "p.png");
    ASSERT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('A')->height, 5);
}

TEST(BmFont, FormattedFontParsesBackTheSame) {
    BmFont font = plat::loadBmFont(fixture("digits.fnt"));
    BmFont again = parseBmFont(plat::formatBmFont(font));
    EXPECT_EQ(again.pages, font.pages);
    EXPECT_EQ(again.lineHeight, font.lineHeight);
    EXPECT_EQ(again.glyphs.size(), font.glyphs.size());
    EXPECT_EQ(again.glyph(0xAD82)->xadvance, 32);
    EXPECT_EQ(again.kerning('0', '1'), -2);
}

// The writer refuses what its reader would refuse or read another way.
TEST(BmFont, TheWriterNeverWritesWhatReadsBackDifferently) {
    const BmFont good = plat::loadBmFont(fixture("digits.fnt"));
    // The unedited font must pass first; otherwise a throw below could come from the fixture and
    // not from the edit.
    EXPECT_EQ(parseBmFont(formatBmFont(good)), good);
    using Edit = void (*)(BmFont&);
    const std::pair<const char*, Edit> cases[] = {
        {"quote in the face", [](BmFont& f) { f.face = "say \"hi\""; }},
        {"line break in the face", [](BmFont& f) { f.face = "two\nlines"; }},
        {"quote in a page name", [](BmFont& f) { f.pages[0] = "a\"b.png"; }},
        {"a page gap", [](BmFont& f) { f.pages.push_back(""); }},
        {"a page with folders", [](BmFont& f) { f.pages[0] = "../x.png"; }},
        {"no line height", [](BmFont& f) { f.lineHeight = 0; }},
        {"negative rectangle", [](BmFont& f) { f.glyphs.begin()->second.width = -1; }},
        {"glyph on a missing page", [](BmFont& f) { f.glyphs.begin()->second.page = 9; }},
        {"glyph id unlike its key", [](BmFont& f) { f.glyphs.begin()->second.id += 1000; }},
    };
    for (const auto& [what, edit] : cases) {
        // A fresh copy for each case keeps the edits from adding up, so every throw is due to a
        // single defect.
        BmFont font = good;
        edit(font);
        EXPECT_THROW(formatBmFont(font), plat::BmFontError) << what;
    }
}

TEST(BmFont, MalformedFilesGiveAClearErrorNamingTheLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // part of the message
    };
    const Case cases[] = {
        {"no common line", "info face=x\npage id=0 file=a.png\n", "no \"common\" line"},
        {"two common lines", kCommon + kCommon, "t.fnt:2: a second \"common\""},
        {"not a number", kCommon + "page id=0 file=a.png\nchar id=65 x=1O\n", "t.fnt:3: \"x\" is not a whole number"},
        {"unterminated quote", kCommon + "page id=0 file=\"a.png\n", "unterminated quoted value of \"file\""},
        {"word without value", kCommon + "page id=0 file=a.png\nchar id=65 broken\n", "expected key=value"},
        {"char without id", kCommon + "page id=0 file=a.png\nchar x=1\n", "\"char\" has no \"id\""},
        {"char on an undeclared page", kCommon + "page id=0 file=a.png\nchar id=65 page=1\n",
         "on page 1, which is not declared"},
        {"gap in the pages", "common lineHeight=3 pages=2\npage id=1 file=b.png\n", "page 0 has no page line"},
        {"page declared twice", kCommon + "page id=0 file=a.png\npage id=0 file=b.png\n", "declared twice"},
        {"more pages than declared", kCommon + "page id=0 file=a.png\npage id=1 file=b.png\n", "more page lines"},
        {"no line height", "common base=3\n", "positive lineHeight"},
        {"short padding list", "info padding=1,2\n" + kCommon, "\"padding\" needs 4 numbers"},
        {"negative rectangle", kCommon + "page id=0 file=a.png\nchar id=65 width=-3\n", "negative rectangle"},
        {"kerning without amount", kCommon + "kerning first=1 second=2\n", "no \"amount\""},
    };
    for (const Case& c : cases)
        EXPECT_NE(errorOf(c.text).find(c.expected), std::string::npos) << c.name << ": " << errorOf(c.text);
}

TEST(BmFont, PageFilesMustBePlainNames) {
    // The names are put in quotes so that even the empty one is a complete value and reaches the
    // name check. ".." has no separator, so looking for slashes alone would not refuse it.
    for (const char* file : {"../a.png", "/etc/a.png", "sub/a.png", "sub\\\\a.png", "..", ""}) {
        std::string text = kCommon + "page id=0 file=\"" + file + "\"\n";
        EXPECT_NE(errorOf(text).find("not a plain file name"), std::string::npos) << file;
    }
}

// A file that cannot be read raises the same type as a malformed one, so one handler covers both.
TEST(BmFont, UnreadableFileIsAnError) { EXPECT_THROW(plat::loadBmFont(fixture("missing.fnt")), BmFontError); }
