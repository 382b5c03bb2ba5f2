#include "hub/hub_xml.h"

#include <gtest/gtest.h>

namespace ov::hub {
namespace {

TEST(HubXmlReader, ReadsNestedElementsAttributesAndText) {
    const auto holder =
        readHubXml("<reply error=\"0\" name=\"a+b%2Bc\"><item id='1'/>hello<item id=\"2\"></item></reply>");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->label.empty());
    ASSERT_EQ(holder->items.size(), 1u);
    const XmlNode& reply = holder->items[0];
    EXPECT_EQ(reply.label, "reply");
    EXPECT_FALSE(reply.empty);
    EXPECT_EQ(reply.xarg, (HubRecord{{"error", "0"}, {"name", "a b+c"}}));
    ASSERT_EQ(reply.items.size(), 3u);
    EXPECT_EQ(reply.items[0].label, "item");
    EXPECT_TRUE(reply.items[0].empty);
    EXPECT_EQ(reply.items[0].xarg.at("id"), "1");
    EXPECT_TRUE(reply.items[1].isText);
    EXPECT_EQ(reply.items[1].text, "hello");
    EXPECT_FALSE(reply.items[2].empty);
    EXPECT_EQ(reply.items[2].xarg.at("id"), "2");
}

TEST(HubXmlReader, SkipsBlankTextAndKeepsTextUnchanged) {
    const auto holder = readHubXml("  <a>\n\t <b/>  x &amp; y </a>  tail ");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->items.size(), 2u);
    const XmlNode& a = holder->items[0];
    ASSERT_EQ(a.items.size(), 2u);
    EXPECT_EQ(a.items[1].text, "  x &amp; y ");
    EXPECT_EQ(holder->items[1].text, "  tail ");
}

TEST(HubXmlReader, TakesNamesWithColonsAndLeavesOtherAngleBracketsAsText) {
    const auto holder = readHubXml("<?xml version='1.0'?><ns:a><!-- note --></ns:a>");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->items.size(), 2u);
    EXPECT_TRUE(holder->items[0].isText);
    EXPECT_EQ(holder->firstElement()->label, "ns:a");
    EXPECT_EQ(holder->firstElement()->items[0].text, "<!-- note -->");
}

TEST(HubXmlReader, SelfClosingAndSeparateEndTagGiveTheSameAttributes) {
    const auto closed = readHubXml("<r a=\"1\"/>");
    const auto paired = readHubXml("<r a=\"1\"></r>");
    ASSERT_TRUE(closed && paired);
    EXPECT_EQ(closed->items[0].xarg, paired->items[0].xarg);
    EXPECT_TRUE(closed->items[0].empty);
    EXPECT_FALSE(paired->items[0].empty);
}

TEST(HubXmlReader, RefusesStrayMismatchedAndUnclosedElements) {
    EXPECT_FALSE(readHubXml("</a>"));
    EXPECT_FALSE(readHubXml("<a></b>"));
    EXPECT_FALSE(readHubXml("<a><b></a></b>"));
    EXPECT_FALSE(readHubXml("<a><b/>"));
    EXPECT_FALSE(readHubXml("<a></a></a>"));
}

TEST(HubXmlReader, EmptyOrTextOnlyInputGivesAHolder) {
    const auto empty = readHubXml("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
    const auto text = readHubXml("just text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->firstElement(), nullptr);
}

TEST(HubXmlAttributes, ReadsOnlyTightPairsAndTheLastDuplicate) {
    EXPECT_EQ(readXmlAttributes(R"( a="1" b='two' c = "3" d= "4" e ="5" a="x")"),
              (HubRecord{{"a", "x"}, {"b", "two"}}));
    EXPECT_EQ(readXmlAttributes(R"( my-key_1="v" q='say "hi"' r="it's")"),
              (HubRecord{{"my-key_1", "v"}, {"q", "say \"hi\""}, {"r", "it's"}}));
    EXPECT_EQ(readXmlAttributes(R"( open="never closed)"), HubRecord{});
    EXPECT_EQ(readXmlAttributes(R"( empty="")"), (HubRecord{{"empty", ""}}));
}

}  // namespace
}  // namespace ov::hub
