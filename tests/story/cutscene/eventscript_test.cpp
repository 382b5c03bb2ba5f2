// Script texts, record options and the script tables, and the shipped sample
// tables: every script decodes and names only known commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/storage/json_file.h"
#include "platform/runtime/runtime.h"
#include "story/control/eventcommand.h"
#include "story/base/eventscript.h"

namespace ov {
namespace {

// Covers both ways of getting nothing: text that does not parse, and text that parses to something
// other than a record, such as a list. The expected strings are dump() output, which puts 'layer'
// before 'pic' whatever order the script used.
TEST(EventOptions, DecodeByTheQuoteSwap) {
    struct Case {
        const char* text;
        const char* decoded;  // nothing: no options
    } cases[] = {
        {"", nullptr},
        {"{'pic':'black','layer':'ui_top'}", R"({"layer":"ui_top","pic":"black"})"},
        {"{'message':['one','two'],'width':300}", R"({"message":["one","two"],"width":300})"},
        {"{'message':'it's mine'}", nullptr},  // the apostrophe becomes a quote
        {"{'a':", nullptr},
        {"['not','a','record']", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<plat::Json> options = decodeEventOptions(c.text);
        if (c.decoded) {
            // Stops the test here, since the next line reads through the optional.
            ASSERT_TRUE(options.has_value()) << c.text;
            EXPECT_EQ(options->dump(), c.decoded);
        } else {
            EXPECT_FALSE(options.has_value()) << c.text;
        }
    }
}

TEST(EventScript, RecordsKeepTheirFieldsAndNullsReadAsAbsent) {
    // One record mixes the forms a field may take: a number, a null, and a number written as text,
    // so "-20" must come out as -20. The second record has an empty wait, which counts as not
    // waiting just as "TRUE" counts as waiting.
    auto records = decodeEventScript(
        "\n[{\"event\":\"show\",\"time\":300,\"x\":null,\"y\":\"-20\",\"tag\":\"black\",\"wait\":\"TRUE\",\"options\":\"\"},\n"
        "{\"event\":\"init\",\"time\":null,\"x\":5,\"y\":null,\"tag\":\"t\",\"wait\":\"\",\"options\":\"{'pic':'shadow'}\"}]");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].event, "show");
    EXPECT_EQ(records[0].time, 300);
    EXPECT_FALSE(records[0].x.has_value());
    EXPECT_EQ(records[0].y, -20);
    EXPECT_TRUE(records[0].waits());
    EXPECT_FALSE(records[0].hasOptions());
    EXPECT_FALSE(records[1].waits());
    EXPECT_EQ(records[1].options["pic"], "shadow");
}

TEST(EventScript, TextThatIsNoListOfRecordsRaises) {
    // In order: no text, a lone record without its list, a list of numbers, a list that is not
    // closed, and lists within lists. None may come back as an empty or partial result; the caller
    // has to get a ScriptError.
    for (
        const char* text :
        {"", "{\"event\":\"end\"}", "[1, 2]", "[{\"event\":\"end\"}",
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"}) {
        EXPECT_THROW(decodeEventScript(text), plat::ScriptError) << text;
    }
}

TEST(EventScriptTable, EachLanguageHasItsOwnTableWithNoFallback) {
    plat::TempFolder folder;
    // The same key holds "ko" in one file and "en" in the other, so the value read back tells
    // which file was loaded. Language 1 reads eventscript.json and language 2 reads
    // eventscript_eng.json.
    plat::writeJsonFile(folder.path() + "/eventscript.json", plat::Json{{"scene_001", "ko"}, {"only_ko", "k"}});
    plat::writeJsonFile(folder.path() + "/eventscript_eng.json", plat::Json{{"scene_001", "en"}, {"broken", 3}});
    EventScriptTable korean = EventScriptTable::load(folder.path(), 1);
    EventScriptTable english = EventScriptTable::load(folder.path(), 2);
    EXPECT_EQ(korean.script("scene_001"), "ko");
    EXPECT_EQ(english.script("scene_001"), "en");
    EXPECT_EQ(korean.script("only_ko"), "k");
    EXPECT_FALSE(english.script("only_ko").has_value());
    EXPECT_FALSE(english.script("broken").has_value());  // a value that is no text is left out
    // A folder without the file gives an empty table, not an error.
    EXPECT_EQ(EventScriptTable::load(folder.path() + "/missing", 2).size(), 0u);
}

// The sample tables the application ships.
class ShippedScripts : public ::testing::TestWithParam<int> {};

TEST_P(ShippedScripts, EveryScriptDecodesAndNamesOnlyKnownCommands) {
    const std::set<std::string> commands = {
        "init",      "show",           "hide",          "wait",       "setAnimation",     "scroll",
        "message",   "transition",     "addObjectToBg", "bgmStart",   "bgmStop",          "sfxPlay",
        "gotoScene", "gotoNamedScene", "visibleOn",     "visibleOff", "gotoControlScene", "setPcStatus",
        "end",       "gotoPlayScene",  "waitfortouch",  "waittouch"};
    // Without the variable the path starts at ".", so the test then has to run from the source
    // root.
    const char* source = std::getenv("OV_SOURCE_DIR");
    EventScriptTable table = EventScriptTable::load(std::string(source ? source : ".") + "/assets/story", GetParam());
    for (const char* key : {"scene_001", "scene_002", "scene_010", "scene_010_walk", "scene_011", "scene_020"}) {
        std::optional<std::string> text = table.script(key);
        // Ends the run at the first missing key, because the text is dereferenced below.
        ASSERT_TRUE(text.has_value()) << key;
        auto records = decodeEventScript(*text);
        EXPECT_FALSE(records.empty()) << key;
        for (const EventRecord& record : records) {
            EXPECT_TRUE(commands.count(record.event)) << key << " " << record.event;
            // Catches options that are written but do not decode. A message with an apostrophe has
            // non-empty text, so if its record is left without options the two sides read false
            // and true and the check fails.
            EXPECT_EQ(record.optionsText.empty(), !record.hasOptions()) << key << " " << record.optionsText;
        }
    }
    // The opening starts with the black screen shown at once.
    auto opening = decodeEventScript(*table.script("scene_001"));
    EXPECT_EQ(opening[0].event, "init");
    EXPECT_EQ(opening[0].tag, "black");
    EXPECT_EQ(opening[0].options["pic"], "black");
    EXPECT_EQ(opening[0].options["layer"], "ui_top");
    EXPECT_EQ(opening[1].event, "show");
    EXPECT_FALSE(opening[1].time.has_value());
    EXPECT_FALSE(opening[1].waits());
    // This script goes through decodeControlEvents, the reader for control events, so it is kept
    // out of the key list above.
    EXPECT_EQ(decodeControlEvents(*table.script("scene_010_events")).size(), 2u);
}

// The parameter is the language number given to load(), so a script broken in one table fails
// under that language alone.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedScripts, ::testing::Values(1, 2));

}  // namespace
}  // namespace ov
