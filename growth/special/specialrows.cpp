/*
 * Joins special rows to their base records, filters them by hero, and answers questions about a
 * finished row. prepareSpecialRows returns new rows and leaves its input table alone. The
 * remaining functions keep no state and use defaults for absent fields, so list and pop-up derive
 * the same texts from the same row.
 */
#include "growth/special/specialrows.h"

#include <algorithm>

#include "growth/common/recordfields.h"
#include "online/records/inventorydb.h"

namespace ov {

using plat::Json;

namespace {

constexpr int kAnyHero = 20000;
constexpr double kLeastProgress = 0.00001;

}  // namespace

Json prepareSpecialRows(const Json& specialRows, InventoryDb& inventory, int hero) {
    Json rows = Json::array();
    if (!specialRows.is_array()) return rows;
    for (const Json& special : specialRows) {
        if (!special.is_object()) continue;
        Json row = special;
        const Json& base = inventory.getItemInfoByNo(special.value("equipNo", Json()));
        // The base record wins when both have a key, and that includes charLimit, so the hero
        // filter has to come after this merge.
        for (const auto& [key, value] : base.items()) row[key] = value;
        // A row without charLimit counts as open to any hero.
        const int limit = intField(row, "charLimit", kAnyHero);
        if (limit == kAnyHero || limit == hero) rows.push_back(std::move(row));
    }
    return rows;
}

int materialsHeld(const Json& row) { return intField(row, kMaterialsHeldField, 0); }

int materialsNeeded(const Json& row) { return intField(row, "materialCount", 0); }

double materialProgress(const Json& row) {
    const int needed = materialsNeeded(row);
    // A need of zero would divide by zero, so it gives 0 and then the floor. There is no upper
    // limit: 5 held of 4 needed gives 1.25.
    const double progress = needed > 0 ? static_cast<double>(materialsHeld(row)) / needed : 0;
    return std::max(progress, kLeastProgress);
}

// A row that needs nothing is complete even with nothing held.
bool materialsComplete(const Json& row) { return materialsHeld(row) >= materialsNeeded(row); }

std::string materialCountText(const Json& row) {
    return std::to_string(materialsHeld(row)) + "/" + std::to_string(materialsNeeded(row));
}

std::string slotLabelFrame(int equipSlot) {
    static const char* const kFrames[] = {"text_list_weapon", "text_list_hat",  "text_list_ring",  "text_list_neck",
                                          "text_list_dress",  "text_list_wing", "text_list_broach"};
    // Slots count from 1 and the array from 0, so the range is checked before the subtraction;
    // slot 2 reads index 1.
    if (equipSlot < 1 || equipSlot > 7) return "";
    return kFrames[equipSlot - 1];
}

std::string difficultyName(int difficult) {
    static const char* const kNames[] = {"일반", "상급", "악몽", "트라우마"};
    if (difficult < 1 || difficult > 4) return "";
    return kNames[difficult - 1];
}

}  // namespace ov
