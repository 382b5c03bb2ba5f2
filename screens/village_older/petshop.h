#pragma once
// petshop: a still picture of the pet shop from an earlier village design:
// background, counter, four button pictures, a speech bubble and a back
// picture; nothing reacts to touches. No screen opens it.

#include <memory>

#include "platform/display/node.h"
#include "platform/display/sheet.h"

namespace ov {

class GameContext;

class petshop {
public:
    // The picture's sheet comes from the context's art.
    void initialize(const GameContext& context, plat::Group& parent);
    void removeAll();
    plat::Group& group() const { return *group_; }

private:
    std::shared_ptr<plat::ImageSheet> sheet_;
    std::shared_ptr<plat::Group> group_;
};

}  // namespace ov
