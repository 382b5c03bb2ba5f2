#pragma once
// The busy overlay's equipment look: an animation played once while an
// equipment call runs. The kit draws none of its own; the start-up hands the
// overlay a maker of the power-up skeleton (core/scenery/powerupanimation.h).

#include <functional>
#include <memory>
#include <string>

#include "platform/display/node.h"

namespace ov {

class GameContext;

class BusyAnimation {
public:
    virtual ~BusyAnimation() = default;
    virtual std::shared_ptr<plat::DisplayObject> display_obj() const = 0;
    // From its start, once.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// Makes the animation on the overlay's sheet (its image and descriptor).
using BusyAnimationMaker = std::function<std::unique_ptr<BusyAnimation>(
    GameContext& context, const std::string& imageSheet, const std::string& imageSheetLua)>;

}  // namespace ov
