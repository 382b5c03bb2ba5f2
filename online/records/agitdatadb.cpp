#include "online/records/agitdatadb.h"

#include "core/functions.h"
#include "online/records/record_fields.h"
#include "online/records/record_source.h"
#include "online/records/vosteldb.h"

namespace ov {

using plat::Json;

AgitDataDb::AgitDataDb(RecordSource& source, const VostelDb& vostel)
    : vostel_(vostel),
      rows_(source.tableRows("json_azitlevelinfo")) {}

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
    level_ = plat::numberOr(items["agitLevel"], 0);
    exp_ = plat::numberOr(items["agitExp"], 0);
    needExp_ = needExpOf(level_);
}

AgitDataDb::Progress AgitDataDb::earnExp(double amount) {
    exp_ += amount;
    // Each level needs its own amount; a level without a requirement ends the climb.
    while (needExp_ > 0 && exp_ >= needExp_) {
        level_ += 1;
        exp_ -= needExp_;
        needExp_ = needExpOf(level_);
    }
    return {level_, exp_};
}

}  // namespace ov
