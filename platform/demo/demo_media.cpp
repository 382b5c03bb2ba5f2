/*
 * Puts a waving skeleton arm and a spark emitter into a view, both parsed from text in the code
 * and using images from the art folder. A timer advances the arm by the time passed since its last
 * tick, kept in lastMs_. The destructor cancels that timer because its callback uses this object.
 */
#include "platform/demo/demo_media.h"

#include "platform/particles/particle_emitter.h"
#include "platform/runtime/runtime.h"
#include "platform/skeleton/skeleton_json.h"
#include "platform/skeleton/skeleton_node.h"

namespace plat::demo {

namespace {

constexpr double kStepMs = 30;

// The lower bone sits at x 60, the tip of the upper one, and each arm image is centred on its
// bone: x 30 of 60 and x 25 of 50. The wave starts and ends at angle 0, so the loop has no jump.
const char* kArm = R"({
  "bones": [
    { "name": "root" },
    { "name": "upper", "parent": "root", "rotation": 40, "length": 60 },
    { "name": "lower", "parent": "upper", "x": 60, "length": 50 }
  ],
  "slots": [
    { "name": "upperArm", "bone": "upper", "attachment": "orange" },
    { "name": "forearm", "bone": "lower", "attachment": "red", "color": "ffffffd0" },
    { "name": "hand", "bone": "lower", "attachment": "hand" }
  ],
  "skins": { "default": {
    "upperArm": { "orange": { "x": 30, "width": 64, "height": 18 } },
    "forearm": { "red": { "x": 25, "width": 54, "height": 12 } },
    "hand": { "hand": { "type": "mesh", "path": "orange", "uvs": [ 0, 1, 1, 1, 0.5, 0 ],
                        "vertices": [ 50, -12, 50, 12, 74, 0 ], "triangles": [ 0, 1, 2 ] } }
  } },
  "animations": { "wave": { "bones": {
    "upper": { "rotate": [ { "time": 0, "angle": 0, "curve": [ 0.25, 0, 0.75, 1 ] },
                           { "time": 0.6, "angle": 30, "curve": [ 0.25, 0, 0.75, 1 ] }, { "time": 1.2, "angle": 0 } ] },
    "lower": { "rotate": [ { "time": 0, "angle": 0, "curve": [ 0.25, 0, 0.75, 1 ] },
                           { "time": 0.6, "angle": 70, "curve": [ 0.25, 0, 0.75, 1 ] }, { "time": 1.2, "angle": 0 } ] }
  } } }
})";

const char* kSparks = R"(<particleEmitterConfig>
  <texture name="spark.png"/>
  <emitterType value="0"/>
  <maxParticles value="60"/>
  <particleLifeSpan value="1.2"/>
  <particleLifespanVariance value="0.3"/>
  <angle value="90"/>
  <angleVariance value="25"/>
  <speed value="130"/>
  <speedVariance value="30"/>
  <gravity x="0" y="-160"/>
  <sourcePositionVariance x="6" y="0"/>
  <startParticleSize value="16"/>
  <finishParticleSize value="4"/>
  <startColor red="1" green="0.9" blue="0.3" alpha="1"/>
  <finishColor red="1" green="0.2" blue="0" alpha="0"/>
  <duration value="-1"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
</particleEmitterConfig>)";

}  // namespace

DemoMedia::DemoMedia(Group& view, const std::string& artFolder) {
    arm_ = make<skel::SkeletonNode>(skel::parseSkeleton(kArm, 1, "demo arm"),
                                    skel::sheetOrFileImages(nullptr, artFolder + "/"));
    arm_->setPosition(800, 470);
    arm_->setAnimation("wave", true);
    // Starts the arm 0.3 s into the wave, halfway to the turn at 0.6 s, instead of in its rest
    // pose.
    arm_->update(0.3);
    view.insert(arm_);

    // The file names its own texture; the demo shows the caller's override.
    sparks_ = ParticleEmitter::fromParams(parsePex(kSparks, std::string("orange.png")), artFolder);
    sparks_->setPosition(400, 460);
    view.insert(sparks_);

    // Taken before the timer is set up, so the first tick measures from here.
    lastMs_ = getTimer();
    // A weak pointer, so the timer does not keep the node alive.
    std::weak_ptr<skel::SkeletonNode> arm = arm_;
    step_ = performWithDelay(
        alive_, kStepMs,
        [this, arm](const TimerEvent& event) {
            // Times are in milliseconds and the update takes seconds: a 30 ms tick advances 0.03.
            // A late tick advances more, so the wave keeps its speed.
            if (auto node = arm.lock()) node->update((event.time - lastMs_) / 1000);
            lastMs_ = event.time;
        },
        0);
}

DemoMedia::~DemoMedia() { step_.cancel(); }

}  // namespace plat::demo
