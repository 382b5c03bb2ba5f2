/*
 * Runs the accessor rules against the real source tree and against small made-up inputs. The first
 * test reads the allow list from the architecture document and expects no findings in the game
 * folders. The others pin down which spellings count as calls, how a temporary tree is reported,
 * and how the list is parsed or rejected.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/layering/accessor_rules.h"

namespace ov::layering {
namespace {

// Without the environment variable the tests take the working directory as the root of the tree.
std::filesystem::path sourceDir() {
    const char* dir = std::getenv("OV_SOURCE_DIR");
    return dir ? dir : ".";
}

// A document that cannot be opened gives an empty string, which readAccessorAllowance turns into
// an exception, so a wrong root fails the test instead of passing it.
std::string architecture() {
    std::ifstream in(sourceDir() / "docs/architecture.md");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The executable's folder and the game code below it.
const std::vector<std::string> kGameFolders = {"app",    "core",    "bg",     "online", "battle",
                                               "actors", "screens", "growth", "story",  "hub"};

TEST(GlobalAccessors, GameCodeOpensNoDoorOutsideTheShrinkingList) {
    const auto found = checkAccessors(sourceDir(), kGameFolders, readAccessorAllowance(architecture()));
    // Findings are printed on failure, so the log names each file and line or each unused entry.
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(GlobalAccessors, CallsAreFoundAndMembersDeclarationsAndCommentsAreNot) {
    // Each row pairs one source line with the calls expected from it, in order of appearance; an
    // empty list means that the line must yield nothing.
    const struct {
        const char* line;
        std::vector<std::string> calls;
    } cases[] = {
        {"globals().popup.reset();", {"globals()"}},
        {"auto& g = ov::globals();", {"ov::globals()"}},
        {"plat::Runtime& r = plat::Runtime::current();", {"plat::Runtime::current()"}},
        {"if (Runtime::installed()) return;", {"Runtime::installed()"}},
        {"auto* n = dynamic_cast<ModuleNetwork*>(&gateway());", {"gateway()"}},
        {"if (!hasGateway() || !gateway().getLoggedIn()) return;", {"hasGateway()", "gateway()"}},
        {"plat::app().tweens(); plat::performWithDelay(1, fn);", {"plat::app()", "plat::performWithDelay("}},
        {"const int n = plat::random(1, 6) + plat::getTimer();", {"plat::random(", "plat::getTimer()"}},
        {"context.gateway().getBox(); network->gateway();", {}},
        {"GatewayView& gateway() const { return gateway_; }", {}},
        {"runtime.app().tweens(); state.globals();", {}},
        {"x = 1;  // was globals().popup", {}},
        {"/* globals() */ y = 2;", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        for (const auto& call : findAccessorCalls("core/a.cpp", c.line)) calls.push_back(call.call);
        EXPECT_EQ(calls, c.calls) << c.line;
    }
    // A block comment runs over lines.
    const auto calls = findAccessorCalls("core/a.cpp", "/* first\nglobals()\n*/ gateway();\n");
    // ASSERT rather than EXPECT, because the next line indexes the first element and must not run
    // on an empty result.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].line, 3);
}

TEST(GlobalAccessors, UnlistedCallsAndStaleEntriesAreNamed) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("accessor_rules_" + std::to_string(::getpid()));
    // Clears what an aborted earlier run with the same id may have left, as stray files would
    // change the findings.
    std::filesystem::remove_all(root);
    const auto write = [&](const std::string& file, const std::string& text) {
        const auto path = root / file;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the scan opens the file.
        std::ofstream(path) << text;
    };
    write("core/ui/popup.cpp", "void a() { globals().popup.reset(); }\n");
    write("core/text/balloon.cpp", "\nvoid b() { plat::Runtime::current(); }\n");
    // A member call is no accessor call, so the entry for this file covers nothing and has to be
    // reported.
    write("screens/title.cpp", "void c(GameContext& context) { context.gateway(); }\n");
    // Holds a matching call, but its extension keeps it out of the scan.
    write("core/notes.txt", "globals()\n");
    // "story" is never created here, which also checks that a missing folder is skipped without an
    // error.
    const auto found = checkAccessors(root, {"core", "screens", "story"}, {"core/ui/", "screens/title.cpp"});
    std::filesystem::remove_all(root);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "core/text/balloon.cpp:2: plat::Runtime::current(): hand the game context (or the piece "
                         "needed) down by reference",
                         "screens/title.cpp: calls no global accessor any more; take it off the list",
                     }));
}

TEST(GlobalAccessors, AMissingListFailsInsteadOfAllowingNothing) {
    EXPECT_THROW(readAccessorAllowance("# Architecture\n\n- `core/`\n"), std::runtime_error);
    // `not/` stands in running text and `y/` under the next heading, so neither becomes an entry;
    // the remark after `core/ui/` is ignored.
    EXPECT_EQ(readAccessorAllowance("## Global accessors\n\nText `not/`.\n\n- `core/ui/` (popup)\n- `app/x.cpp`\n"
                                    "\n## Next\n- `y/`\n"),
              (std::vector<std::string>{"core/ui/", "app/x.cpp"}));
}

}  // namespace
}  // namespace ov::layering
