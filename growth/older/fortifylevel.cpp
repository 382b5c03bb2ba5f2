/*
 * Finds the row for an item's step in a JSON array, reads prices, rates and next stats from it,
 * and formats stat text. The item methods go through column, which gives 0 for a missing row, so
 * an empty table yields zeros instead of an error. Price and next stats stop at the item's cap
 * through nextLevel, while stones and rates read itemLevel + 1 whatever the cap.
 */
#include "growth/older/fortifylevel.h"

#include <cmath>

#include "core/jsonfunc.h"
#include "growth/common/recordfields.h"

namespace ov {

using plat::Json;

FortifyLevelTable FortifyLevelTable::load(const plat::Device& device) {
    const std::optional<Json> rows = jsonfunc::loadTable(device, kPath);
    // row indexes by number, which a JSON object does not allow, so anything but an array becomes
    // an empty one.
    return FortifyLevelTable(rows && rows->is_array() ? *rows : Json::array());
}

const Json* FortifyLevelTable::row(int level) const {
    if (level < 1 || level > static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(level - 1)];
}

double FortifyLevelTable::column(int level, const char* name) const {
    const Json* r = row(level);
    return r ? numberField(*r, name) : 0;
}

int FortifyLevelTable::nextLevel(const Json& item) {
    const int level = intField(item, "itemLevel");
    // Level 4 of 5 gives 5, and level 5 of 5 stays 5, so a capped item reads the row of its
    // present level.
    return level < intField(item, "maxEnchantLevel") ? level + 1 : level;
}

Json FortifyLevelTable::withNextValues(const Json& item) const {
    Json out = item;
    const double p = column(nextLevel(item), "increaseAttributePercent") / 100;
    for (const char* stat : kOlderStats) {
        const Json* base = plat::field(item, std::string("base") + stat);
        if (!base || !base->is_number()) continue;
        // The percent applies to the base stat, not the present one: a base of 55 at 10 percent
        // gives floor(60.5) = 60.
        out[std::string("next") + stat] = std::floor(base->get<double>() * (1 + p));
    }
    return out;
}

double FortifyLevelTable::price(const Json& item) const { return column(nextLevel(item), "gold"); }

double FortifyLevelTable::stonesNeeded(const Json& item) const {
    return column(intField(item, "itemLevel") + 1, "needStone");
}

double FortifyLevelTable::stoneRate(const Json& base) const {
    return column(intField(base, "itemLevel") + 1, "fortifyStoneSuccessRate");
}

double FortifyLevelTable::materialRate(const Json& base, const Json& material) const {
    const int step = intField(base, "itemLevel") + 1;
    // A B base (3) with a C material (4) gives -1, with a D material -2, and with an A material 1.
    // An unknown letter ranks as D.
    const int d =
        olderGradeRank(textField(base, "grade")).value_or(5) - olderGradeRank(textField(material, "grade")).value_or(5);
    if (d >= 0) return column(step, "fortifyStoneSuccessRate");
    if (d == -1) return column(step, "materialSuccessRate1");
    return column(step, "materialSuccessRate2");
}

std::optional<int> olderGradeRank(const std::string& letter) {
    static const char* const kLetters[] = {"S", "A", "B", "C", "D"};
    for (int i = 0; i < 5; ++i) {
        if (letter == kLetters[i]) return i + 1;
    }
    return std::nullopt;
}

std::string olderStatText(const Json& item, const std::string& row, const std::string& prefix) {
    // Prefix "next" with "minDmg" reads "nextminDmg", the key withNextValues writes.
    auto value = [&](const std::string& stat) -> const Json* { return plat::field(item, prefix + stat); };
    auto plain = [](const Json& v) { return plat::numberToText(v.get<double>()); };
    auto missing = [](const Json* v) { return !v || !v->is_number(); };
    if (row == "attack") {
        const Json *low = value("minDmg"), *high = value("maxDmg");
        if (missing(low) || missing(high)) return "-";
        return "+" + plain(*low) + "~+" + plain(*high);
    }
    const Json* v = value(row);
    if (missing(v)) return "-";
    if (row == "hp" || row == "mp") return "+" + plain(*v);
    return plain(*v) + "%";
}

}  // namespace ov
