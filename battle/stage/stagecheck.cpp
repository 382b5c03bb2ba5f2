/*
 * Finds out ahead of a battle whether its stage can be built, and answers with the first problem
 * as text or with nothing. One check covers the stage's table row and its background; the other
 * walks the script row by row, testing distance and spawn fields, then the database row and skin
 * of each enemy number. The enemy checks follow the pool's own lookups, and rows are picked for
 * preloading by the same function the pool uses, so the two must change together.
 */
#include "battle/stage/stagecheck.h"

#include <cmath>
#include <set>

#include "core/functions.h"
#include "core/scenery/bgdata.h"
#include "platform/app/error.h"
#include "platform/storage/file_name.h"
#include "platform/json/json_int.h"

namespace ov {

namespace {

// Rows are numbered from 1 in messages: index 0 reads as "stage script row 1".
std::string rowName(std::size_t index) { return "stage script row " + std::to_string(index + 1); }

const plat::Json* enemyRecord(const plat::Json& enemyRows, int enemyNo) {
    if (!enemyRows.is_array()) return nullptr;
    for (const auto& row : enemyRows) {
        const plat::Json* number = plat::field(row, "enemyNo");
        // The same match as the pool's findRecord: a numeric value equal to the number, first row
        // first. A looser test here would let through rows the pool cannot find.
        if (number && number->is_number() && number->get<double>() == enemyNo) return &row;
    }
    return nullptr;
}

// What the pool needs to build that enemy: its row, its class and its skin;
// for a boss, the same of the minions it summons during the battle.
std::optional<std::string> enemyError(int enemyNo, const plat::Json& enemyRows, const enemySkinTable* skins,
                                      bool withMinions = true) {
    const std::string number = std::to_string(enemyNo);
    if (!enemyRows.is_array()) return "cannot find enemydb";
    const plat::Json* record = enemyRecord(enemyRows, enemyNo);
    if (!record) return "cannot find enemyNo " + number;
    const plat::Json* base = plat::field(*record, "base");
    if (!base || !base->is_string()) return "cannot find enemyBase: enemy " + number;
    const plat::Json* skinName = plat::field(*record, "skinName");
    if (!skinName || !skinName->is_string()) return "cannot find enemySkin enemy " + number;
    const std::string& skin = skinName->get_ref<const std::string&>();
    // Tested before the lookup, so a name that is not bare is reported as such even if the skin
    // table holds it.
    if (!plat::isBareName(skin)) return "enemy " + number + ": skin " + skin + " is not a bare name";
    // Without a skin table every enemy fails here, which is why skins may be null only for a
    // script that names none.
    if (!skins || !skins->find(skin)) return "skin is not exist: " + skin;
    // Minions are checked without their own minions, so the recursion ends after one level: if 7
    // summons 8 and 8 summons 7, checking 7 looks at 8 and stops.
    if (!withMinions) return std::nullopt;
    for (const char* column : {"summonEnemy1", "summonEnemy2"}) {
        const plat::Json* value = plat::field(*record, column);
        const std::optional<double> minion = value ? plat::readNumber(*value) : std::nullopt;
        // A missing column, a value that is no number and 0 all mean no minion.
        if (!minion || *minion == 0) continue;
        const std::optional<int> minionNo = plat::toInt(*minion);
        if (!minionNo)
            return "enemy " + number + ": " + column + " " + plat::numberToText(*minion) + " is out of range";
        if (auto error = enemyError(*minionNo, enemyRows, skins, false))
            return "minion of enemy " + number + ": " + *error;
    }
    return std::nullopt;
}

// A field the row may leave out, but that must read as a number when given.
bool numberOrAbsent(const plat::Json& row, const char* key) {
    const plat::Json* value = plat::field(row, key);
    return !value || value->is_null() || plat::readNumber(*value).has_value();
}

std::optional<std::string> distanceError(const plat::Json& row, std::size_t index) {
    const plat::Json* given = plat::field(row, "distance");
    if (!given) return std::nullopt;  // the timeline reads it as 0
    const std::optional<double> distance = plat::readNumber(*given);
    // isfinite is needed for NaN, which would pass both comparisons. The limit itself is allowed:
    // 36000 passes, 36001 and -1 do not.
    if (!distance || !std::isfinite(*distance) || *distance < 0 || *distance > StageLimits::kDistance) {
        return rowName(index) + ": distance " + given->dump() + " is never reached";
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> namedEnemy(const plat::Json& row) {
    const plat::Json* number = plat::field(row, "enemyNo");
    const std::optional<double> n = number ? plat::readNumber(*number) : std::nullopt;
    // 3 is kept, while 0 and 2.5 name no enemy. The result stays a double so that callers can
    // report a whole number too large for an int instead of losing it.
    if (!n || *n == 0 || *n != std::floor(*n)) return std::nullopt;
    return n;
}

std::optional<std::string> stageTableError(const plat::Json& stageRows, const plat::Json& stageID) {
    const plat::Json* row = findTable(stageRows, "stageID", stageID);
    const std::string stage = "stage " + plat::toText(stageID);
    if (!row) return "error in finding Table stageID " + plat::toText(stageID);
    const plat::Json* map = plat::field(*row, "map");
    if (!map || !map->is_string()) return "error in finding Value map of " + stage;
    const std::string& key = map->get_ref<const std::string&>();
    // The background is really loaded here; a ScriptError from it becomes the returned text, while
    // other exceptions pass on to the caller.
    try {
        if (!isSheetForm(loadBgData(key))) return "background " + key + " of " + stage + " is not a sheet description";
    } catch (const plat::ScriptError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<std::string> stageScriptError(const plat::Json& script, const plat::Json& enemyRows,
                                            const enemySkinTable* skins) {
    if (!script.is_array()) return "the stage script is not a list of rows";
    // Tested before the walk, so an oversized script costs no work per row.
    if (script.size() > StageLimits::kRows) {
        return "the stage script has " + std::to_string(script.size()) + " rows, more than " +
               std::to_string(StageLimits::kRows);
    }
    std::set<int> enemies;
    std::size_t preloaded = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const plat::Json& row = script[i];
        if (!row.is_object()) return rowName(i) + " is not a record";
        if (auto error = distanceError(row, i)) return error;
        const plat::Json* event = plat::field(row, "eventName");
        const bool show = event && event->is_string() && event->get<std::string>() == "enemyShow";
        const std::optional<double> named = namedEnemy(row);
        // Only enemyShow has to name an enemy. A row of another event may name one too, and is
        // then checked and counted below, since the preload goes by the number alone.
        if (show && !named) return rowName(i) + ": enemyShow names no enemy";
        if (show) {
            for (const char* key : {"showPosY", "showRate", "gold", "exp"}) {
                if (!numberOrAbsent(row, key)) return rowName(i) + ": " + key + " is not a number";
            }
        }
        if (!named) continue;
        const std::optional<int> enemyNo = plat::toInt(*named);
        if (!enemyNo) return rowName(i) + ": enemyNo " + plat::numberToText(*named) + " is out of range";
        // Counted before duplicates are skipped, because the preload builds one enemy per row: 3,
        // 3, 5 makes three to build but two distinct numbers, each checked once.
        ++preloaded;
        if (!enemies.insert(*enemyNo).second) continue;
        // Tested after the insert, so the 32nd distinct number passes and the 33rd fails before
        // its record is looked up.
        if (enemies.size() > StageLimits::kDistinctEnemies) {
            return "the stage script names more than " + std::to_string(StageLimits::kDistinctEnemies) +
                   " enemy numbers";
        }
        if (auto error = enemyError(*enemyNo, enemyRows, skins)) return rowName(i) + ": " + *error;
    }
    if (preloaded > StageLimits::kPoolSize) {
        return "the stage script asks for " + std::to_string(preloaded) + " enemies, more than " +
               std::to_string(StageLimits::kPoolSize);
    }
    return std::nullopt;
}

}  // namespace ov
