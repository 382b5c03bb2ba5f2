#include "online/records/vosteldb.h"

#include "online/gateway/module_network.h"
#include "online/records/record_fields.h"

namespace ov {

void VostelDb::syncServerTime(const std::function<void()>& done) const {
    if (done) done();
}

double VostelDb::getTimeSeconds() const { return network_.getCurrentTime(); }

plat::Json VostelDb::items() const {
    const plat::Json* azit = plat::field(network_.data(), "azit");
    return {{"agitLevel", azit ? numberIn(*azit, "level") : 0},
            {"agitExp", azit ? numberIn(*azit, "exp") : 0}};
}

}  // namespace ov
