#pragma once
// The hand-written arm skeleton of fixtures/arm.json, loaded once per test.

#include <cstdlib>
#include <string>

#include "platform/skeleton/skeleton_json.h"

namespace plat::skel::testing {

inline std::string fixturePath(const std::string& name) {
    const char* root = std::getenv("OV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/platform/skeleton/fixtures/" + name;
}

inline std::shared_ptr<SkeletonData> loadArm(double scale = 1) {
    return loadSkeletonFile(fixturePath("arm.json"), scale);
}

}  // namespace plat::skel::testing
