#pragma once
// A stand-in for the growth screens' fireworks object until the equipment
// shop brings the real one: five hidden firework sprites, the least the
// older pet box opening needs (it makes one and never shows it).

#include <array>
#include <memory>

#include "platform/display/node.h"
#include "platform/display/rect.h"

namespace ov {

class fireworks {
public:
    static constexpr int kSprites = 5;

    void initialize();
    void removeAll();

    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }
    const std::array<std::shared_ptr<plat::Rect>, kSprites>& sprites() const { return sprites_; }

private:
    std::shared_ptr<plat::Group> group_;
    std::array<std::shared_ptr<plat::Rect>, kSprites> sprites_;
};

}  // namespace ov
