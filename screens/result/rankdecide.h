#pragma once
// rankdecide: a clear rank worked out on the client from the maximum combo,
// the share of enemies killed and the hits taken. The backend decides the
// rank the game shows (endGame's grade and gradeBonus); nothing calls this.

#include <optional>
#include <string>

namespace ov {

struct RankInputs {
    double maxCombo = 0;
    double enemyKilledPercent = 0;
    double hitCount = 0;
};

namespace rankdecide {

// The rank letter ("D" .. "ORV") for the sum of the three points; a total
// that lies in no row (never, with whole inputs) gives nothing.
std::optional<std::string> getRank(const RankInputs& inputs);
// The experience bonus of that rank (0.05 for A .. 0.3 for ORV).
std::optional<double> getBonusExpPercent(const RankInputs& inputs);
// The points of the three inputs added; a value in no row counts 0.
double totalPoints(const RankInputs& inputs);

}  // namespace rankdecide
}  // namespace ov
