// The skeleton and sound passes: what they write loads in the game's own
// skeleton runtime and audio module.

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_json.h"
#include "tools/placeholder/passes.h"
#include "tools/placeholder/passes/skeleton_pass.h"
#include "tests/tools/placeholder/placeholder_fixture.h"

namespace fs = std::filesystem;
using namespace ov::placeholder;

namespace {

using PlaceholderPasses = fixture::JobTest;

// Loads the written skeleton with the game's loader and plays it, so both the file's form and its
// timing are tested.
TEST_F(PlaceholderPasses, SkeletonsPlayEveryAnimationWithItsDurationAndEvents) {
    Job j = job();
    runPasses(j, {"skeletons"});
    auto data = plat::skel::loadSkeletonFile((j.outDir / "images/village/sky_spirit.json").string());
    ASSERT_NE(data->findAnimation("float"), nullptr);
    EXPECT_DOUBLE_EQ(data->findAnimation("float")->duration(), 1.25);
    EXPECT_DOUBLE_EQ(data->findAnimation("rest")->duration(), 0.4);
    ASSERT_NE(data->findSkin("night"), nullptr);
    // The slot shows the sheet's frame at the frame's size.
    auto body = data->defaultSkin()->find(data->findSlot("body"), "body");
    // The attachment refers to the sheet's frame by name, and its width is that of bg_sky in the
    // village sheet, 64.
    EXPECT_EQ(body->path, "bg_sky");
    EXPECT_EQ(body->width, 64);

    plat::skel::Skeleton skeleton(data);
    plat::skel::AnimationState state(data);
    std::vector<std::pair<std::string, double>> events;
    state.onEvent = [&](const plat::skel::Event& e) { events.emplace_back(e.data->name, e.time); };
    state.setAnimation("float", false);
    // One step of 2 seconds runs past the whole 1.25 second animation. As it does not loop, each
    // event must come exactly once, in order of time.
    state.update(2);
    state.apply(skeleton);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, double>>{{"blink", 0.5}, {"hum", 1.0}}));
}

TEST_F(PlaceholderPasses, BadSkeletonEntriesNameTheProblem) {
    Job j = job();
    struct Case {
        const char* entry;
        const char* message;
    };
    // The village sheet is real, so a case fails only for its own fault: a path leading out, a
    // frame the sheet lacks, an event at 2 in an animation lasting 1, or no duration.
    for (const Case& c : {Case{R"({"file": "../x.json", "sheet": "village"})", "not a relative .json path"},
                          Case{R"({"file": "a.json", "sheet": "village", "bones": [], "animations": {},
                                  "slots": [{"name": "s", "bone": "root", "frame": "moon"}]})",
                               "no frame \"moon\""},
                          Case{R"({"file": "a.json", "sheet": "village", "bones": [], "slots": [],
                                  "animations": {"a": {"duration": 1, "events": {"e": 2}}}})",
                               "within the duration"},
                          Case{R"({"file": "a.json", "sheet": "village", "bones": [], "slots": [],
                                  "animations": {"a": {}}})",
                               "positive duration"}}) {
        try {
            // Calls the builder directly with one entry, so no data file is needed.
            buildSkeleton(j, plat::Json::parse(c.entry));
            ADD_FAILURE() << c.entry;
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(PlaceholderPasses, SoundsLoadInTheAudioModule) {
    Job j = job();
    runPasses(j, {"sounds"});
    std::vector<std::string> failures;
    // The callback writes to failures, which is declared first and so outlives the audio object.
    plat::Audio audio(plat::openAudioBackend(true), [&](const std::string& line) { failures.push_back(line); });
    audio.effects().load("coin.wav", (j.outDir / "se/coin.wav").string());
    audio.effects().load("cash_effect.mp3", (j.outDir / "se/cash_effect.mp3").string());
    EXPECT_EQ(audio.effects().size(), 2u);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    audio.music().start((j.outDir / "bgm/Village.mp3").string());
    EXPECT_TRUE(audio.music().isPlaying());
}

}  // namespace
