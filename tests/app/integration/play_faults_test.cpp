// Planted faults make a play run fail where they show, not later and not
// silently: a backend call answered with an error stops first-hour.play at
// the step waiting for what the call leads to, and a frame that never shows
// stops a script at the tap on it. Each run exits 1 with a message naming
// the step's line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/integration/play_run.h"
#include "tests/app/integration/record_lines.h"

namespace {

using ov::testing::inOrder;
using ov::testing::joined;
using ov::testing::readLines;
using ov::testing::sourceDir;

// "line N (STEP" for the first line of the script that begins with `step`.
std::string firstStep(const std::string& script, const std::string& step) {
    const auto lines = readLines(sourceDir() + "/tests/play/" + script + ".play");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(step, 0) == 0) return "line " + std::to_string(i + 1) + " (" + step;
    }
    ADD_FAILURE() << "no step \"" << step << "\" in " << script;
    return "?";
}

TEST(PlantedFault, AStartRefusedByTheBackendStopsTheRunAtTheWaitForTheBattle) {
    ov::testing::PlayRun run;
    run.backend().failFunction("startGame");
    const ov::testing::PlayOutcome played = run.play("first-hour");
    EXPECT_EQ(played.exitCode, 1) << played.output;
    const std::string step = firstStep("first-hour", "wait scene scene.playscene.playscene");
    EXPECT_NE(played.output.find(step), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("timed out"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("alert \"error\" open"), std::string::npos) << played.output;
    EXPECT_NE(played.failure.find(step), std::string::npos) << played.failure;
    EXPECT_TRUE(inOrder(played.record, {"backend startGame", "alert error | planted fault: startGame", "play failed"}))
        << joined(played.record);
    EXPECT_TRUE(run.backend().results("startGame").empty()) << "the call never reached the backend";
}

TEST(PlantedFault, AFrameThatNeverShowsStopsTheRunAtTheTapOnIt) {
    ov::testing::PlayRun run;
    const ov::testing::PlayOutcome played = run.playText(
        "tap text ENGLISH 600\n# the chooser has no such button\ntap frame btn_nosuchframe_out 120\n"
        "tap text ASIA 600\n");
    EXPECT_EQ(played.exitCode, 1) << played.output;
    const std::string message = "line 3 (tap frame btn_nosuchframe_out 120): timed out after 120 frames";
    EXPECT_NE(played.output.find(message), std::string::npos) << played.output;
    EXPECT_NE(played.failure.find(message), std::string::npos) << joined(played.record);
    for (const std::string& line : played.record) EXPECT_NE(line.rfind("play 4 ", 0), 0u) << "no step after it ran";
}

}  // namespace
