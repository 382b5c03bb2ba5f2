#pragma once
// Which bodies the engine's broad phase needs to hold. Looking for pairs
// costs for every body it holds that moves, so a crowd of sensors that may
// touch only a few others (enemies that meet only the hero and his strikes)
// would have the broad phase pairing them with each other all the time,
// for nothing. A sensor whose filter names who it may touch, and that is far
// from every one of them, is left out; it comes back while still clear of
// them. "Far" counts both bodies' motion in the coming step, so a contact is
// never missed nor reported late.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/body_def.h"

namespace plat {

struct BroadPhaseEntry {
    ContactFilter filter;
    double left = 0, top = 0, right = 0, bottom = 0;  // the shape's bounds now, in points
    double reachX = 0, reachY = 0;  // how far it moves in the coming step, in points
    bool mayLeave = false;  // only bodies the filter limits, sensors, may be left out
    bool out = false;  // left out now; decide() updates it
};

class BroadPhaseKeeper {
public:
    // Beyond both bodies' reach: an entry that is out comes back once a
    // partner is within kReturnWithin points; one that is in leaves once
    // every partner is farther than kLeaveBeyond.
    static constexpr double kReturnWithin = 8;
    static constexpr double kLeaveBeyond = 32;

    // Sets each entry's `out`; an entry that may not leave is always in.
    void decide(std::span<BroadPhaseEntry> entries);

private:
    struct Group {
        ContactFilter filter;
        std::vector<std::size_t> members;
        bool anyMayLeave = false;
    };
    Group& groupOf(const ContactFilter& filter);
    void meet(std::span<BroadPhaseEntry> entries, const Group& first, const Group& second, bool same);

    // Kept from step to step, so deciding allocates nothing once warm.
    std::vector<Group> groups_;
    std::size_t groupsUsed_ = 0;
    // Per entry: the nearest partner is far (0), within kLeaveBeyond (1), within kReturnWithin (2).
    std::vector<std::uint8_t> nearness_;
};

}  // namespace plat
