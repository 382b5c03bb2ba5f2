/*
 * Turns a hero's base stats and equipment sums into the texts and colours of the hero info window.
 * Missing or non-numeric fields count as 0, so incomplete records still give a full set of rows.
 * One loop joins base texts, bonus numbers and suffixes by index; the other functions share no
 * state with it.
 */
#include "screens/hideout/azitstats.h"

#include <cmath>

#include "core/functions.h"

namespace ov {

using plat::Json;

namespace {

double number(const Json& stats, const char* key) {
    const Json* v = plat::field(stats, key);
    return v && v->is_number() ? v->get<double>() : 0;
}

std::string plain(double value) { return plat::numberToText(value); }

// A plus is added only above zero: 5 gives "+5", -5 keeps its own minus and 0 stays bare.
std::string signedText(double value) { return (value > 0 ? "+" : "") + plain(value); }

// Each end is floored before averaging and the mean is floored again: 10.9 and 13.8 become 10 and
// 13, and their mean 11.5 gives 11.
double averageDamage(const Json& stats) {
    return std::floor((std::floor(number(stats, "minDmg")) + std::floor(number(stats, "maxDmg"))) / 2);
}

}  // namespace

// The three arrays must keep the same order. A new row goes into each at the same index, and
// kStatRows and, if it comes earlier, kDamageRangeRow move with it.
std::array<AzitStatRow, kStatRows> azitStatRows(const Json& base, const Json& add) {
    auto b = [&base](const char* key) { return number(base, key); };
    auto a = [&add](const char* key) { return number(add, key); };
    const std::array<std::string, kStatRows> baseTexts = {
        plain(averageDamage(base)),
        plain(b("physicalDefense")),
        plain(b("hp")),
        plain(std::floor(b("mp"))),
        plain(std::floor(b("minDmg"))) + "~" + plain(std::floor(b("maxDmg"))),
        plain(b("criticalRate")) + "%",
        plain(b("criticalDamage")) + "%",
        plain(b("magicalDefense")),
        plain(b("autoGuard")) + "%",
        plain(b("physicalPiercing")) + "%",
        plain(b("magicalPiercing")) + "%",
        plain(b("physicalResist")) + "%",
        plain(b("magicalResist")) + "%",
    };
    // The number that decides each bonus row's colour; the range row has none.
    const std::array<double, kStatRows> bonusValues = {
        averageDamage(add),
        std::floor(a("physicalDefense")),
        a("hp"),
        std::floor(a("mp")),
        0,
        a("criticalRate"),
        a("criticalDamage"),
        std::floor(a("magicalDefense")),
        a("autoGuard"),
        a("physicalPiercing"),
        a("magicalPiercing"),
        a("physicalResist"),
        a("magicalResist"),
    };
    const std::array<const char*, kStatRows> suffixes = {"", "", "", "", "", "%", "%", "", "%", "%", "%", "%", "%"};

    std::array<AzitStatRow, kStatRows> rows;
    for (int i = 0; i < kStatRows; ++i) {
        AzitStatRow& row = rows[static_cast<std::size_t>(i)];
        row.base = baseTexts[static_cast<std::size_t>(i)];
        const double value = bonusValues[static_cast<std::size_t>(i)];
        // Rows count from 1 and i from 0, so range row 5 is index 4. Its text has two ends, 2 and
        // 6 giving "+2~+6", and its 0 in bonusValues only holds the place.
        if (i + 1 == kDamageRangeRow) {
            row.bonus = signedText(std::floor(a("minDmg"))) + "~" + signedText(std::floor(a("maxDmg")));
            row.bonusColour = kBonusUpColour;
            continue;
        }
        row.bonus = signedText(value) + suffixes[static_cast<std::size_t>(i)];
        // A zero bonus is marked hidden and keeps the default colour. The test sees the floored
        // number, so a magicalDefense bonus of 0.4 counts as zero.
        row.bonusShown = value != 0;
        if (value > 0) row.bonusColour = kBonusUpColour;
        else if (value < 0) row.bonusColour = kBonusDownColour;
    }
    return rows;
}

std::string azitLevelLine(const Json& stats) {
    return fillText("Lv.%s / Lv.%s", {comma_value(number(stats, "level")), comma_value(number(stats, "acc_level"))});
}

std::string azitExpLine(const Json& stats) {
    return fillText("%s/%s", {comma_value(number(stats, "exp")), comma_value(number(stats, "needExp"))});
}

std::string azitUnlockCondition(int code, bool english) {
    switch (code) {
        case 20003: return english ? "Clear 3-10 (Prologue)" : "서장 3-10 클리어";
        case 20004: return english ? "Clear 1-10 (Nightmare)" : "악몽 1-10 클리어";
        default: return "";
    }
}

}  // namespace ov
