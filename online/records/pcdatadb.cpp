/*
 * Builds the stats of the four playable heroes and combines them with the worn equipment. For each
 * hero, initialize fills a base record from the server's data, the level table and the skill
 * table, then gathers the worn items from the bag and sums their numbers separately. getFinalData
 * joins the two halves on request and derives the damage ranges. The inventory's bag must be
 * loaded before initialize runs, because worn items are looked up there by objectId and marked in
 * place.
 */
#include "online/records/pcdatadb.h"

#include <cmath>

#include "online/records/inventorydb.h"
#include "online/records/record_fields.h"
#include "online/records/record_source.h"
#include "core/functions.h"
#include "platform/app/error.h"

namespace ov {

using plat::Json;

namespace {

// Each code is also the key of the hero's object in chars and the ending of the hero's level and
// skill table names.
const int kCodes[] = {20001, 20002, 20003, 20004};

// The common blank for base stats, equipment sums and final data, so that all three share the same
// fields. It is built once and copied by its users; skills start at level 1, the other numbers at
// 0.
const Json& layout() {
    static const Json l = [] {
        Json r = Json::object();
        for (const char* f : {"level", "skill_point", "acc_level", "awake_count", "code", "exp", "needExp"}) r[f] = 0;
        r["skills"] = Json::object();
        for (const char* s : {"active_skill1_lv", "active_skill2_lv", "active_skill3_lv", "hyper_skill_lv",
                              "passive_skill1_lv", "passive_skill2_lv", "passive_skill3_lv", "passive_skill4_lv",
                              "passive_skill5_lv", "passive_skill6_lv", "passive_skill7_lv", "unique_skill_lv"}) {
            r["skills"][s] = 1;
        }
        r["isLocked"] = false;
        for (const char* f : {"minDmg",
                              "maxDmg",
                              "hp",
                              "mp",
                              "physicalDefense",
                              "magicalDefense",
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
                              "hyperAttAdd",
                              "hyperAttIncrease",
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
                              "autoGuardBreak",
                              "hpRecover",
                              "hyperCharge",
                              "expIncrease",
                              "receiveCash",
                              "basePrice",
                              "attackElement",
                              "defenseElement",
                              "active_skill1_value",
                              "active_skill2_value",
                              "active_skill3_value",
                              "hyper_skill_value",
                              "unique_skill_value_1",
                              "unique_skill_value_2",
                              "normalAttackMinDmg",
                              "normalAttackMaxDmg",
                              "skillAttackMinDmg",
                              "skillAttackMaxDmg",
                              "hyperAttackMinDmg",
                              "hyperAttackMaxDmg"}) {
            r[f] = 0;
        }
        return r;
    }();
    return l;
}

// Ties a skill's level to one column of the hero's skill table and to the record field that
// receives the value.
struct SkillLine {
    const char* levelKey;
    const char* column;
    const char* target;
    bool added;  // passive: added to a stat; else the skill's value
};

// A skill with two results has two lines under one level key: passive_skill3_lv raises both minDmg
// and maxDmg, and unique_skill_lv fills two values.
const SkillLine kSkillLines[] = {
    {"passive_skill1_lv", "passive_skill1", "hp", true},
    {"passive_skill2_lv", "passive_skill2", "mp", true},
    {"passive_skill3_lv", "passive_skill3_min", "minDmg", true},
    {"passive_skill3_lv", "passive_skill3_max", "maxDmg", true},
    {"passive_skill4_lv", "passive_skill4", "physicalDefense", true},
    {"passive_skill5_lv", "passive_skill5", "magicalDefense", true},
    {"passive_skill6_lv", "passive_skill6", "criticalRate", true},
    {"passive_skill7_lv", "passive_skill7", "criticalDamage", true},
    {"active_skill1_lv", "active_skill1", "active_skill1_value", false},
    {"active_skill2_lv", "active_skill2", "active_skill2_value", false},
    {"active_skill3_lv", "active_skill3", "active_skill3_value", false},
    {"hyper_skill_lv", "hyper_skill", "hyper_skill_value", false},
    {"unique_skill_lv", "unique_skill_1", "unique_skill_value_1", false},
    {"unique_skill_lv", "unique_skill_2", "unique_skill_value_2", false},
};

}  // namespace

// Rebuilds all three maps from nothing, so a repeated call does not add equipment twice. chars is
// changed on the way: references to worn items are replaced by full item records.
void PcDataDb::initialize(Json& chars) {
    currentCharacter_ = source_.getCurrentCharacter();
    baseDatas_.clear();
    equipTables_.clear();
    equipAdds_.clear();
    for (int code : kCodes) {
        Json base = layout();
        Json sums = layout();
        // Points into chars rather than at a copy, so that refreshEquipsData can write the items
        // back to the caller.
        Json* owned =
            chars.is_object() && chars.contains(std::to_string(code)) ? &chars[std::to_string(code)] : nullptr;
        if (owned) {
            takeTemplateFields(base, *owned);
            // The base stats come first; refreshEquipsData then reads only the code from base and
            // keeps the item sums apart.
            refreshBaseData(base);
            refreshEquipsData(base, *owned, sums);
            // equipTable travels inside base only as far as this, then is removed so that getStats
            // returns stats without the items.
            equipTables_[code] = base["equipTable"];
            base.erase("equipTable");
        } else {
            // A hero the player does not own still gets level 1 stats, with no equipment and zero
            // sums, so the getters work for it as well.
            base["code"] = code;
            base["level"] = 1;
            refreshBaseData(base);
            equipTables_[code] = Json::object();
            base["isLocked"] = true;
        }
        baseDatas_[code] = std::move(base);
        equipAdds_[code] = std::move(sums);
    }
}

// Takes the level row first and the skills second, because passive skills add to the stats that
// the row supplies.
void PcDataDb::refreshBaseData(Json& record) {
    const std::string code = plat::toText(record["code"]);
    const Json levels = source_.tableRows("json_charlevelinfo_" + code);
    const double level = numberIn(record, "level");
    // Rows are found by position: level 30 reads index 29. A level below 1 or past the table's end
    // leaves the stats as they were.
    if (level >= 1 && level <= static_cast<double>(levels.size())) {
        takeTemplateFields(record, levels[static_cast<std::size_t>(level) - 1]);
    }
    const Json skillRows = source_.tableRows("json_charskilllevelinfo_" + code);
    const Json& skills = record["skills"];
    // Each target is already a field of layout(), so these writes insert no new key while skills
    // refers into the same record.
    for (const SkillLine& line : kSkillLines) {
        const Json skillLevel = valueIn(skills, line.levelKey);
        if (skillLevel.is_null()) continue;  // a skill the hero does not carry
        const Json* row = findTable(skillRows, "level", skillLevel);
        if (!row) {
            // A passive skill with no row for its level raises, as the hero's stats would lack its
            // bonus; an active, hyper or unique skill just keeps the value it had.
            plat::check(!line.added, std::string("error in finding Value: ") + line.column + " of level " +
                                         plat::toText(skillLevel) + " for hero " + code);
            continue;
        }
        double value = numberIn(*row, line.column);
        // With hp at 1000 and a passive_skill1 column of 50, hp becomes 1050. An active_skill1
        // column of 50 simply sets active_skill1_value to 50.
        record[line.target] = line.added ? numberIn(record, line.target) + value : value;
    }
}

// Resolves the seven slot references through the bag. An empty slot, or one without a text
// objectId, is left out of the table.
void PcDataDb::refreshEquipsData(Json& base, Json& serverCharacter, Json& sums) {
    Json table = Json::object();
    for (int slot = 1; slot <= 7; ++slot) {
        const std::string key = "equipSlot" + std::to_string(slot);
        const Json* ref = plat::field(serverCharacter, key);
        const Json* id = ref ? plat::field(*ref, "objectId") : nullptr;
        if (!id || !id->is_string()) continue;
        Json* item = inventory_.getItemByIDX(id->get<std::string>());
        // A reference to an item not in the bag stays as it is: nothing to mark or add.
        if (!item) continue;
        (*item)["using"] = base["code"];
        // Both copies are taken after the mark is set, so they carry the hero's code in using.
        // Later changes to the bag's record do not reach them.
        serverCharacter[key] = *item;
        table[std::to_string(slot)] = *item;
    }
    // Runs over the finished table, so only items found in the bag count towards the sums.
    for (const auto& [slot, item] : table.items()) addNumbers(sums, item);
    // Items have a level and exp of their own. Left in the sums, a level 10 item would make a
    // level 30 hero level 40 in getFinalData.
    sums["level"] = 0;
    sums["exp"] = 0;
    base["equipTable"] = std::move(table);
}

// Returns a copy keyed by slot number as text, "1" to "7", holding filled slots only; an unknown
// code gives an empty object.
Json PcDataDb::getEquips(int code) const {
    auto it = equipTables_.find(codeOr(code));
    return it == equipTables_.end() ? Json::object() : it->second;
}

// Base stats with passive skills but without equipment; an unknown code gives the blank layout
// instead of failing.
Json PcDataDb::getStats(int code) const {
    auto it = baseDatas_.find(codeOr(code));
    return it == baseDatas_.end() ? layout() : it->second;
}

// The equipment's share alone, kept apart so that getFinalData can add it to the base afresh on
// each call.
Json PcDataDb::getAddStats(int code) const {
    auto it = equipAdds_.find(codeOr(code));
    return it == equipAdds_.end() ? layout() : it->second;
}

// Works on a fresh record each time, so the stored halves stay unchanged and repeated calls do not
// pile up bonuses.
Json PcDataDb::getFinalData(int code) const {
    Json final = layout();
    takeTemplateFields(final, getStats(code));
    addNumbers(final, getAddStats(code));
    // Must run after the equipment is added, so that its damage and increases count. With minDmg
    // 100, an increase of 20 and an add of 5, the result is 100 * 1.2 + 5 = 125; the flat add is
    // not multiplied.
    auto range = [&final](const char* prefix, const char* increase, const char* add) {
        double factor = 1 + numberIn(final, increase) / 100;
        double extra = numberIn(final, add);
        final[std::string(prefix) + "MinDmg"] = std::floor(numberIn(final, "minDmg") * factor + extra);
        final[std::string(prefix) + "MaxDmg"] = std::floor(numberIn(final, "maxDmg") * factor + extra);
    };
    range("normalAttack", "normalAttIncrease", "normalAttAdd");
    range("skillAttack", "skillAttIncrease", "skillAttAdd");
    range("hyperAttack", "hyperAttIncrease", "hyperAttAdd");
    // Floored only after base and equipment are joined, so fractions from both sides count before
    // the cut: 100.5 and 50.5 give 151, not 150.
    final["hp"] = std::floor(numberIn(final, "hp"));
    final["mp"] = std::floor(numberIn(final, "mp"));
    return final;
}

}  // namespace ov
