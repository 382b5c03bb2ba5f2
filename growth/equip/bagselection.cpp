/*
 * Looks up and drops picked materials and sale marks by item id, and tells which item an upgrade
 * works on. The lists hold copies of records, so a match compares idOf.
 */
#include "growth/equip/bagselection.h"

#include <algorithm>

#include "growth/equip/bagparts.h"

namespace ov {

using bag::idOf;
using plat::Json;

namespace {

bool holds(const std::vector<Json>& list, const std::string& objectId) {
    return std::any_of(list.begin(), list.end(), [&](const Json& r) { return idOf(r) == objectId; });
}

}  // namespace

void BagSelection::clearTargets() {
    fortifyTargetItemData_ = nullptr;
    transcendTargetItemData_ = nullptr;
}

// A target counts as set only when it is a JSON object, so clearing it to null lets the next
// choice through.
const Json* BagSelection::upgradeTarget() const {
    if (transcendTargetItemData_.is_object()) return &transcendTargetItemData_;
    if (fortifyTargetItemData_.is_object()) return &fortifyTargetItemData_;
    return nullptr;
}

bool BagSelection::isPicked(const std::string& objectId) const { return holds(materialItems_, objectId); }

void BagSelection::unpick(const std::string& objectId) { bag::removeById(materialItems_, objectId); }

bool BagSelection::isMarked(const std::string& objectId) const { return holds(sellItems_, objectId); }

void BagSelection::unmark(const std::string& objectId) { bag::removeById(sellItems_, objectId); }

}  // namespace ov
