// The play script's lines: each step kind, quoting, comments and time-outs,
// includes, and the message (with its line) for each kind of bad line.
#include <gtest/gtest.h>

#include <map>

#include "app/play/playscript.h"

namespace ov {
namespace {

using K = PlayStep::Kind;

TEST(PlayScript, ReadsEveryStepKind) {
    // The lines are untidy on purpose: a # inside quotes stays part of the text, one outside
    // starts a comment, and an indent or a carriage return before the line end must not reach the
    // step.
    const auto parsed = parsePlayScript(
        "# the first hour\n"
        "wait 120\n"
        "wait scene scene.titlescene.titlescene 600\n"
        "wait text \"Stage 1 # first\"\n"
        "  wait frame btn_title_start_out   # indented, with a comment\n"
        "\n"
        "tap 480 320\r\n"
        "tap text ENGLISH 60\n"
        "tap frame btn_yes_out\n"
        "key back\n"
        "screenshot out/title.png\n");
    ASSERT_TRUE(parsed.steps) << parsed.error;
    const auto& s = *parsed.steps;
    // Eleven lines less one comment and one blank. An ASSERT, since the loop below indexes s by
    // the expected list.
    ASSERT_EQ(s.size(), 9u);
    // Kind, target, frames, line. The frames field has two uses: for a plain wait it is the length
    // (120), for the others the time-out, which is the default unless the line ends in a number,
    // as "tap text ENGLISH 60" does. Steps with nothing to look for, such as key, carry the
    // default too.
    const std::vector<std::tuple<K, std::string, long, int>> expected = {
        {K::waitFrames, "", 120, 2},
        {K::waitScene, "scene.titlescene.titlescene", 600, 3},
        {K::waitText, "Stage 1 # first", PlayStep::kDefaultTimeoutFrames, 4},
        {K::waitFrame, "btn_title_start_out", PlayStep::kDefaultTimeoutFrames, 5},
        {K::tapPoint, "", PlayStep::kDefaultTimeoutFrames, 7},
        {K::tapText, "ENGLISH", 60, 8},
        {K::tapFrame, "btn_yes_out", PlayStep::kDefaultTimeoutFrames, 9},
        {K::key, "back", PlayStep::kDefaultTimeoutFrames, 10},
        {K::screenshot, "out/title.png", PlayStep::kDefaultTimeoutFrames, 11},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [kind, target, frames, line] = expected[i];
        EXPECT_EQ(s[i].kind, kind) << i;
        EXPECT_EQ(s[i].target, target) << i;
        EXPECT_EQ(s[i].frames, frames) << i;
        EXPECT_EQ(s[i].line, line) << i;
    }
    // The source is kept without the indent and the trailing comment.
    EXPECT_EQ(s[3].source, "wait frame btn_title_start_out");
    EXPECT_EQ(s[4].x, 480);
    EXPECT_EQ(s[4].y, 320);
}

TEST(PlayScript, BadLinesAreRefusedWithTheirLine) {
    // A bare "wait scene" is taken for a plain wait whose count is no number, hence the message
    // about frames. "tap 1000 20" and "hold 100 700 30" have the right shape but a point that is
    // refused, while "tap 20" and a hold without frames count as no step at all.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait", "line 1: not a step"},
        {"wait soon", "line 1: wait needs a number of frames"},
        {"wait -5", "line 1: wait needs a number of frames"},
        {"wait scene", "line 1: wait needs a number of frames"},
        {"wait text \"open", "line 1: a quote is not closed"},
        {"wait text Go 10 20", "line 1: the time-out"},
        {"wait text Go ten", "line 1: the time-out"},
        {"tap scene x", "line 1: a scene cannot be tapped"},
        {"tap 1000 20", "line 1: tap needs a point"},
        {"tap 20", "line 1: not a step"},
        {"key q", "line 1: no key \"q\""},
        {"hold 100 600", "line 1: not a step"},
        {"hold 100 700 30", "line 1: hold needs a point"},
        {"hold 100 600 long", "line 1: hold needs a point"},
        {"\n\nscreenshot", "line 3: not a step"},
        {"jump", "line 1: not a step"},
    };
    for (const auto& [text, message] : cases) {
        const auto parsed = parsePlayScript(text);
        EXPECT_FALSE(parsed.steps) << text;
        // rfind from position 0 gives 0 only if the error starts with the message, so the list
        // need not spell out how each error goes on.
        EXPECT_EQ(parsed.error.rfind(message, 0), 0u) << text << " gave: " << parsed.error;
    }
}

TEST(PlayScript, AHoldKeepsItsPointAndFrames) {
    const auto parsed = parsePlayScript("hold 209 563 90\n");
    ASSERT_TRUE(parsed.steps) << parsed.error;
    const PlayStep& hold = parsed.steps->front();
    EXPECT_EQ(hold.kind, K::holdPoint);
    EXPECT_EQ(hold.x, 209);
    EXPECT_EQ(hold.y, 563);
    // Here frames is how long the touch stays down, not a time-out.
    EXPECT_EQ(hold.frames, 90);
}

TEST(PlayScript, AnIncludedScriptsStepsTakeTheIncludesPlace) {
    const std::map<std::string, std::string> files = {{"opening.play", "# shared\ntap text ENGLISH\n\nwait 5\n"}};
    // An empty optional is how a reader says the file cannot be read; the parser turns it into
    // "cannot read missing.play" below.
    auto reader = [&files](const std::string& name) -> std::optional<std::string> {
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return found->second;
    };
    const auto parsed = parsePlayScript("wait 1\ninclude opening.play\nkey back\n", reader);
    ASSERT_TRUE(parsed.steps) << parsed.error;
    const auto& s = *parsed.steps;
    // One step before the include, two from it, one after: the include line itself leaves no step.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[1].kind, K::tapText);
    EXPECT_EQ(s[1].where(), "line 2 of opening.play");
    EXPECT_EQ(s[2].where(), "line 4 of opening.play");
    EXPECT_EQ(s[3].where(), "line 3");
    EXPECT_EQ(s[3].source, "key back");

    // A path that climbs out and a name starting with a dot get the message for a missing name,
    // not the "cannot read" one, so the name is judged apart from whether the file exists.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"include", "line 1: include needs a file name"},
        {"include a.play b.play", "line 1: include needs a file name"},
        {"\ninclude ../opening.play", "line 2: include needs a file name"},
        {"include .hidden", "line 1: include needs a file name"},
        {"include missing.play", "line 1: cannot read missing.play"},
    };
    for (const auto& [text, message] : refused) {
        const auto bad = parsePlayScript(text, reader);
        EXPECT_FALSE(bad.steps) << text;
        EXPECT_EQ(bad.error, message) << text;
    }
    // An included script includes nothing, and its own faults name it.
    const std::map<std::string, std::string> nested = {
        {"a.play", "wait 1\ninclude b.play\n"}, {"b.play", "wait 1\n"}, {"c.play", "wait soon\n"}};
    // at() throws for an unknown name, so each name the parser may ask for has to be in the map;
    // b.play is there so that nesting alone can be the reason for the refusal.
    auto nestedReader = [&nested](const std::string& name) { return std::optional<std::string>(nested.at(name)); };
    EXPECT_EQ(parsePlayScript("include a.play", nestedReader).error,
              "line 1: in a.play, line 2: an included script includes nothing");
    // The outer line comes first, then the included file with its own line.
    EXPECT_EQ(parsePlayScript("wait 1\ninclude c.play", nestedReader).error,
              "line 2: in c.play, line 1: wait needs a number of frames");
    // Without a reader a script is treated like an included one: it may not include.
    EXPECT_EQ(parsePlayScript("include a.play").error, "line 1: an included script includes nothing");
}

TEST(PlayScript, AnEmptyScriptHasNoSteps) {
    const auto parsed = parsePlayScript("# nothing to do\n\n");
    // No steps is still a success: steps is set but empty, while a refused script leaves it unset.
    ASSERT_TRUE(parsed.steps);
    EXPECT_TRUE(parsed.steps->empty());
}

}  // namespace
}  // namespace ov
