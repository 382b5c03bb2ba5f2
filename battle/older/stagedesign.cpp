/*
 * Takes one enemy from the pool for each row of a built-in spawn list and lets each attack after a
 * delay of its own. The list is JSON text, parsed on first use and shared by every stagedesign. A
 * row's work is split in two: the enemy is fetched and given its ground level at once, and a timer
 * started under scope_ makes it attack later.
 */
#include "battle/older/stagedesign.h"

namespace ov {

namespace {

// The stored list had a comma before its closing bracket, which no JSON
// reader accepts; it is dropped here, the rows are as they were.
constexpr const char* kSpawnList = R"([
  {"regentime": 5, "regentype": "wsol_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 5, "regentype": "wsol_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 5, "regentype": "wsol_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 10, "regentype": "ntoffee_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 10, "regentype": "ntoffee_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 12, "regentype": "ntoffee_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 12, "regentype": "ntoffee_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 15, "regentype": "ntoffee_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 15, "regentype": "ntoffee_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 15, "regentype": "ntoffee_lv01", "trigger": 0, "probability": 100, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 20, "regentype": "darklancer_lv01", "trigger": 0, "probability": 50, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 30, "regentype": "item_s_heal_lv01", "trigger": 0, "probability": 20, "positionX": null, "positionY": null, "scroll": 0},
  {"regentime": 40, "regentype": "darklancer_lv02", "trigger": 1, "probability": 100, "positionX": null, "positionY": null, "scroll": 1}
])";

}  // namespace

stagedesign::stagedesign(plat::App& app, OlderEnemyPool& pool, plat::Json enemyTable)
    : app_(app),
      pool_(pool),
      enemyTable_(std::move(enemyTable)) {}

stagedesign::~stagedesign() = default;

// The function-local static is parsed on the first call and lives until the program ends, so the
// returned reference can be kept.
const plat::Json& stagedesign::spawnList() {
    static const plat::Json list = plat::Json::parse(kSpawnList);
    return list;
}

// All rows are handled in this one call, so the pool is asked for 13 enemies up front, not as each
// falls due. Each delay counts from this call, not from the row before: the three rows with 5 all
// fire after 500 ms, the last row, with 40, after 4000 ms.
void stagedesign::startSpawn() {
    for (const auto& row : spawnList()) {
        auto enemy = pool_.get(kEnemyName);
        // A pool with none free costs this row only; the rows after it still ask.
        if (!enemy) continue;
        enemy->setGroundLevel(kGroundLevel);
        const double delay = plat::numberOr(row["regentime"], 0) * 100;
        // The timer holds a weak pointer, so waiting does not keep the enemy alive; if it is gone
        // by then, the callback does nothing.
        std::weak_ptr<OlderStageEnemy> weak = enemy;
        app_.performWithDelay(scope_, delay, [weak](const plat::TimerEvent&) {
            if (auto spawned = weak.lock()) spawned->baseAttack();
        });
    }
}

}  // namespace ov
