/*
 * Builds a group of hidden 24 by 24 squares; removeAll() drops the group, while the sprite
 * pointers stay until initialize() replaces them.
 */
#include "actors/olderpets/fireworks.h"

namespace ov {

void fireworks::initialize() {
    group_ = std::make_shared<plat::Group>();
    for (auto& sprite : sprites_) {
        sprite = std::make_shared<plat::Rect>(24, 24);
        sprite->setFillColor({1, 0.85, 0.4, 1});
        sprite->setVisible(false);
        group_->insert(sprite);
    }
}

void fireworks::removeAll() {
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace ov
