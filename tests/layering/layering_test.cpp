#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/layering/include_rules.h"

namespace ov::layering {
namespace {

std::filesystem::path sourceDir() {
    const char* dir = std::getenv("OV_SOURCE_DIR");
    return dir ? dir : ".";
}

std::vector<FolderRule> architectureRules() {
    std::ifstream in(sourceDir() / "docs/architecture.md");
    std::ostringstream text;
    text << in.rdbuf();
    return readRules(text.str());
}

std::vector<std::string> described(const std::vector<Violation>& violations) {
    std::vector<std::string> lines;
    for (const auto& violation : violations) lines.push_back(describe(violation));
    return lines;
}

TEST(Layering, TheTreeKeepsTheAllowedDirections) {
    const auto violations = scanTree(sourceDir(), architectureRules(), {"tests/layering/fixtures"});
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(described(violations));
}

// A small tree with one forbidden edge of each kind, checked against the
// real table: every one is named with its file and line, the allowed ones
// (relative includes, actors -> battle/contract/, app -> anything) are not.
TEST(Layering, PlantedForbiddenIncludesAreNamedWithFileAndLine) {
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

TEST(Layering, TheLongestFolderDecidesAndAFileRowBeatsItsFolder) {
    const std::vector<FolderRule> rules = {
        {"app/", {"app/"}, false},
        {"app/main.cpp", {"app/", "platform/"}, true},
        {"platform/", {"platform/"}, true},
    };
    const auto nothingExists = [](const std::string&) { return false; };
    const std::string text = "#include <SDL.h>\n#include \"platform/app/app.h\"\n";
    EXPECT_TRUE(checkFile("app/main.cpp", text, rules, nothingExists).empty());
    EXPECT_EQ(described(checkFile("app/cli.cpp", text, rules, nothingExists)),
              (std::vector<std::string>{
                  "app/cli.cpp:1: #include <SDL.h>: app/ may not include library headers; go through platform/",
                  "app/cli.cpp:2: #include \"platform/app/app.h\": app/ may not include platform/",
              }));
}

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
    const auto rules =
        readRules(header + "| `core/` | `core/`, `platform/` | no |\n\n## Next\n| `x/` | `x/` | yes |\n");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].mayInclude, (std::vector<std::string>{"core/", "platform/"}));
}

}  // namespace
}  // namespace ov::layering
