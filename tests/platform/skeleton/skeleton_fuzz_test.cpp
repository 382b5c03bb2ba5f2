// The fixture with numbers and names swapped for hostile ones: every variant either
// loads and poses, or fails with a SkeletonError. Run under the sanitizers,
// this is what keeps bad files from crashing the game.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/json/json_util.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/attachment_geometry.h"
#include "tests/platform/skeleton/pose_everything.h"
#include "tests/platform/skeleton/skeleton_fixture.h"

namespace plat::skel {
namespace {

void collectLeaves(Json& node, std::vector<Json*>& numbers, std::vector<Json*>& texts) {
    if (node.is_number()) numbers.push_back(&node);
    if (node.is_string()) texts.push_back(&node);
    if (node.is_structured()) {
        for (auto& child : node) collectLeaves(child, numbers, texts);
    }
}

TEST(SkeletonFuzzTest, HostileNumbersAndNamesNeverCrash) {
    std::ifstream in(testing::fixturePath("arm.json"));
    std::stringstream text;
    text << in.rdbuf();
    const Json original = Json::parse(text.str());
    const double hostile[] = {-1, 0, 0.5, 2, 3, 7, 100, -1e9, 1e12, -0.0};
    // Names of other parts of the file, so most variants still cross-refer.
    const char* names[] = {"root",   "upper",   "lower", "goal", "body", "skin",        "weights",     "torso",  "flag",
                           "sleeve", "default", "step",  "",     "mesh", "skinnedmesh", "boundingbox", "stepped"};
    std::mt19937 random(7);
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        Json variant = original;
        std::vector<Json*> numbers, texts;
        collectLeaves(variant, numbers, texts);
        for (int k = 0; k < 3; ++k) {
            if (random() % 2) {
                *numbers[random() % numbers.size()] = hostile[random() % std::size(hostile)];
            } else {
                *texts[random() % texts.size()] = names[random() % std::size(names)];
            }
        }
        try {
            testing::poseEverything(parseSkeleton(variant.dump(), 1, "variant"));
            ++loaded;
        } catch (const SkeletonError&) {}
    }
    // Most variants are still valid files; they must pose too.
    EXPECT_GT(loaded, 50);
}

}  // namespace
}  // namespace plat::skel
