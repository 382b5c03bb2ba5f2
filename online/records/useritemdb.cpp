/*
 * Matches an item number to the stone; the pointer leads into this object.
 */
#include "online/records/useritemdb.h"

namespace ov {

plat::Json* UserItemDb::getItemInfoByNo(const plat::Json& itemNo) {
    std::optional<double> number = plat::readNumber(itemNo);
    return number && *number == kEvolutionStone ? &stone_ : nullptr;
}

}  // namespace ov
