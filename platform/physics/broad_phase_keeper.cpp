/*
 * Decides which entries stay out of the broad phase by grading how near each comes to a possible
 * partner. Entries with equal filters are grouped first, so filters are compared once per pair of
 * groups and distances are measured only between groups that may touch. The best grade found for
 * an entry, together with its present state, then settles its `out` flag.
 */
#include "platform/physics/broad_phase_keeper.h"

#include <algorithm>

namespace plat {

namespace {

bool mayTouch(const ContactFilter& a, const ContactFilter& b) {
    return (a.category & b.mask) != 0 && (b.category & a.mask) != 0;
}

// How near two entries come in the coming step: 2 within kReturnWithin,
// 1 within kLeaveBeyond, 0 farther.
std::uint8_t nearness(const BroadPhaseEntry& a, const BroadPhaseEntry& b) {
    // Negative when the boxes overlap on this axis. With a.right 10, b.left 50 and reaches 2 and
    // 3, the gap is 40 - 5 = 35, which grades 0 whatever the other axis gives.
    const double gapX = std::max(a.left - b.right, b.left - a.right) - a.reachX - b.reachX;
    const double gapY = std::max(a.top - b.bottom, b.top - a.bottom) - a.reachY - b.reachY;
    const double gap = std::max(gapX, gapY);
    if (gap <= BroadPhaseKeeper::kReturnWithin) return 2;
    return gap <= BroadPhaseKeeper::kLeaveBeyond ? 1 : 0;
}

}  // namespace

BroadPhaseKeeper::Group& BroadPhaseKeeper::groupOf(const ContactFilter& filter) {
    for (std::size_t i = 0; i < groupsUsed_; ++i) {
        if (groups_[i].filter.category == filter.category && groups_[i].filter.mask == filter.mask) return groups_[i];
    }
    // Growing may move the groups, so a returned reference holds only until the next call. Groups
    // from earlier steps are reused with their members' storage.
    if (groupsUsed_ == groups_.size()) groups_.emplace_back();
    Group& group = groups_[groupsUsed_++];
    group.filter = filter;
    group.members.clear();
    group.anyMayLeave = false;
    return group;
}

void BroadPhaseKeeper::meet(std::span<BroadPhaseEntry> entries, const Group& first, const Group& second, bool same) {
    for (std::size_t i = 0; i < first.members.size(); ++i) {
        const std::size_t a = first.members[i];
        // Within one group, starting past i meets each pair once and never an entry with itself.
        for (std::size_t j = same ? i + 1 : 0; j < second.members.size(); ++j) {
            const std::size_t b = second.members[j];
            // Grades matter only to entries that may leave, so this pair needs no measuring.
            if (!entries[a].mayLeave && !entries[b].mayLeave) continue;
            const std::uint8_t near = nearness(entries[a], entries[b]);
            nearness_[a] = std::max(nearness_[a], near);
            nearness_[b] = std::max(nearness_[b], near);
        }
    }
}

void BroadPhaseKeeper::decide(std::span<BroadPhaseEntry> entries) {
    groupsUsed_ = 0;
    // An entry that meets no partner keeps 0 and so goes out if it may.
    nearness_.assign(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Group& group = groupOf(entries[i].filter);
        group.members.push_back(i);
        group.anyMayLeave = group.anyMayLeave || entries[i].mayLeave;
    }
    for (std::size_t g = 0; g < groupsUsed_; ++g) {
        for (std::size_t h = g; h < groupsUsed_; ++h) {
            const Group &first = groups_[g], &second = groups_[h];
            if (!first.anyMayLeave && !second.anyMayLeave) continue;
            if (mayTouch(first.filter, second.filter)) meet(entries, first, second, g == h);
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        BroadPhaseEntry& entry = entries[i];
        // Grade 1 changes nothing: at a gap of 20 an entry that is out stays out and one that is
        // in stays in, so small movements don't flip it every step.
        if (!entry.mayLeave) entry.out = false;
        else if (entry.out) entry.out = nearness_[i] < 2;
        else entry.out = nearness_[i] == 0;
    }
}

}  // namespace plat
