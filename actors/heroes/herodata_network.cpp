/*
 * Answers each HeroData question by asking the gateway at call time and keeps no copy, so the
 * ModuleNetwork passed in must outlive this object.
 */
#include "actors/heroes/herodata_network.h"

#include "online/gateway/module_network.h"
#include "online/records/pcdatadb.h"

namespace ov {

plat::Json NetworkHeroData::finalData(int charNo) { return network_.pcdata().getFinalData(charNo); }

plat::Json NetworkHeroData::equips(int charNo) { return network_.pcdata().getEquips(charNo); }

plat::Json NetworkHeroData::tableRows(const std::string& key) { return network_.tableRows(key); }

int NetworkHeroData::language() { return network_.getLanguage(); }

}  // namespace ov
