/*
 * Reads the clock and the hideout from the record source at each call instead of caching them.
 */
#include "online/records/vosteldb.h"

#include "online/records/record_fields.h"
#include "online/records/record_source.h"

namespace ov {

VostelDb::VostelDb(RecordSource& source) : source_(source) {
    purchases().canBuyGoldCount = 99;
    purchases().canBuyFateCount = 99;
}

void VostelDb::syncServerTime(std::function<void()> done) {
    if (done) done();
}

double VostelDb::getTimeSeconds() const { return source_.getCurrentTime(); }

plat::Json VostelDb::items() const {
    const plat::Json* azit = plat::field(source_.data(), "azit");
    // Without an azit record both values are 0; within one, a missing field also gives 0.
    return {{"agitLevel", azit ? numberIn(*azit, "level") : 0}, {"agitExp", azit ? numberIn(*azit, "exp") : 0}};
}

}  // namespace ov
