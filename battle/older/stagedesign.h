#pragma once
// class.stagedesign: an earlier spawner over a built-in list of 13 spawn
// rows. Its start takes a "toffee" from the older enemy pool for every row
// and sends it in after the row's regentime (tenths of a second); the other
// fields of a row are kept but not read.

#include "battle/older/olderports.h"
#include "platform/app/app.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"

namespace ov {

class stagedesign {
public:
    static constexpr const char* kEnemyName = "toffee";
    static constexpr double kGroundLevel = 300;

    // `enemyTable` is the older enemy table (class.enemytable), which the list was made for.
    stagedesign(plat::App& app, OlderEnemyPool& pool, plat::Json enemyTable);
    ~stagedesign();

    // The 13 rows: regentime, regentype, trigger, probability, positionX, positionY, scroll.
    static const plat::Json& spawnList();

    void initialize() {}
    void startSpawn();

    const plat::Json& enemyTable() const { return enemyTable_; }

private:
    plat::App& app_;
    OlderEnemyPool& pool_;
    plat::Json enemyTable_;
    plat::OwnerScope scope_;
};

}  // namespace ov
