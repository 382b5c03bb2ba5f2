// Page sets: keys, decoding, the cache, and the rules every shipped set keeps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/gateway_view.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/json_file.h"
#include "story/diary/pagesetlint.h"
#include "story/diary/pagesets.h"

namespace ov {
namespace {

using plat::Json;

// What counts is the value, not how the number is stored: 7.0 is accepted as 7. Text, fractions,
// zero, negatives, null and a number too large for an int give no key at all, rather than one
// rounded or cut to fit.
TEST(PageSetKey, IsBuiltFromAWholeChapterNumber) {
    struct Case {
        Json id;
        int language;
        std::optional<std::string> key;
    } cases[] = {
        {7, kLanguageKorean, "class.diary_old.chapter7"},
        {7, kLanguageEnglish, "class.diary_old.chapter7_eng"},
        {7.0, kLanguageKorean, "class.diary_old.chapter7"},
        {"7", kLanguageKorean, std::nullopt},
        {7.5, kLanguageKorean, std::nullopt},
        {0, kLanguageKorean, std::nullopt},
        {-3, kLanguageKorean, std::nullopt},
        {1e12, kLanguageKorean, std::nullopt},
        {nullptr, kLanguageKorean, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pageSetKey(c.id, c.language), c.key) << c.id.dump();
    // The file name keeps only the last part of the key, language suffix included. The
    // class.diary_old prefix is replaced by the asset folder.
    EXPECT_EQ(pageSetFile("class.diary_old.chapter7_eng"), "story/diary/chapter7_eng.json");
}

TEST(PageSetDecode, ReadsEveryFieldAndTheLetterCaseOfBoldCarriesNoMeaning) {
    // Bold is stored as text, so TRUE and true both count and False does not. A null size and an
    // absent one both decode to no size, which leaves the choice to the style table. The leading
    // space and the percent sign of the first text must survive.
    const DecodedSet set = decodePageSet(Json::parse(R"([
      {"page": 1, "touch": 2, "position": "Right", "line": 3, "bold": "TRUE", "color": "red", "size": 30, "text": " a%b"},
      {"page": 1, "touch": 2, "position": "Left", "line": 4, "bold": "False", "color": "normal", "size": null, "text": ""},
      {"page": 2, "touch": 3, "position": "Left", "line": 1, "bold": "true", "color": "white", "text": "x"}])"));
    ASSERT_FALSE(set.error);
    ASSERT_EQ(set.runs.size(), 3u);
    EXPECT_EQ(set.runs[0].position, "Right");
    EXPECT_TRUE(set.runs[0].bold);
    EXPECT_EQ(set.runs[0].size, 30);
    EXPECT_EQ(set.runs[0].text, " a%b");
    EXPECT_FALSE(set.runs[1].bold);
    EXPECT_FALSE(set.runs[1].size);
    EXPECT_FALSE(set.runs[2].size);
}

TEST(PageSetDecode, RejectsASetWithAMalformedRun) {
    // Each entry breaks one thing: a set that is no array, page 0, a fractional tap, bold as a
    // real boolean, a size given as text, and a run without text.
    for (
        const char* bad :
        {R"({"page": 1})",
         R"([{"page": 0, "touch": 1, "position": "Left", "line": 1, "bold": "false", "color": "normal", "text": ""}])",
         R"([{"page": 1, "touch": 1.5, "position": "Left", "line": 1, "bold": "false", "color": "normal", "text": ""}])",
         R"([{"page": 1, "touch": 1, "position": "Left", "line": 1, "bold": false, "color": "normal", "text": ""}])",
         R"([{"page": 1, "touch": 1, "position": "Left", "line": 1, "bold": "false", "color": "normal", "size": "24", "text": ""}])",
         R"([{"page": 1, "touch": 1, "position": "Left", "line": 1, "bold": "false", "color": "normal"}])"}) {
        const DecodedSet set = decodePageSet(Json::parse(bad));
        EXPECT_TRUE(set.error) << bad;
        // One bad run empties the whole result, so a caller never gets part of a chapter.
        EXPECT_TRUE(set.runs.empty()) << bad;
    }
}

TEST(PageSets, FindsAShippedSetOnceAndNothingForAMissingOne) {
    plat::TestRuntime runtime;
    PageSets sets;
    auto korean = sets.find(runtime.device(), 1, kLanguageKorean);
    ASSERT_TRUE(korean);
    EXPECT_EQ(korean->front().text, "1월 3일");
    EXPECT_EQ(sets.find(runtime.device(), 1, kLanguageKorean), korean);  // kept, not read again
    auto english = sets.find(runtime.device(), 1, kLanguageEnglish);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->front().text, "January 3rd");
    // There is no set for chapter 5, and the lookup gives nothing instead of falling back to
    // another chapter or language.
    EXPECT_FALSE(sets.find(runtime.device(), 5, kLanguageKorean));
    // An id that is text makes no key, just as "7" makes none above, so no file name is formed
    // from it.
    EXPECT_FALSE(sets.find(runtime.device(), "../1", kLanguageKorean));
}

// Each broken rule is named; the first case is a set that keeps them all.
TEST(PageSetLint, NamesEachBrokenRule) {
    // Builds a run that is valid in every field not passed in, so a case fails only through its
    // page, tap, column, line or text.
    auto run = [](int page, int touch, const char* position, int line, const char* text = "t") {
        return Json{{"page", page},    {"touch", touch},    {"position", position}, {"line", line},
                    {"bold", "false"}, {"color", "normal"}, {"size", 24},           {"text", text}};
    };
    // The finding is a piece of the first message reported, so the rule under test must come first
    // even if a set breaks several. The clean set shows what is allowed: two runs on one line at
    // the same tap, a tap inside a spread that reveals nothing (1, then 3), and a closing spread
    // of one blank run. In the late opening, spread 1 ends at tap 1, so spread 2 is due at tap 2
    // but comes at 3.
    struct Case {
        const char* name;
        Json set;
        std::string finding;  // empty: clean
    } cases[] = {
        {"clean",
         Json::array({run(1, 1, "Left", 1), run(1, 1, "Left", 1), run(1, 3, "Right", 2), run(2, 4, "Left", 1),
                      run(3, 5, "Left", 1, "")}),
         ""},
        {"page back", Json::array({run(1, 1, "Left", 1), run(2, 2, "Left", 1), run(1, 3, "Left", 2)}),
         "page goes back"},
        {"touch back", Json::array({run(1, 2, "Left", 1), run(1, 1, "Left", 2)}), "touch goes back"},
        {"spread skipped", Json::array({run(1, 1, "Left", 1), run(3, 2, "Left", 1)}), "a spread is skipped"},
        {"first spread", Json::array({run(2, 1, "Left", 1)}), "the first spread is not 1"},
        {"late opening", Json::array({run(1, 1, "Left", 1), run(2, 3, "Left", 1)}), "does not open one tap after"},
        {"opening shared", Json::array({run(1, 1, "Left", 1), run(2, 2, "Left", 1), run(2, 2, "Left", 3)}),
         "shares the tap that opens"},
        {"six on a tap",
         Json::array({run(1, 1, "Left", 1), run(1, 1, "Left", 2), run(1, 1, "Left", 3), run(1, 1, "Left", 4),
                      run(1, 1, "Left", 5), run(1, 1, "Left", 6)}),
         "more than five runs"},
        {"line split", Json::array({run(1, 1, "Left", 1), run(1, 1, "Left", 3), run(1, 2, "Left", 1)}),
         "other runs came between"},
        {"empty spread of two",
         Json::array({run(1, 1, "Left", 1), run(2, 2, "Left", 1, ""), run(2, 3, "Left", 2, " ")}),
         "more than one run and no text"},
        {"line past the page", Json::array({run(1, 1, "Left", 15)}), "line is beyond 14"},
        {"column", Json::array({run(1, 1, "Middle", 1)}), "position is not Left or Right"},
        {"empty", Json::array(), "no run"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = lintPageSet(c.set);
        if (c.finding.empty()) {
            EXPECT_TRUE(found.empty()) << c.name << ": " << (found.empty() ? "" : found.front());
            continue;
        }
        // This has to stop the test, because front() on an empty list is undefined.
        ASSERT_FALSE(found.empty()) << c.name;
        EXPECT_NE(found.front().find(c.finding), std::string::npos) << c.name << ": " << found.front();
    }
}

TEST(PageSetLint, EveryShippedSetKeepsTheRules) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    // Without the variable the path is relative, so the test must be run from the source root. If
    // the folder is absent, the iterator throws and the test fails.
    const std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "assets/story/diary";
    int sets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++sets;
        const std::optional<Json> set = plat::readJsonFile(entry.path().string());
        ASSERT_TRUE(set) << entry.path();
        // A finding is recorded without ending the test, so one run lists all the broken rules of
        // all the sets.
        for (const std::string& finding : lintPageSet(*set))
            ADD_FAILURE() << entry.path().filename() << ": " << finding;
    }
    // A folder with no sets would pass the loop above without checking anything. The count is a
    // lower bound, so adding chapters does not break it.
    EXPECT_GE(sets, 8);
}

}  // namespace
}  // namespace ov
