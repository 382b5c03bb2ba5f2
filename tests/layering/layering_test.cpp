/*
 * Holds the source tree and the build's link list to the table of allowed directions in
 * docs/architecture.md, and tests the checkers themselves. Some tests run on the real tree and the
 * real table and expect no findings; the others feed planted fixtures or small hand-written rules
 * and compare the exact messages. Table text becomes rows in readRules, and the rows then go with
 * files, links or includes into scanTree, checkFile, linkDifferences or treeIncludes with
 * roleCycles. The tests on files need OV_SOURCE_DIR or a start in the source root.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/layering/include_rules.h"
#include "tests/layering/link_rules.h"
#include "tests/layering/role_cycles.h"

namespace ov::layering {
namespace {

// Without OV_SOURCE_DIR the tree is taken to be the working directory, so a run from elsewhere has
// to set the variable.
std::filesystem::path sourceDir() {
    const char* dir = std::getenv("OV_SOURCE_DIR");
    return dir ? dir : ".";
}

// A document that cannot be opened gives an empty text here and no error. readRules throws on a
// text without the section, so a wrong source directory fails the test instead of passing with no
// rules.
std::vector<FolderRule> architectureRules() {
    std::ifstream in(sourceDir() / "docs/architecture.md");
    std::ostringstream text;
    text << in.rdbuf();
    return readRules(text.str());
}

// A missing file also reads as an empty string; the caller has to notice, as the test of the real
// links does by asking for game_core.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works for whatever finding has a describe overload: the violations of checkFile and scanTree as
// well as the role cycles.
template <typename Found>
std::vector<std::string> described(const std::vector<Found>& found) {
    std::vector<std::string> lines;
    for (const auto& each : found) lines.push_back(describe(each));
    return lines;
}

TEST(Layering, TheTreeKeepsTheAllowedDirections) {
    // The fixtures hold forbidden includes on purpose, so the scan of the whole tree leaves their
    // folder out.
    const auto violations = scanTree(sourceDir(), architectureRules(), {"tests/layering/fixtures"});
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(described(violations));
}

// A small tree with one forbidden edge of each kind, checked against the
// real table: every one is named with its file and line, the allowed ones
// (relative includes, actors -> battle/contract/, app -> anything) are not.
TEST(Layering, PlantedForbiddenIncludesAreNamedWithFileAndLine) {
    // The planted folder is the root of this scan, so its paths begin with actors/ or core/ and
    // match the rows of the real table.
    const auto violations = scanTree(sourceDir() / "tests/layering/fixtures/planted", architectureRules(), {});
    const std::vector<std::string> expected = {
        "actors/heroes/hero.h:3: #include \"battle/battlemanager.h\": actors/ may not include battle/",
        "battle/contract/hit.h:2: #include \"actors/heroes/hero.h\": battle/contract/ may not include actors/",
        "core/ui/uibase.cpp:4: #include <SDL.h>: core/ may not include library headers; go through platform/",
        "core/ui/uibase.cpp:5: #include \"online/gateway/module_network.h\": core/ may not include online/",
        "extras/loose.cpp:0: no row of the layering table covers this file",
        "hub/hub_client.cpp:2: #include \"online/gateway/module_network.h\": hub/ may not include online/",
        "online/gateway/module_network.h:3: #include <curl/curl.h>: online/ may not include library headers; go through platform/",
        "platform/display/node.h:3: #include \"core/ui/uibase.h\": platform/ may not include core/",
        "screens/title.cpp:1: #include \"app/scene_registry.h\": screens/ may not include app/",
    };
    EXPECT_EQ(described(violations), expected);
}

// app/main.cpp matches both app/ and its own row; the longer one wins and allows platform/ and
// library headers, so both includes pass. app/cli.cpp has just the app/ row, and the same text
// gives two findings.
TEST(Layering, TheLongestFolderDecidesAndAFileRowBeatsItsFolder) {
    const std::vector<FolderRule> rules = {
        {"app/", {"app/"}, false},
        {"app/main.cpp", {"app/", "platform/"}, true},
        {"platform/", {"platform/"}, true},
    };
    // Answering false for whatever path is asked keeps the test independent of the files on disk.
    const auto nothingExists = [](const std::string&) { return false; };
    const std::string text = "#include <SDL.h>\n#include \"platform/app/app.h\"\n";
    EXPECT_TRUE(checkFile("app/main.cpp", text, rules, nothingExists).empty());
    EXPECT_EQ(described(checkFile("app/cli.cpp", text, rules, nothingExists)),
              (std::vector<std::string>{
                  "app/cli.cpp:1: #include <SDL.h>: app/ may not include library headers; go through platform/",
                  "app/cli.cpp:2: #include \"platform/app/app.h\": app/ may not include platform/",
              }));
}

// A row that cannot be understood must throw, for a skipped row would silently weaken the check.
// Each broken table has a single fault; the good one at the end uses the same header and shows
// that the header is not what throws.
TEST(Layering, ABrokenTableFailsInsteadOfAllowingEverything) {
    const std::string header = "## Allowed directions\n\n| folder | may include | library headers |\n|---|---|---|\n";
    const struct {
        const char* name;
        std::string markdown;
    } cases[] = {
        {"no section", "# Architecture\n\n| `core/` | `core/` | no |\n"},
        {"section without rows", header + "\n## Next\n"},
        {"two folders in one row", header + "| `core/`, `hub/` | `core/` | no |\n"},
        {"a missing cell", header + "| `core/` | `core/` |\n"},
        {"library headers neither yes nor no", header + "| `core/` | `core/` | maybe |\n"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(readRules(c.markdown), std::runtime_error) << c.name;
    }
    // Reading stops at the next heading: the x/ row below "## Next" is well formed but belongs to
    // another section, so one rule is left.
    const auto rules =
        readRules(header + "| `core/` | `core/`, `platform/` | no |\n\n## Next\n| `x/` | `x/` | yes |\n");
    // Has to be an ASSERT, since the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].mayInclude, (std::vector<std::string>{"core/", "platform/"}));
}

// A row names rows: "screens/" is that folder's row, not the rows below it,
// which "screens/*" adds.
TEST(Layering, ARowNamesRowsAndAStarAddsTheRowsBelowIt) {
    // screens/result/ and screens/dev/ lie below screens/ but have rows of their own, so naming
    // screens/ does not reach them. The dev row names the result row outright, and tests/ reaches
    // both through the star.
    const std::vector<FolderRule> rules = {
        {"core/", {"core/"}, false},
        {"screens/", {"screens/", "core/"}, false},
        {"screens/result/", {"screens/", "core/"}, false},
        {"screens/dev/", {"screens/", "screens/result/"}, false},
        {"tests/", {"screens/*"}, true},
    };
    const auto nothingExists = [](const std::string&) { return false; };
    // The screens/result/ row does not name itself, yet its own headers pass: a folder may include
    // itself unasked. Permissions are not handed on either: screens/dev/ may include screens/,
    // which may include core/, but core/ is still refused to it.
    const struct {
        const char* file;
        const char* include;
        const char* found;  // empty when allowed
    } cases[] = {
        {"screens/a.cpp", "screens/b.h", ""},
        {"screens/a.cpp", "screens/result/r.h", "screens/ may not include screens/result/"},
        {"screens/a.cpp", "screens/dev/d.h", "screens/ may not include screens/dev/"},
        {"screens/result/r.cpp", "screens/a.h", ""},
        {"screens/result/r.cpp", "screens/result/s.h", ""},
        {"screens/dev/d.cpp", "screens/result/r.h", ""},
        {"screens/dev/d.cpp", "core/c.h", "screens/dev/ may not include core/"},
        {"tests/t.cpp", "screens/dev/d.h", ""},
        {"tests/t.cpp", "core/c.h", "tests/ may not include core/"},
    };
    for (const auto& c : cases) {
        const auto found = checkFile(c.file, std::string("#include \"") + c.include + "\"\n", rules, nothingExists);
        // The text has one include, so the first finding is the whole result; no finding becomes
        // the empty string that marks an allowed case.
        const std::string reason = found.empty() ? "" : found.front().reason;
        EXPECT_EQ(reason, c.found) << c.file << " includes " << c.include;
    }
}

// Each library of a row links exactly the libraries of the rows it names.
TEST(Layering, TheLibrariesLinkWhatTheirRowsName) {
    const auto links = readLinks(readText(OV_LINKS_FILE));
    // An unreadable list would give an empty graph, and the comparison would then report a missing
    // library for row after row. Stopping here names the file at fault instead.
    ASSERT_TRUE(links.count("game_core")) << OV_LINKS_FILE << " lacks game_core";
    const auto differences = linkDifferences(architectureRules(), links);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}

TEST(Layering, EveryDifferenceBetweenLinksAndRowsIsNamed) {
    const std::vector<FolderRule> rules = {
        {"platform/", {"platform/"}, true},
        {"core/", {"core/", "platform/"}, false},
        {"online/", {"online/", "core/", "platform/"}, false},
        {"story/", {"story/", "online/", "core/", "platform/"}, false},
        {"story/dev/", {"story/*", "online/", "core/"}, false},
        {"growth/", {"growth/", "core/"}, false},
        {"screens/", {"screens/", "core/"}, false},
        {"tests/", {"tests/", "core/*"}, true},
        {"app/main.cpp", {"core/"}, false},
    };
    // A dependency is judged only if it has an entry of its own here: nlohmann_json::nlohmann_json
    // has none and passes, while tool_placeholder has one and is reported for game_growth.
    // screens_test_support has no row either but lacks the game_ prefix, so it is not reported.
    const LinkGraph links = {
        {"plat_app", {}},
        {"plat_display", {"plat_app", "SDL2::SDL2"}},
        {"game_core", {"plat_display", "nlohmann_json::nlohmann_json"}},
        {"game_online", {"game_core", "plat_app"}},
        {"game_story", {"game_online", "game_core", "plat_app", "game_growth"}},
        {"game_story_dev", {"game_story", "game_core"}},
        {"game_growth", {"game_core", "plat_app", "tool_placeholder"}},
        {"game_extras", {"game_core"}},
        {"tool_placeholder", {"plat_app"}},
        {"screens_test_support", {"game_core"}},
    };
    // Findings follow the order of the rows, with a row's forbidden links before its missing ones;
    // libraries without a row come last.
    EXPECT_EQ(linkDifferences(rules, links),
              (std::vector<std::string>{
                  "game_story links game_growth, which the row of story/ does not name",
                  "game_story_dev does not link game_online, which the row of story/dev/ names",
                  "game_growth links plat_app, which the row of growth/ does not name",
                  "game_growth links tool_placeholder, which the row of growth/ does not name",
                  "the row of screens/ has no library game_screens",
                  "game_extras is the library of no row",
              }));
}

// The role folders (actors/heroes/, core/ui/, ...) of the game and the platform
// include each other one way only; the tests and benchmarks, which mirror them,
// are not counted.
TEST(Layering, NoRoleFoldersIncludeEachOtherInACycle) {
    // The table alone does not rule such cycles out: two role folders under one row, such as two
    // below actors/, may include each other as far as scanTree is concerned.
    std::vector<std::string> found;
    for (const auto& cycle : roleCycles(treeIncludes(sourceDir(), architectureRules(), {"tests", "bench", "fuzz"})))
        found.push_back(describe(cycle));
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// A small tree with two cycles, an include one way and a file directly in a
// top folder between role folders (no role folder of its own, so no cycle).
TEST(Layering, APlantedCycleIsNamedWithItsPathAndIncludes) {
    // The rows allow nothing, and the edges between a/ and b/ are still followed: cycles come from
    // the includes found, not from what the table permits.
    const std::vector<FolderRule> rules = {{"a/", {}, false}, {"b/", {}, false}, {"c/", {}, false}};
    const auto cycles = roleCycles(treeIncludes(sourceDir() / "tests/layering/fixtures/cycles", rules, {}));
    EXPECT_EQ(described(cycles),
              (std::vector<std::string>{
                  "a/one/ -> a/two/ (a/one/x.h:2) -> b/three/ (a/two/y.h:2) -> a/one/ (b/three/z.h:2)",
                  "c/p/ -> c/q/ (c/p/p.h:2) -> c/p/ (c/q/q.cpp:1)",
              }));
    ASSERT_EQ(cycles.size(), 2u);
    // folders lists the members once each, without the return to the start that steps has.
    EXPECT_EQ(cycles[0].folders, (std::vector<std::string>{"a/one/", "a/two/", "b/three/"}));
}

}  // namespace
}  // namespace ov::layering
