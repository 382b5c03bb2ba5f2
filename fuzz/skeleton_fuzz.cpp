// Skeleton files from resource packs: parsed, then posed through every animation.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/attachment_geometry.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plat::skel;
    std::shared_ptr<SkeletonData> skeletonData;
    try {
        skeletonData = parseSkeleton(std::string(reinterpret_cast<const char*>(data), size), 1, "fuzz");
    } catch (const SkeletonError&) {
        return 0;
    }
    Skeleton skeleton(skeletonData);
    std::vector<double> vertices;
    for (const auto& name : skeletonData->animationNames()) {
        AnimationState state(skeletonData);
        state.setAnimation(name, true);
        for (double step : {0.0, 0.3, 0.4, 0.6}) {
            state.update(step);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            for (const auto& slot : skeleton.slots()) computeWorldVertices(skeleton, slot, vertices);
        }
    }
    return 0;
}
