/*
 * Expresses the container's box as a mask transform, so clipping needs no texture.
 */
#include "platform/display/container.h"

namespace plat {

std::shared_ptr<const MaskState> Container::clipFor(const Affine& contentFromLocal) const {
    // Also keeps the divisions below from dividing by zero.
    if (width_ <= 0 || height_ <= 0) return nullptr;
    Bounds box = localBounds();
    MaskState& state = reusableClip();
    // Applied right to left: content to local, box corner to the origin, then size to 1. In a box
    // 60 wide with xMin = -30, local x = 0 becomes 30 and then 0.5.
    state.toMask = Affine::scaling(1 / width_, 1 / height_) * Affine::translation(-box.xMin, -box.yMin) *
                   contentFromLocal.inverse();
    return lastClip();
}

}  // namespace plat
