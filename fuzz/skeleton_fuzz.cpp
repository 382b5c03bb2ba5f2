// Skeleton files from resource packs: parsed, then posed through every animation.
#include <cstdint>
#include <string>

#include "platform/skeleton/skeleton_json.h"
#include "tests/platform/skeleton/pose_everything.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<plat::skel::SkeletonData> skeletonData;
    try {
        skeletonData = plat::skel::parseSkeleton(std::string(reinterpret_cast<const char*>(data), size), 1, "fuzz");
    } catch (const plat::skel::SkeletonError&) {
        return 0;
    }
    // Only data that parsed gets this far. Posing stands outside the try, so even a SkeletonError
    // raised here would end the run instead of counting as a refused file.
    plat::skel::testing::poseEverything(skeletonData);
    return 0;
}
