#pragma once
// What a walking figure (actor, drop, prop) shows of itself through its
// display object's owner link: its foot line and whether it is stunned.

#include <optional>

#include "platform/display/node.h"

namespace ov {

class StageFigure : public plat::NodeOwner {
public:
    // The y of the foot line in content coordinates; nothing when the figure
    // takes no part in depth sorting.
    std::optional<double> ground() const { return ground_; }
    void setGround(std::optional<double> y) { ground_ = y; }
    bool isStun() const { return stun_; }
    void setStun(bool on) { stun_ = on; }

private:
    std::optional<double> ground_;
    bool stun_ = false;
};

}  // namespace ov
