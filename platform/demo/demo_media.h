#pragma once
// The skeleton and particle corner of "platform.demo": a waving arm (two
// regions and a mesh on three bones, with an IK-free looping animation)
// stepped every 30 ms as the game steps its skeletons, and a fountain of
// additive sparks from a .pex description.

#include <memory>
#include <string>

#include "platform/app/life_token.h"
#include "platform/app/timer.h"
#include "platform/display/node.h"

namespace plat {
class ParticleEmitter;
}
namespace plat::skel {
class SkeletonNode;
}

namespace plat::demo {

class DemoMedia {
public:
    // Places both in `view`; images come from the demo's art folder.
    DemoMedia(Group& view, const std::string& artFolder);
    ~DemoMedia();
    DemoMedia(const DemoMedia&) = delete;
    DemoMedia& operator=(const DemoMedia&) = delete;

private:
    std::shared_ptr<skel::SkeletonNode> arm_;
    std::shared_ptr<ParticleEmitter> sparks_;
    TimerHandle step_;
    LifeToken alive_;
    double lastMs_ = 0;
};

}  // namespace plat::demo
