/*
 * Tests a parser that turns markup into a tree of pieces, each either text or a tag with
 * attributes and children, and the colour lookup that goes with it. Broken markup is expected to
 * give pieces, not an error, whereas an unknown colour gives nullopt.
 */
#include <gtest/gtest.h>

#include "platform/text/markup.h"

namespace plat {
namespace {

TEST(Markup, TextElementsAttributesAndNesting) {
    auto pieces =
        parseMarkup(R"(Hi <a href="http://x.org/?a=1&amp;b=2">link <font color=red size='20'>big</font></a><br/>end)");
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].text, "Hi ");
    const auto& link = pieces[1];
    EXPECT_EQ(link.tag, "a");
    // Entities are decoded inside attribute values too: &amp; arrives as a plain &.
    EXPECT_EQ(link.attributes.at("href"), "http://x.org/?a=1&b=2");
    ASSERT_EQ(link.children.size(), 2u);
    EXPECT_EQ(link.children[1].tag, "font");
    EXPECT_EQ(link.children[1].attributes.at("color"), "red");
    EXPECT_EQ(link.children[1].attributes.at("size"), "20");
    EXPECT_EQ(link.children[1].children[0].text, "big");
    EXPECT_EQ(pieces[2].tag, "br");
    EXPECT_EQ(pieces[3].text, "end");
}

TEST(Markup, LenientAboutBrokenInput) {
    // Void tags without a slash, upper-case names, an unclosed element, a
    // stray closing tag and a lone "<" all parse without loss of text.
    auto pieces = parseMarkup("<BR><IMG SRC=a.png width=4>x</b> 1 < 2 <font>open");
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].tag, "br");
    EXPECT_EQ(pieces[1].tag, "img");
    EXPECT_EQ(pieces[1].attributes.at("src"), "a.png");
    // The stray closing tag disappears and the lone "<" stays text, and what stood around them is
    // joined into one piece.
    EXPECT_EQ(pieces[2].text, "x 1 < 2 ");
    EXPECT_EQ(pieces[3].tag, "font");
    EXPECT_EQ(pieces[3].children[0].text, "open");
    EXPECT_TRUE(parseMarkup("").empty());
    EXPECT_EQ(parseMarkup("<a href=\"unterminated")[0].attributes.at("href"), "unterminated");
}

TEST(Markup, NestingIsBoundedAndTheTextKept) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<b>";
    deep += "end";
    auto pieces = parseMarkup(deep);
    std::size_t depth = 0;
    const std::vector<MarkupPiece>* level = &pieces;
    // Goes down one level per element until it meets text, so depth counts the elements kept:
    // 100000 were opened, kMaxMarkupDepth remain.
    while (!level->empty() && !level->front().isText) {
        ++depth;
        level = &level->back().children;
    }
    EXPECT_EQ(depth, kMaxMarkupDepth);
    ASSERT_EQ(level->size(), 1u);
    EXPECT_EQ(level->front().text, "end");
}

TEST(MarkupColours, NamesAndHex) {
    EXPECT_EQ(colorByName("Red"), (Rgb255{255, 0, 0}));
    EXPECT_EQ(colorByName("navy"), (Rgb255{0, 0, 128}));
    EXPECT_EQ(colorByName("#10ff0a"), (Rgb255{16, 255, 10}));
    // One bad digit refuses the entire value; the two valid channels before it are not used.
    EXPECT_EQ(colorByName("#10ff0g"), std::nullopt);
    EXPECT_EQ(colorByName("blurple"), std::nullopt);
}

}  // namespace
}  // namespace plat
