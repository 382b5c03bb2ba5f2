#pragma once
// The rules the stage lists apply to table rows and the player's stage
// records: which stages a list holds, which are open, the grade a slot
// shows, the page a stage is on, the drop list of a row and the verdict on
// the recommended attack and defence.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace ov {

// Stage types of the stage table.
enum StageType { kAdventureStage = 1, kWeeklyStage = 2, kTutorialStage = 3, kDungeonStage = 4, kAdventStage = 5 };

inline constexpr int kAnyHero = 20000;
inline constexpr int kSlotsPerPage = 5;
inline constexpr int kDropSlots = 12;

// The player's record of a stage (`stageId` in the records), or null.
const plat::Json* stageRecord(const plat::Json& records, const plat::Json& stageId);
// 0 for a stage without a record.
int clearRank(const plat::Json& records, const plat::Json& stageId);
// Open when unlockStageID is -1 or names a stage the player has cleared.
bool isStageOpen(const plat::Json& stage, const plat::Json& records);
// "icon_d_grade" .. "icon_orv_grade" for 1..8; "" for anything else.
std::string stageGradeFrame(int clearRank);

// The type and hero filter of every list; weekDay 0 keeps no weekday-bound row.
bool listsStage(const plat::Json& row, int type, int hero, int weekDay);
// The advent list's filter: type 5, the hero, and adventNo (number or text) equal to adventNo.
bool listsAdventStage(const plat::Json& row, int hero, double adventNo);

// The page (from 1) of a stage number.
int pageOfStage(int stageNum);

// The item numbers of dropItem1..5 then FixedCountItem: every run of digits
// in each column, zeros left out, in the order met.
std::vector<long long> dropItemNumbers(const plat::Json& row);

// How the hero measures up to the recommended values.
struct RatingPart {
    std::string text;
    std::array<int, 3> color{255, 255, 255};
};
enum class Verdict { Easy, Normal, Hard, Unknown };
struct StageRating {
    RatingPart attack, defence;
    Verdict verdict = Verdict::Unknown;
};
StageRating rateStage(const plat::Json& row, const plat::Json& finalData);

// Entries left of a limited stage: never below 0.
double entriesLeft(double canPlayCount, std::optional<double> runCount);

}  // namespace ov
