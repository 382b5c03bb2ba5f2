#pragma once
// What the bag has picked: the current item, the item an upgrade works on,
// the materials picked for it and the items marked for sale. Records are
// copies; the bag keeps the marks on its own records in step.

#include <string>
#include <utility>
#include <vector>

#include "platform/json/json_util.h"

namespace ov {

class BagSelection {
public:
    // Null when nothing is current.
    const plat::Json& currentItemData() const { return currentItemData_; }
    void setCurrentItemData(plat::Json record) { currentItemData_ = std::move(record); }

    const plat::Json& fortifyTargetItemData() const { return fortifyTargetItemData_; }
    const plat::Json& transcendTargetItemData() const { return transcendTargetItemData_; }
    // A transcend has both targets, the other upgrades only the fortify one (null clears).
    void setFortifyTarget(plat::Json record) { fortifyTargetItemData_ = std::move(record); }
    void setTranscendTarget(plat::Json record) { transcendTargetItemData_ = std::move(record); }
    void clearTargets();
    // What the materials are picked for: the transcend target, else the fortify one; null for none.
    const plat::Json* upgradeTarget() const;

    const std::vector<plat::Json>& materialItems() const { return materialItems_; }
    bool isPicked(const std::string& objectId) const;
    void pick(plat::Json record) { materialItems_.push_back(std::move(record)); }
    void unpick(const std::string& objectId);
    // Empties the list and hands back what it held.
    std::vector<plat::Json> takeMaterials() { return std::exchange(materialItems_, {}); }

    const std::vector<plat::Json>& sellItems() const { return sellItems_; }
    bool isMarked(const std::string& objectId) const;
    void mark(plat::Json record) { sellItems_.push_back(std::move(record)); }
    void unmark(const std::string& objectId);
    std::vector<plat::Json> takeMarks() { return std::exchange(sellItems_, {}); }

private:
    plat::Json currentItemData_;
    plat::Json fortifyTargetItemData_;
    plat::Json transcendTargetItemData_;
    std::vector<plat::Json> materialItems_;
    std::vector<plat::Json> sellItems_;
};

}  // namespace ov
