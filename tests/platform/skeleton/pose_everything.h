#pragma once
// Runs every animation of a skeleton through a few steps and computes every
// slot's vertices: what a hostile skeleton file must survive (the fuzz test
// and the fuzz target share it).

#include <memory>
#include <vector>

#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/attachment_geometry.h"
#include "platform/skeleton/skeleton.h"

namespace plat::skel::testing {

inline void poseEverything(const std::shared_ptr<SkeletonData>& data) {
    Skeleton skeleton(data);
    std::vector<double> vertices;
    for (const auto& name : data->animationNames()) {
        AnimationState state(data);
        state.setAnimation(name, true);
        for (double step : {0.0, 0.3, 0.4, 0.6}) {
            state.update(step);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            for (const auto& slot : skeleton.slots()) computeWorldVertices(skeleton, slot, vertices);
        }
    }
}

}  // namespace plat::skel::testing
