/*
 * Answers the stage lists' questions with free functions that work on the table rows and records
 * passed in and keep nothing between calls. Cells are read through helpers with a fallback, so a
 * row lacking a column still gets an answer. The record lookup feeds the clear rank, which in turn
 * decides whether a stage is open. The rating judges attack and defence apart, then adds their
 * points into one verdict.
 */
#include "screens/stages/stagerules.h"

#include <cctype>

namespace ov {

using plat::Json;

namespace {

const std::array<int, 3> kRed{255, 0, 0}, kWhite{255, 255, 255}, kGreen{0, 251, 169};

// Compares ids as numbers; an id that can't be read as one equals nothing, not even another such
// id.
bool sameId(const Json& a, const Json& b) {
    const std::optional<double> x = plat::readNumber(a), y = plat::readNumber(b);
    return x && y && *x == *y;
}

double numberAt(const Json& row, const char* key, double fallback) {
    const Json* value = plat::field(row, key);
    return value ? plat::numberOr(*value, fallback) : fallback;
}

// Points for one recommended value against the hero's: 0 short of it, 1 up
// to 1.2 times it, 2 beyond.
int judge(double recommended, double hero, RatingPart& part) {
    if (recommended > hero) {
        part.color = kRed;
        return 0;
    }
    // With 100 recommended, a hero at 119 is still white and scores 1, while exactly 120 is green
    // and scores 2.
    if (recommended * 12 / 10 > hero) {
        part.color = kWhite;
        return 1;
    }
    part.color = kGreen;
    return 2;
}

}  // namespace

// The pointer leads into `records`, so it holds just as long as that array is kept unchanged. With
// duplicate records the first one wins.
const Json* stageRecord(const Json& records, const Json& stageId) {
    if (!records.is_array()) return nullptr;
    for (const Json& record : records) {
        const Json* id = plat::field(record, "stageId");
        if (id && sameId(*id, stageId)) return &record;
    }
    return nullptr;
}

int clearRank(const Json& records, const Json& stageId) {
    const Json* record = stageRecord(records, stageId);
    return record ? static_cast<int>(numberAt(*record, "clear_rank", 0)) : 0;
}

// A row without the column stays closed. A record whose rank is 0 doesn't open the next stage
// either, since it reads the same as no record.
bool isStageOpen(const Json& stage, const Json& records) {
    const Json* unlock = plat::field(stage, "unlockStageID");
    if (!unlock) return false;
    if (plat::readNumber(*unlock) == -1.0) return true;
    return clearRank(records, *unlock) != 0;
}

std::string stageGradeFrame(int rank) {
    static const char* const kFrames[] = {"icon_d_grade", "icon_c_grade",  "icon_b_grade",   "icon_a_grade",
                                          "icon_s_grade", "icon_ss_grade", "icon_sss_grade", "icon_orv_grade"};
    return rank >= 1 && rank <= 8 ? kFrames[rank - 1] : "";
}

// A week of 0 or less, or none at all, means the row is listed on any day; a row with week 4 needs
// weekDay 4.
bool listsStage(const Json& row, int type, int hero, int weekDay) {
    if (numberAt(row, "type", 0) != type) return false;
    const double owner = numberAt(row, "char", 0);
    if (owner != hero && owner != kAnyHero) return false;
    const double week = numberAt(row, "week", 0);
    return week <= 0 || week == weekDay;
}

bool listsAdventStage(const Json& row, int hero, double adventNo) {
    if (numberAt(row, "type", 0) != static_cast<double>(kAdventStage)) return false;
    const double owner = numberAt(row, "char", 0);
    if (owner != hero && owner != kAnyHero) return false;
    // No fallback here: a row without a readable adventNo must not match, even when the number
    // asked for is 0.
    const Json* advent = plat::field(row, "adventNo");
    if (!advent) return false;
    const std::optional<double> number = plat::readNumber(*advent);
    return number && *number == adventNo;
}

// Stages 1 to 5 give page 1 and stage 6 gives page 2; the subtraction keeps stage 5 from spilling
// over.
int pageOfStage(int stageNum) { return (stageNum - 1) / kSlotsPerPage + 1; }

// A cell of "101,0,205" yields 101 and 205. Repeated numbers are kept.
std::vector<long long> dropItemNumbers(const Json& row) {
    std::vector<long long> numbers;
    for (const char* key : {"dropItem1", "dropItem2", "dropItem3", "dropItem4", "dropItem5", "FixedCountItem"}) {
        const Json* cell = plat::field(row, key);
        if (!cell || cell->is_null()) continue;
        const std::string text = plat::toText(*cell);
        std::size_t i = 0;
        while (i < text.size()) {
            // The cast matters: isdigit is undefined for negative char values, which UTF-8 bytes
            // can be.
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            long long number = 0;
            bool tooLong = false;
            for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
                // Stops the sum before it can overflow: twelve digits still fit, a thirteenth
                // marks the run. The loop goes on eating digits, so the tail isn't taken for a new
                // number.
                if (number > 99999999999LL) tooLong = true;
                number = tooLong ? number : number * 10 + (text[i] - '0');
            }
            // An item number is a few digits; a run too long for one names no item.
            if (number != 0 && !tooLong) numbers.push_back(number);
        }
    }
    return numbers;
}

StageRating rateStage(const Json& row, const Json& finalData) {
    StageRating rating;
    const Json att = plat::field(row, "recommendAtt") ? row["recommendAtt"] : Json();
    const Json def = plat::field(row, "recommendDef") ? row["recommendDef"] : Json();
    rating.attack.text = att.is_null() ? "" : plat::toText(att);
    rating.defence.text = def.is_null() ? "" : plat::toText(def);
    // The texts are already set, so recommendations that aren't numbers still show, in the default
    // white and with the verdict Unknown.
    if (!att.is_number() || !def.is_number()) return rating;
    const double heroAttack =
        (numberAt(finalData, "normalAttackMinDmg", 0) + numberAt(finalData, "normalAttackMaxDmg", 0)) / 2;
    const double heroDefence = numberAt(finalData, "physicalDefense", 0);
    const int points =
        judge(att.get<double>(), heroAttack, rating.attack) + judge(def.get<double>(), heroDefence, rating.defence);
    // Two parts of 0 to 2 points each: 4 is Easy, 2 or 3 Normal, less is Hard. Green attack with
    // red defence makes 2, hence Normal.
    rating.verdict = points == 4 ? Verdict::Easy : points >= 2 ? Verdict::Normal : Verdict::Hard;
    return rating;
}

// A missing run count means no entry used; 3 allowed and 5 run gives 0, not -2.
double entriesLeft(double canPlayCount, std::optional<double> runCount) {
    const double left = canPlayCount - runCount.value_or(0);
    return left > 0 ? left : 0;
}

}  // namespace ov
