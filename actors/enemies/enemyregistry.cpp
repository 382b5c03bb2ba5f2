/*
 * Turns the base name of an enemy kind into a live object: a fixed table pairs each name with a
 * function that builds the matching class. A lookup runs that function with the caller's services,
 * and the list of names is read from the same table, so the two cannot drift apart.
 */
#include "actors/enemies/enemyregistry.h"

#include <functional>
#include <map>

#include "actors/bosses/bosssoldier.h"
#include "actors/bosses/enemyberserker.h"
#include "actors/bosses/hellhound.h"
#include "actors/bosses/remyboss.h"
#include "actors/bosses/toffeboss.h"
#include "actors/bosses/treeboss.h"
#include "actors/enemies/shadowsoldier.h"
#include "actors/enemies/toffee.h"

namespace ov {

namespace {

using Factory = std::function<std::shared_ptr<EnemyCharacter>(ActorServices&, EnemyServices&)>;

// Kind must derive from EnemyCharacter and be constructible from the two service references, or
// its table line does not compile.
template <typename Kind>
std::shared_ptr<EnemyCharacter> make(ActorServices& services, EnemyServices& enemy) {
    return std::make_shared<Kind>(services, enemy);
}

const std::map<std::string, Factory>& kinds() {
    // One line per kind: the base value as the enemy table spells it.
    static const std::map<std::string, Factory> table = {
        {"shadowsoldier", make<ShadowSoldier>},
        {"toffee", make<Toffee>},
        // Bosses.
        {"bosssoldier", make<bossSoldier>},
        {"hellhound", make<Hellhound>},
        {"remyboss", make<RemyBoss>},
        {"toffeboss", make<ToffeBoss>},
        {"treeboss", make<TreeBoss>},
        {"enemyberserker", make<EnemyBerserker>},
    };
    return table;
}

}  // namespace

std::shared_ptr<EnemyCharacter> enemyClassTable(const std::string& base, ActorServices& services,
                                                EnemyServices& enemy) {
    // Both kinds() calls refer to one static map, so the iterators can be compared; an unlisted
    // base gives null.
    auto it = kinds().find(base);
    return it == kinds().end() ? nullptr : it->second(services, enemy);
}

// Names come in the map's sorted order, not as the table is written: bosssoldier first, treeboss
// last.
std::vector<std::string> enemyBases() {
    std::vector<std::string> out;
    for (const auto& [base, factory] : kinds()) out.push_back(base);
    return out;
}

}  // namespace ov
