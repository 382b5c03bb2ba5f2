#pragma once
// What the hideout's hero info shows for a hero: the thirteen stat rows
// (base value, equipment bonus and the bonus's colour), the level and
// experience lines, and the diamond unlock of the heroes that have one.

#include <array>
#include <string>

#include "platform/json/json_util.h"

namespace ov {

using Rgb = std::array<int, 3>;

inline constexpr Rgb kStatColour{106, 79, 39};
inline constexpr Rgb kBonusUpColour{1, 144, 255};
inline constexpr Rgb kBonusDownColour{255, 1, 1};
inline constexpr int kStatRows = 13;
// The damage range: its bonus always shows, in blue.
inline constexpr int kDamageRangeRow = 5;

struct AzitStatRow {
    std::string base, bonus;
    bool bonusShown = true;
    Rgb bonusColour = kStatColour;
};

// Rows 1 to 13 from the hero's base stats and its equipment sums.
std::array<AzitStatRow, kStatRows> azitStatRows(const plat::Json& base, const plat::Json& add);

// "Lv.%s / Lv.%s" and "%s/%s", with thousands commas.
std::string azitLevelLine(const plat::Json& stats);
std::string azitExpLine(const plat::Json& stats);

// What unlocking a hero costs in diamonds.
inline constexpr double kAzitUnlockPrice = 300;

// How play unlocks the hero, in the current language; empty for a hero
// without such a rule.
std::string azitUnlockCondition(int code, bool english);

}  // namespace ov
