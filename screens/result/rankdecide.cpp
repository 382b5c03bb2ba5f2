/*
 * Turns three play results into a rank and an experience bonus by table lookup. Each input is
 * matched to a row of its own table, the three points are added, the sum picks the rank, and the
 * rank's name picks the bonus. The tables are constant and shared by all calls, so the functions
 * keep no state between calls. A sum without a rank travels on as an empty result instead of a
 * default.
 */
#include "screens/result/rankdecide.h"

#include "platform/json/json_util.h"

namespace ov::rankdecide {

namespace {

using plat::Json;

// The tables as they ship: bounds inclusive, "null" for no upper bound;
// the combo and hit tables keep their upper bounds as text.
struct Tables {
    Json combo = Json::parse(R"([
        {"min": 0, "max": "30", "point": 40}, {"min": 31, "max": "50", "point": 50},
        {"min": 51, "max": "100", "point": 60}, {"min": 101, "max": "200", "point": 70},
        {"min": 201, "max": "300", "point": 80}, {"min": 301, "max": "400", "point": 90},
        {"min": 401, "max": "null", "point": 100}])");
    // The bounds are whole numbers, so a share of 99.5 falls between the last two rows and scores
    // 0.
    Json killed = Json::parse(R"([
        {"min": 0, "max": 30, "point": 10}, {"min": 31, "max": 50, "point": 30},
        {"min": 51, "max": 70, "point": 50}, {"min": 71, "max": 80, "point": 60},
        {"min": 81, "max": 90, "point": 70}, {"min": 91, "max": 99, "point": 80},
        {"min": 100, "max": 100, "point": 100}])");
    // These rows run from worst to best; since no two overlap, their order does not change the
    // result.
    Json hits = Json::parse(R"([
        {"min": 31, "max": "null", "point": 10}, {"min": 21, "max": "30", "point": 20},
        {"min": 11, "max": "20", "point": 40}, {"min": 6, "max": "10", "point": 50},
        {"min": 2, "max": "5", "point": 70}, {"min": 1, "max": "1", "point": 80},
        {"min": 0, "max": "0", "point": 100}])");
    // The top rank needs exactly 300, which means 100 points from each of the three inputs.
    Json ranks = Json::parse(R"([
        {"min": 0, "max": 179, "rank": "D"}, {"min": 180, "max": 199, "rank": "C"},
        {"min": 200, "max": 219, "rank": "B"}, {"min": 220, "max": 239, "rank": "A"},
        {"min": 240, "max": 259, "rank": "S"}, {"min": 260, "max": 279, "rank": "SS"},
        {"min": 280, "max": 299, "rank": "SSS"}, {"min": 300, "max": 300, "rank": "ORV"}])");
    // The values are fractions, not percent figures: 0.05 stands for 5 percent. Rank names must
    // match those in the table before, as they are compared as text.
    Json bonus = Json::parse(R"([
        {"rank": "D", "addExpPercent": 0}, {"rank": "C", "addExpPercent": 0},
        {"rank": "B", "addExpPercent": 0}, {"rank": "A", "addExpPercent": 0.05},
        {"rank": "S", "addExpPercent": 0.1}, {"rank": "SS", "addExpPercent": 0.15},
        {"rank": "SSS", "addExpPercent": 0.2}, {"rank": "ORV", "addExpPercent": 0.3}])");
};

const Tables& tables() {
    // Parsed on the first call and kept until the program ends, so the row pointers handed out by
    // rowFor stay valid.
    static const Tables kTables;
    return kTables;
}

// The first row whose bounds hold the value.
const Json* rowFor(const Json& rows, double value) {
    // Each row must have both "min" and "max", because a lookup in a constant row cannot supply a
    // missing key.
    for (const Json& row : rows) {
        const double min = plat::numberOr(row["min"], 0);
        const Json& max = row["max"];
        const bool open = max.is_string() && max.get<std::string>() == "null";
        // Text bounds such as "30" are read as numbers. A bound that cannot be read becomes -1, so
        // its row matches no value of zero or more.
        if (min <= value && (open || value <= plat::numberOr(max, -1))) return &row;
    }
    return nullptr;
}

double pointsFor(const Json& rows, double value) {
    const Json* row = rowFor(rows, value);
    return row ? (*row)["point"].get<double>() : 0;
}

}  // namespace

double totalPoints(const RankInputs& inputs) {
    const Tables& t = tables();
    // A combo of 120 gives 70, 95 percent killed gives 80 and 3 hits give 70; the sum of 220 is
    // rank A, with a bonus of 0.05.
    return pointsFor(t.combo, inputs.maxCombo) + pointsFor(t.killed, inputs.enemyKilledPercent) +
           pointsFor(t.hits, inputs.hitCount);
}

std::optional<std::string> getRank(const RankInputs& inputs) {
    const Json* row = rowFor(tables().ranks, totalPoints(inputs));
    if (!row) return std::nullopt;
    return (*row)["rank"].get<std::string>();
}

std::optional<double> getBonusExpPercent(const RankInputs& inputs) {
    const auto rank = getRank(inputs);
    // Without a rank there is no bonus to look up, which callers can tell apart from a bonus of 0
    // for D, C and B.
    if (!rank) return std::nullopt;
    for (const Json& row : tables().bonus)
        if (row["rank"] == *rank) return row["addExpPercent"].get<double>();
    return std::nullopt;
}

}  // namespace ov::rankdecide
