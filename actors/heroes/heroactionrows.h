#pragma once
// The hero's view of the character battle settings (battle/contract): the size
// of one hyper charge, and its action rows by the names the hero uses. The
// tables are read once per resource folder into the `HeroTables` of the
// heroes' services and their rows shared.

#include <map>
#include <memory>
#include <string>

#include "battle/contract/charbattlesetting.h"
#include "battle/contract/combat_records.h"

namespace ov {

// The settings tables of one run's heroes, each read on its first use.
class HeroTables {
public:
    const charbasesetting& bases(const std::string& resourceDirectory);
    const charbattlesetting& actions(const std::string& resourceDirectory);

private:
    std::map<std::string, std::unique_ptr<charbasesetting>> bases_;
    std::map<std::string, std::unique_ptr<charbattlesetting>> actions_;
};

// hyperChargeCount of the hero's character base row; raises for an unknown hero.
double heroHyperChargeCount(HeroTables& tables, const std::string& resourceDirectory, int charNo);

// The rows of `characterId` under the hero's action names: melee heroes "atk1"
// to "atk4", ranged "atk"; then "skill1" to "skill3", "hyper" and "jumpAtk"
// (the row "jumpatk"). A name without a row is left out.
std::map<std::string, actionRowRef> heroActionRows(HeroTables& tables, const std::string& resourceDirectory,
                                                   int characterId, bool melee);

}  // namespace ov
