/*
 * Turns backend equipment objects into full item records and keeps them as the bag that the slot,
 * page and material queries work from. Each object is laid over a blank record, which is then
 * filled from the base, grade, quality and level tables, fetched on first need and kept. An
 * equipment number, grade, quality or level without a table row raises instead of giving a
 * half-filled record. The bag is one shared list: getItemByIDX hands out a pointer into it, the
 * list queries return copies, and getTabItems and sort reorder it in place.
 */
#include "online/records/inventorydb.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ui/uibase.h"

#include "online/records/record_fields.h"
#include "online/records/record_source.h"
#include "core/console.h"
#include "core/functions.h"
#include "platform/app/error.h"

namespace ov {

using plat::Json;

namespace {

// Drives both the blank record and the level scaling in fillData: a stat named here starts at 0
// and grows with the item's level, while one left out is not scaled.
const char* const kBonusStats[] = {"minDmg",
                                   "maxDmg",
                                   "physicalDefense",
                                   "magicalDefense",
                                   "hp",
                                   "mp",
                                   "criticalRate",
                                   "criticalDamage",
                                   "autoGuard",
                                   "physicalPiercing",
                                   "magicalPiercing",
                                   "physicalResist",
                                   "magicalResist",
                                   "normalAttAdd",
                                   "normalAttIncrease",
                                   "skillAttAdd",
                                   "skillAttIncrease",
                                   "guardBreakAtt",
                                   "fireAttIncrease",
                                   "waterAttIncrease",
                                   "earthAttIncrease",
                                   "lightAttIncrease",
                                   "darkAttIncrease",
                                   "fireDefenseIncrease",
                                   "waterDefenseIncrease",
                                   "earthDefenseIncrease",
                                   "lightDefenseIncrease",
                                   "darkDefenseIncrease",
                                   "bossAttIncrease",
                                   "skillCoolReduce",
                                   "criticalRegist",
                                   "autoGuardBreak"};  // kept as the tables spell them
// Percent bonuses; the other 28 are flat.
const char* const kPercentStats[] = {"minDmg", "maxDmg", "physicalDefense", "magicalDefense"};
// Matched against an item's beyondNo, not its equipNo, in getTranscendMaterials.
const int kUniversalMaterials[] = {37035, 37036, 37037, 37038, 37039, 37040, 37041};

// Built once on the first call and shared afterwards, so fillData copies it before writing. The
// element, sellPrice and using fields are not part of it; fillData adds them itself.
const Json& itemTemplate() {
    static const Json t = [] {
        Json r = {{"equipNo", 0},
                  {"objectId", ""},
                  {"bornGrade", 0},
                  {"name", ""},
                  {"name_eng", ""},
                  {"description", 0},
                  {"description_eng", 0},
                  {"charLimit", 0},
                  {"equipSlot", 0},
                  {"imageFile", ""},
                  {"spineFile", ""},
                  {"beyondNo", 0},
                  {"attackElement", 0},
                  {"defenseElement", 0},
                  {"basePrice", 0},
                  {"grade", 0},
                  {"level", 0},
                  {"exp", 0},
                  {"quality", 0},
                  {"transcendLevel", 0},
                  {"options", Json::array()},
                  {"special", Json::array()},
                  {"updatedAt", 0},
                  {"maxLevel", 0},
                  {"maxExp", 0},
                  {"fortifyGoldNeeded", 0},
                  {"evolveGoldNeeded", 0},
                  {"stoneNeeded", 0},
                  {"materialExp", 0},
                  {"hpRecover", 0},
                  {"hyperCharge", 0},
                  {"expIncrease", 0},
                  {"receiveCash", 0}};
        for (const char* stat : kBonusStats) r[stat] = 0;
        return r;
    }();
    return t;
}

// One side of the comparison is a std::string, so the text is compared and not the pointers.
bool isPercent(const std::string& stat) {
    return std::find(std::begin(kPercentStats), std::end(kPercentStats), stat) != std::end(kPercentStats);
}

}  // namespace

// Called at the head of fillData and getItemInfoByNo. The flag goes up after the fourth fetch, and
// from then on the kept tables serve for the life of the object.
void InventoryDb::loadTables() {
    if (tablesLoaded_) return;
    baseInfo_ = source_.tableRows("json_equipbaseinfo");
    gradeInfo_ = source_.tableRows("json_equipgradeinfo");
    qualityInfo_ = source_.tableRows("json_equipqualityinfo");
    levelInfo_ = source_.tableRows("json_equiplevelinfo");
    tablesLoaded_ = true;
}

// The new list is complete before it replaces the old one. Pointers from getItemByIDX are void
// after this, and each record starts again with using set to false, so PcDataDb has to mark worn
// items anew.
void InventoryDb::initialize() { equipments_ = loadEquipments(source_.getEquipments()); }

// Anything but an array gives an empty list; one object that fails a check in fillData stops the
// whole load.
Json InventoryDb::loadEquipments(const Json& objects) {
    Json list = Json::array();
    if (objects.is_array()) {
        for (const Json& object : objects) list.push_back(fillData(object));
    }
    return list;
}

// Order matters here: the object's own fields and bonuses go in first, then the base, grade and
// quality rows, and the level row last, because it scales the stats gathered by then.
Json InventoryDb::fillData(const Json& object) {
    loadTables();
    Json record = itemTemplate();
    takeTemplateFields(record, object);
    // These bonuses must be in the record before the scaling loop below, which reads its stats
    // from the record alone.
    for (const char* list : {"options", "special"}) {
        if (const Json* entries = plat::field(object, list); entries && entries->is_array()) {
            for (const Json& entry : *entries) takeEveryField(record, entry);
        }
    }
    // Numeric text is turned into a number for the lookup; a missing or unreadable value becomes 0
    // and fails the check unless the table has a row 0.
    const Json equipNo = plat::readNumber(valueIn(object, "equipNo")).value_or(0);
    const Json* base = findTable(baseInfo_, "equipNo", equipNo);
    plat::check(base != nullptr, plat::toText(equipNo) + " is not exist!");
    takeTemplateFields(record, *base);
    // Needs the base row taken just above. With attackElement 3 and defenseElement 0 the element
    // is 3.
    record["element"] = numberIn(record, "attackElement") + numberIn(record, "defenseElement");
    // Has to follow the base row too, so that the row's texts do not replace the chosen ones.
    if (source_.getLanguage() == 2) {
        record["description"] = record["description_eng"];
        record["name"] = record["name_eng"];
    }
    const Json grade = plat::readNumber(valueIn(object, "grade")).value_or(0);
    const Json* gradeRow = findTable(gradeInfo_, "grade", grade);
    plat::check(gradeRow != nullptr, "grade " + plat::toText(grade) + " is not exist!");
    takeTemplateFields(record, *gradeRow);
    const Json* qualityRow = findTable(qualityInfo_, "quality", valueIn(object, "quality"));
    plat::check(qualityRow != nullptr, "quality " + plat::toText(valueIn(object, "quality")) + " is not exist!");
    takeTemplateFields(record, *qualityRow);

    double basePrice = numberIn(record, "basePrice");
    // A basePrice of 100 at grade 3 and level 10 gives 300 + 33.33, floored to 333. Grade and
    // level come from the object here, not from the record.
    record["sellPrice"] =
        std::floor(basePrice * numberIn(object, "grade") + basePrice / 30 * numberIn(object, "level"));
    // PcDataDb::refreshEquipsData replaces this with the hero's code when the item is worn.
    record["using"] = false;

    const Json* levelRow = nullptr;
    // A row must match on both grade and level. The loop runs to the end, so of several matching
    // rows the last one counts.
    for (const Json& row : levelInfo_) {
        const Json* g = plat::field(row, "materialGrade");
        const Json* l = plat::field(row, "materialLevel");
        if (g && l && plat::strictEquals(*g, record["grade"]) && plat::strictEquals(*l, record["level"]))
            levelRow = &row;
    }
    plat::check(levelRow != nullptr, "level " + plat::toText(record["level"]) + " of grade " +
                                         plat::toText(record["grade"]) + " is not exist!");
    // With a level column of 15, a minDmg of 200 becomes 200 * 1.15 = 230, while an hp of 200
    // becomes 215. A stat at 0 or below is skipped, so levelling adds no stat the item does not
    // already have.
    for (const char* stat : kBonusStats) {
        double value = numberIn(record, stat);
        if (value <= 0) continue;
        double column = numberIn(*levelRow, stat);
        record[stat] = isPercent(stat) ? value * (1 + column / 100) : value + column;
    }
    record["materialExp"] = numberIn(*levelRow, "materialExp");
    return record;
}

// The pointer goes straight into the bag, so writes through it change the stored record. Use it
// before the next initialize, getTabItems or sort: a reorder leaves it pointing at whichever item
// has moved into that place.
Json* InventoryDb::getItemByIDX(const std::string& objectId) {
    for (Json& item : equipments_) {
        const Json* id = plat::field(item, "objectId");
        if (id && id->is_string() && id->get<std::string>() == objectId) return &item;
    }
    consolePrint({"could not find the item id:", objectId, "#itemS:", std::to_string(equipments_.size())});
    return nullptr;
}

// Returns the kept table row itself, so a change made through the reference shows up in each later
// fillData of that equipment number.
Json& InventoryDb::getItemInfoByNo(const Json& equipNo) {
    loadTables();
    const Json number = plat::readNumber(equipNo).value_or(0);
    for (Json& row : baseInfo_) {
        const Json* no = plat::field(row, "equipNo");
        if (no && plat::strictEquals(*no, number)) return row;
    }
    plat::raise(plat::toText(equipNo) + " is not exist in equipBaseInfo!!");
}

// Asks for the current character on each call, so a change of hero needs no rebuild of the bag.
bool InventoryDb::wearable(const Json& item) const {
    double limit = numberIn(item, "charLimit");
    return limit == source_.getCurrentCharacter() || limit == kAnyCharacter;
}

// Sorts the whole bag in ascending order, then reads it from the back to get the best first. This
// discards the order left by an earlier sort call.
Json InventoryDb::getTabItems(int slot) {
    std::stable_sort(equipments_.begin(), equipments_.end(), [](const Json& a, const Json& b) {
        // The first key that differs decides. A key missing from a record compares as null, which
        // ranks below numbers and text, so such an item comes later in the result.
        for (const char* key : {"grade", "level", "quality", "updatedAt", "equipNo", "objectId"}) {
            const Json& x = a.contains(key) ? a[key] : Json();
            const Json& y = b.contains(key) ? b[key] : Json();
            if (x < y) return true;
            if (y < x) return false;
        }
        return false;
    });
    Json out = Json::array();
    for (auto it = equipments_.rbegin(); it != equipments_.rend(); ++it) {
        if (wearable(*it) && numberIn(*it, "equipSlot") == slot) out.push_back(*it);
    }
    return out;
}

namespace {

// The UI kit's grade rank (1 the best); an unknown grade ranks after all.
int gradeRank(const Json& item) {
    return UIBase::getGradeRank(static_cast<int>(numberIn(item, "grade"))).value_or(std::numeric_limits<int>::max());
}

}  // namespace

// Both sorts are stable: items equal in level and rank keep the order they had before.
void InventoryDb::sort(const std::string& kind) {
    auto byRank = [](const Json& a, const Json& b) { return gradeRank(a) < gradeRank(b); };
    auto byLevel = [](const Json& a, const Json& b) { return numberIn(a, "level") > numberIn(b, "level"); };
    // Joins two comparisons: the second is asked only when neither item comes before the other
    // under the first. For "level", a level 10 item precedes a level 5 one whatever their ranks,
    // and two level 10 items go by rank.
    auto order = [](auto first, auto second) {
        return [first, second](const Json& a, const Json& b) {
            if (first(a, b)) return true;
            if (first(b, a)) return false;
            return second(a, b);
        };
    };
    if (kind == "level") {
        std::stable_sort(equipments_.begin(), equipments_.end(), order(byLevel, byRank));
    } else if (kind == "rank") {
        std::stable_sort(equipments_.begin(), equipments_.end(), order(byRank, byLevel));
    }
}

// Does not sort, so the order depends on whichever of getTabItems and sort last arranged the bag.
Json InventoryDb::getCharInven() const {
    Json out = Json::array();
    for (auto it = equipments_.rbegin(); it != equipments_.rend(); ++it) {
        if (wearable(*it)) out.push_back(*it);
    }
    return out;
}

// Pages and positions count from 1. An empty list or a perPage of 0 or less gives an empty page
// and leaves state alone.
Json InventoryDb::getPageItems(const Json& list, int page, int perPage, Json& state) {
    Json out = Json::array();
    if (!list.is_array() || list.empty() || perPage <= 0) return out;
    const int length = static_cast<int>(list.size());
    int first = (page - 1) * perPage + 1;
    // With 25 items, 10 per page and page 5 asked, first goes 41, 31, 21 and the page settles at
    // 3, which returns items 21 to 25. state is written only when the page is lowered.
    while (first > length && page > 1) {
        --page;
        first = (page - 1) * perPage + 1;
        state["currentPage"] = page;
    }
    // A page below 1 gives nothing, since its upper bound is 0 or less.
    for (int i = std::max(first, 1); i <= std::min(length, page * perPage); ++i) out.push_back(list[i - 1]);
    return out;
}

// Uses the same 1-based pages as getPageItems, so the result holds only for the same list order
// and perPage.
std::optional<int> InventoryDb::getPageByIdx(const Json& list, const std::string& objectId, int perPage) {
    if (!list.is_array() || perPage <= 0) return std::nullopt;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json* id = plat::field(list[i], "objectId");
        // With 10 per page, index 9 is on page 1 and index 10 on page 2.
        if (id && id->is_string() && id->get<std::string>() == objectId) return static_cast<int>(i) / perPage + 1;
    }
    return std::nullopt;
}

// Keeps the list's order and does not compare objectIds, so a target that is itself in the list is
// judged like any other item.
Json InventoryDb::getTranscendMaterials(const Json& list, const Json& target) {
    Json out = Json::array();
    if (!list.is_array()) return out;
    double family = numberIn(target, "beyondNo");
    for (const Json& item : list) {
        double beyond = numberIn(item, "beyondNo");
        // The grade condition binds family members only; a universal material qualifies at any
        // grade.
        bool sameFamily = beyond == family && numberIn(item, "grade") == 8;
        bool universal = std::find(std::begin(kUniversalMaterials), std::end(kUniversalMaterials), beyond) !=
                         std::end(kUniversalMaterials);
        if (sameFamily || universal) out.push_back(item);
    }
    return out;
}

}  // namespace ov
