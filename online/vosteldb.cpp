/*
 * Answers time and item queries from what the network module currently holds.
 */
#include "online/vosteldb.h"

#include "online/module_network.h"

namespace ov {

void VostelDb::syncServerTime(const std::function<void()>& done) const {
    // done runs before this call returns, not later.
    if (done) done();
}

double VostelDb::getTimeSeconds() const { return network_.getCurrentTime(); }

plat::Json VostelDb::items() const {
    const plat::Json* azit = plat::field(network_.data(), "azit");
    // Without an "azit" record both values are 0.
    return {{"agitLevel", azit ? plat::numberOr(azit->value("level", plat::Json()), 0) : 0},
            {"agitExp", azit ? plat::numberOr(azit->value("exp", plat::Json()), 0) : 0}};
}

}  // namespace ov
