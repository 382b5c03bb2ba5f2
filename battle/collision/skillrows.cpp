/*
 * Parses the skill table once into plain records, which find then searches in table order. A
 * missing or malformed table gives an empty set, so each lookup in it prints a failure and returns
 * null.
 */
#include "battle/collision/skillrows.h"

#include "core/console.h"
#include "core/functions.h"
#include "platform/storage/box.h"
#include "platform/json/json_int.h"

namespace ov {

skillRows::skillRows(const plat::Json& rows) {
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        skillRow parsed;
        if (row.is_object()) {
            // Ids compare as the table lookups do: the text "5" is not the number 5.
            const plat::Json id = row.value("skillID", plat::Json());
            // A number no int holds names no skill an attack can carry.
            const std::optional<int> numeric = id.is_number() ? plat::toInt(id.get<double>()) : std::nullopt;
            // The flag tells a real id of 0 from an unusable one, which also leaves skillID at 0.
            // Rows that are not objects are kept with the flag off, so find passes over them.
            parsed.numericId = numeric.has_value();
            parsed.skillID = numeric.value_or(0);
            for (double kind : parseColonData(row.value("condition", plat::Json()))) {
                // A kind that toInt can't convert is dropped and the others are kept.
                if (const std::optional<int> whole = plat::toInt(kind)) parsed.kinds.push_back(*whole);
            }
            parsed.conditionDuration = plat::readNumber(row.value("conditionDuration", plat::Json())).value_or(0);
            parsed.targetsEnemy = row.value("target", plat::Json()) == "enemy";
        }
        parsed_.push_back(std::move(parsed));
    }
}

skillRows skillRows::fromBox(plat::Box& box) {
    auto table = box.get("json_skillinfo");
    if (!table || !table->is_object()) return {};
    return skillRows(table->value("data", plat::Json()));
}

// The result points into parsed_, so it must not be used after this object is gone.
const skillRow* skillRows::find(int skillId) const {
    for (const auto& row : parsed_) {
        if (row.numericId && row.skillID == skillId) return &row;
    }
    consolePrint({"error in finding Table", "skillID", std::to_string(skillId)});
    return nullptr;
}

}  // namespace ov
