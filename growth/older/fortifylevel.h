#pragma once
// The older fortify screen's level table ("resourcetables/fortifylevel.json",
// row L the step to level L) and the rules read from it: the next level's
// stats, the price and the success rates by grade.

#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace plat {
class Device;
}

namespace ov {

// The shown stats, each with a base value under "base" + the name.
inline constexpr const char* kOlderStats[] = {"hp", "mp", "minDmg", "maxDmg", "defense", "autoGuard", "criticalRate"};

class FortifyLevelTable {
public:
    static constexpr const char* kPath = "resourcetables/fortifylevel.json";
    // The shipped table; empty when it cannot be read.
    static FortifyLevelTable load(const plat::Device& device);
    explicit FortifyLevelTable(plat::Json rows) : rows_(std::move(rows)) {}

    // Row L (from 1), or null.
    const plat::Json* row(int level) const;
    // The level a step leads to: one more below the cap, else the level itself.
    static int nextLevel(const plat::Json& item);
    // The item with "next" + stat filled for each stat it has.
    plat::Json withNextValues(const plat::Json& item) const;
    double price(const plat::Json& item) const;
    double stonesNeeded(const plat::Json& item) const;
    double stoneRate(const plat::Json& base) const;
    double materialRate(const plat::Json& base, const plat::Json& material) const;

private:
    double column(int level, const char* name) const;
    plat::Json rows_;
};

// S 1, A 2, B 3, C 4, D 5 (smaller is better); nothing for another letter.
std::optional<int> olderGradeRank(const std::string& letter);
// "+12", "+3~+5", "4%" or "-" for a stat row.
std::string olderStatText(const plat::Json& item, const std::string& row, const std::string& prefix = "");

}  // namespace ov
