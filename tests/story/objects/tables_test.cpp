// The shipped skeleton settings and sprite sets, and how malformed tables fail.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/json_file.h"
#include "story/objects/storytables.h"

namespace ov {
namespace {

// Reads the shipped skeleton settings and sprite sets and compares them with known values, then
// feeds short inline tables to the parsers to see which ones raise. StoryTables is tried both on
// the shipped folder and on a temporary one, which shows when files are read and how long the
// result is kept. This helper finds the shipped folder through OV_SOURCE_DIR and falls back to the
// working directory when that is unset.
std::string assets() {
    const char* source = std::getenv("OV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/assets";
}

TEST(SkeletonSettings, TheShippedEntriesHoldTheirActions) {
    StoryTables tables(assets());
    // body says whether the entry has a physics part: the two characters do, the three effects do
    // not.
    struct Case {
        const char* key;
        std::size_t actions;
        double scale;
        bool body;
    } cases[] = {{"rijet", 46, 1.4, true},
                 {"zion", 33, 1.4, true},
                 {"sceneeffect", 1, 1, false},
                 {"successeffect", 1, 1, false},
                 {"awaken", 1, 1, false}};
    for (const Case& c : cases) {
        const SkeletonSetting* s = tables.skeletonSetting(c.key);
        // Must be an ASSERT, since the pointer is dereferenced right after it.
        ASSERT_NE(s, nullptr) << c.key;
        EXPECT_EQ(s->actions.size(), c.actions) << c.key;
        EXPECT_DOUBLE_EQ(s->scale, c.scale);
        EXPECT_EQ(s->physics.has_value(), c.body) << c.key;
    }
    const SkeletonSetting& rijet = *tables.skeletonSetting("rijet");
    // An action's key and its animation name can differ: "hyper" plays "hyper2".
    EXPECT_EQ(rijet.action("hyper")->name, "hyper2");
    // Written 5.0 / 6 because the integer division 5 / 6 would give 0.
    EXPECT_DOUBLE_EQ(rijet.action("hyper")->playScale, 5.0 / 6);
    EXPECT_DOUBLE_EQ(rijet.action("runLeft")->playScale, 1.25);
    EXPECT_FALSE(rijet.action("runLeft")->flip);
    EXPECT_TRUE(rijet.action("runLeft")->loop);
    EXPECT_EQ(rijet.physics->shape, (std::vector<double>{-6, -54, 20, -54, 20, 40, -6, 40}));
    EXPECT_EQ(tables.skeletonSetting("zion")->load.skins, (std::vector<std::string>{"hat_circlet", "bow_basic"}));
    // Keys are matched exactly: a trailing space is not trimmed, and an unknown key gives null
    // instead of an error.
    EXPECT_EQ(tables.skeletonSetting("rijet "), nullptr);
}

TEST(SkeletonSettings, MalformedEntriesRaiseNamingThem) {
    // In turn: an entry that is not an object, one without "actions", an action without a name,
    // and an entry without its file names.
    for (const char* table :
         {R"({"a": 3})", R"({"a": {"jsonFile": "x.json", "imageSheetLua": "y"}})",
          R"({"a": {"jsonFile": "x.json", "imageSheetLua": "y", "actions": {"k": {"flip": true}}}})",
          R"({"a": {"actions": {}}})"}) {
        EXPECT_THROW(parseSkeletonSettings(plat::Json::parse(table)), plat::ScriptError) << table;
    }
}

// A run's tables come from its own folder, read once on first use; a missing
// file raises each time until it is there.
TEST(StoryTables, EachRunReadsItsOwnFolderOnce) {
    plat::TempFolder folder;
    std::filesystem::create_directories(folder.path() + "/story");
    // Writes the smallest entry that parses. The scale is the only part that varies, so it tells
    // which writing of the file a lookup saw.
    auto writeScale = [&](int scale) {
        plat::writeFileAtomically(folder.path() + "/story/skeletonsettings.json",
                                  R"({"a": {"jsonFile": "x.json", "imageSheetLua": "y", "actions": {}, "scale": )" +
                                      std::to_string(scale) + "}}");
    };
    StoryTables first(folder.path());
    // Building the tables needed no file, and the first lookup is what raises. Asking twice shows
    // that the failure is not remembered as an empty table.
    EXPECT_THROW(first.skeletonSetting("a"), plat::ScriptError);
    EXPECT_THROW(first.skeletonSetting("a"), plat::ScriptError);
    EXPECT_THROW(first.spriteSet("a"), plat::ScriptError);
    writeScale(2);
    // The same object that raised before now succeeds, since the file exists at last.
    const SkeletonSetting* a = first.skeletonSetting("a");
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->scale, 2);
    writeScale(3);
    // The file now says 3, but the lookup returns the same pointer, still with scale 2, so
    // pointers handed out earlier stay usable.
    EXPECT_EQ(first.skeletonSetting("a"), a);
    EXPECT_DOUBLE_EQ(first.skeletonSetting("a")->scale, 2);
    // With the file read, a missing key is null, unlike a missing file, which raises.
    EXPECT_EQ(first.skeletonSetting("b"), nullptr);
    // A new object on the same folder sees 3, so what was read is kept per object and not shared.
    StoryTables next(folder.path());
    EXPECT_DOUBLE_EQ(next.skeletonSetting("a")->scale, 3);
    StoryTables shipped(assets());
    EXPECT_EQ(shipped.skeletonSetting("a"), nullptr);
    EXPECT_NE(shipped.spriteSet("dee"), nullptr);
    EXPECT_EQ(shipped.spriteSet("a"), nullptr);
}

TEST(SpriteSets, TheShippedSetsNumberTheirFramesFromTheBaseDescriptor) {
    const auto descriptor = *plat::readJsonFile(assets() + "/imageAtlases/eventscene.json");
    const auto sets = parseSpriteSets(*plat::readJsonFile(assets() + "/story/spritesets.json"), descriptor);
    EXPECT_EQ(sets.size(), 37u);
    // Gives a frame's position in the descriptor counted from 1, or 0 when the name is absent,
    // which no real frame has.
    auto number = [&](const std::string& frame) {
        int n = 0;
        for (const auto& f : descriptor["frames"]) {
            ++n;
            if (f["name"] == frame) return n;
        }
        return 0;
    };
    const auto& dee = sets.at("dee");
    EXPECT_EQ(dee[0].name, "std");
    EXPECT_EQ(dee[0].frames.size(), 50u);
    // Indexes 44 and 45 of the 50 frames are the 45th and 46th, where the standing pose gives way
    // to the closed eyes.
    EXPECT_EQ(dee[0].frames[44], number("intro_dee_std01"));
    EXPECT_EQ(dee[0].frames[45], number("intro_dee_eyeclose01"));
    EXPECT_EQ(dee[0].loopCount, 0);
    EXPECT_DOUBLE_EQ(dee[0].time, 5000);
    // The second sequence is given as a first frame and a count, not as a list of frames.
    EXPECT_EQ(dee[1].start, number("dee_move_01"));
    EXPECT_EQ(dee[1].count, 4);
    EXPECT_EQ(sets.at("ned")[2].start, number("intro_ned_promise01"));
    EXPECT_EQ(number("intro_ned_promise03"), number("intro_ned_promise01") + 2);  // "3 frames from" is in sheet order
    EXPECT_DOUBLE_EQ(sets.at("townned")[0].time, 100);
    EXPECT_EQ(sets.at("townned")[0].loopCount, 1);
    // The English twin numbers the frames alike.
    const auto english = *plat::readJsonFile(assets() + "/imageAtlases/eventscene_eng.json");
    // Frame numbers are positions, so equal lists in equal order let sets numbered from the base
    // descriptor serve the English sheet too.
    EXPECT_EQ(english["frames"], descriptor["frames"]);
}

TEST(SpriteSets, FramesTheDescriptorLacksRaise) {
    const plat::Json descriptor = plat::Json::parse(R"({"frames": [{"name": "a"}, {"name": "b"}]})");
    // With only frames 1 and 2 present, "c" is unknown, and two frames from "b" would need a frame
    // 3. A set without sequences and a sequence without a name raise as well.
    for (const char* table :
         {R"({"s": [{"name": "std", "frames": ["c"]}]})", R"({"s": [{"name": "std", "start": "b", "count": 2}]})",
          R"({"s": []})", R"({"s": [{"frames": ["a"]}]})"}) {
        EXPECT_THROW(parseSpriteSets(plat::Json::parse(table), descriptor), plat::ScriptError) << table;
    }
    // The counterpart at the limit: two frames from "a" end exactly on the last one and are
    // accepted.
    EXPECT_EQ(parseSpriteSets(plat::Json::parse(R"({"s": [{"name": "std", "start": "a", "count": 2}]})"), descriptor)
                  .at("s")[0]
                  .count,
              2);
}

}  // namespace
}  // namespace ov
