#include "online/records/vosteldb.h"

#include "online/gateway/module_network.h"
#include "online/records/record_fields.h"

namespace ov {

VostelDb::VostelDb(ModuleNetwork& network) : network_(network) {
    canBuyGoldCount = 99;
    canBuyFateCount = 99;
}

void VostelDb::syncServerTime(std::function<void()> done) {
    if (done) done();
}

double VostelDb::getTimeSeconds() const { return network_.getCurrentTime(); }

plat::Json VostelDb::items() const {
    const plat::Json* azit = plat::field(network_.data(), "azit");
    return {{"agitLevel", azit ? numberIn(*azit, "level") : 0}, {"agitExp", azit ? numberIn(*azit, "exp") : 0}};
}

}  // namespace ov
