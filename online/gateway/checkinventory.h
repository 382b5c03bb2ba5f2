#pragma once
// checkinventory: the bag-space gate before a battle and before a box is
// bought. When the current hero's bag lacks room it offers to go and make room.

#include <functional>

#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

class CheckInventory {
public:
    explicit CheckInventory(ModuleNetwork& network) : network_(network) {}

    // need: a number of places, or "play" (5), "randomBox" (1), "10RandomBox" (10).
    // callback(true) when there is room; else the bag-full question: Yes goes
    // to the equipment scene and then callback(false), No does nothing more.
    void check(const plat::Json& need, std::function<void(bool)> callback);

private:
    ModuleNetwork& network_;
};

}  // namespace ov
