#include "online/records/agitdatadb.h"

#include "online/gateway/module_network.h"
#include "core/functions.h"
#include "online/records/record_fields.h"
#include "online/records/vosteldb.h"

namespace ov {

using plat::Json;

AgitDataDb::AgitDataDb(ModuleNetwork& network, const VostelDb& vostel)
    : vostel_(vostel), rows_(network.tableRows("json_azitlevelinfo")) {}

// Rows are keyed by `agitLevel` in older tables and by `level` in the ones
// the rest of the game reads; either serves.
double AgitDataDb::needExpOf(double forLevel) const {
    const Json* row = findTable(rows_, "agitLevel", forLevel);
    if (!row) row = findTable(rows_, "level", forLevel);
    return row ? numberIn(*row, "needExp") : 0;
}

void AgitDataDb::initialize() {
    Json items = vostel_.items();
    level = plat::numberOr(items["agitLevel"], 0);
    exp = plat::numberOr(items["agitExp"], 0);
    needExp = needExpOf(level);
}

AgitDataDb::Progress AgitDataDb::earnExp(double amount) {
    exp += amount;
    // Each level needs its own amount; a level without a requirement ends the climb.
    while (needExp > 0 && exp >= needExp) {
        level += 1;
        exp -= needExp;
        needExp = needExpOf(level);
    }
    return {level, exp};
}

}  // namespace ov
