#pragma once
// What a stage must hold before a battle is built from it. The downloaded
// tables (the stage's row, its background) are checked before startGame is
// sent, so a stage that cannot be built costs no fate; the script the reply
// brings (its shape, its enemies and their skins, how much it asks of the
// pool) before the battle is entered. Each check gives the table error, or
// nothing when the stage can be built.

#include <cstddef>
#include <optional>
#include <string>

#include "actors/enemies/enemyskininfo.h"
#include "platform/json/json_util.h"

namespace ov {

// What one stage script may ask for. The shipped stages use at most 15 rows,
// 5 enemy numbers and 10 preloaded enemies, and end within 140 units.
struct StageLimits {
    static constexpr std::size_t kRows = 2000;
    static constexpr std::size_t kDistinctEnemies = 32;
    // Enemies the preload builds: one per row naming an enemy number. Each
    // costs about 0.4 ms of the game thread: 64 load within two frames.
    static constexpr std::size_t kPoolSize = 64;
    // An hour of running battle at ten units a second: a row beyond it never comes.
    static constexpr double kDistance = 36000;
};

std::optional<std::string> stageTableError(const plat::Json& stageRows, const plat::Json& stageID);

// skins may be left out when the script names no enemy.
std::optional<std::string> stageScriptError(const plat::Json& script, const plat::Json& enemyRows,
                                            const enemySkinTable* skins);

// The enemy number a script row names for the preload: a whole non-zero
// number (or numeric text); nothing for a row that names none.
std::optional<double> namedEnemy(const plat::Json& row);

}  // namespace ov
