#include "online/records/agitdatadb.h"

#include "online/gateway/module_network.h"
#include "core/functions.h"
#include "online/records/record_fields.h"
#include "online/records/vosteldb.h"

namespace ov {

using plat::Json;

AgitDataDb::AgitDataDb(ModuleNetwork& network, const VostelDb& vostel)
    : vostel_(vostel),
      rows_(network.tableRows("json_azitlevelinfo")) {}

// Older rows carry `agitLevel` and `needExp`; the table the rest of the game
// reads carries `level` and `maxExp` (what the next level needs). Either serves.
double AgitDataDb::needExpOf(double forLevel) const {
    const bool older = rows_.is_array() && !rows_.empty() && plat::field(rows_.front(), "agitLevel");
    const Json* row = findTable(rows_, older ? "agitLevel" : "level", forLevel);
    if (!row) return 0;
    return numberIn(*row, plat::field(*row, "needExp") ? "needExp" : "maxExp");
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
