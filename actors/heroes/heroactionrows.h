#pragma once
// The hero's view of the character battle settings (battle/contract): the size
// of one hyper charge, and its action rows by the names the hero uses. The
// tables are read once per resource folder and their rows shared.

#include <map>
#include <string>

#include "battle/contract/combat_records.h"

namespace ov {

// hyperChargeCount of the hero's character base row; raises for an unknown hero.
double heroHyperChargeCount(const std::string& resourceDirectory, int charNo);

// The rows of `characterId` under the hero's action names: melee heroes "atk1"
// to "atk4", ranged "atk"; then "skill1" to "skill3", "hyper" and "jumpAtk"
// (the row "jumpatk"). A name without a row is left out.
std::map<std::string, actionRowRef> heroActionRows(const std::string& resourceDirectory, int characterId, bool melee);

}  // namespace ov
