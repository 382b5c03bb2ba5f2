/*
 * Turns a base name from the enemy table into a new enemy object. A single map pairs each name
 * with a factory for one class; enemyClassTable looks a name up and calls its factory, and
 * enemyBases lists the keys of the same map, so the two agree on which names exist.
 */
#include "actors/registry/enemyregistry.h"

#include <functional>
#include <map>

#include "actors/bosses/bosssoldier.h"
#include "actors/bosses/enemyberserker.h"
#include "actors/bosses/hellhound.h"
#include "actors/bosses/remyboss.h"
#include "actors/bosses/toffeboss.h"
#include "actors/bosses/treeboss.h"
#include "actors/enemies/enemy.h"
#include "actors/enemies/shadowsoldier.h"
#include "actors/enemies/toffee.h"
#include "actors/hazards/barrel.h"
#include "actors/hazards/barricade.h"
#include "actors/hazards/fireball.h"
#include "actors/hazards/obstacle.h"
#include "actors/hazards/toffemissile.h"
#include "actors/hazards/treasurebox.h"
#include "actors/kinds/archer.h"
#include "actors/kinds/ghost.h"
#include "actors/kinds/ghoulacc.h"
#include "actors/kinds/golddropsoldier.h"
#include "actors/kinds/wolf.h"

namespace ov {

namespace {

using Factory = std::function<std::shared_ptr<EnemyCharacter>(ActorServices&, EnemyServices&)>;

// Each instantiation is one factory. A Kind needs a constructor taking both services and must
// derive from EnemyCharacter, or the table does not compile.
template <typename Kind>
std::shared_ptr<EnemyCharacter> make(ActorServices& services, EnemyServices& enemy) {
    return std::make_shared<Kind>(services, enemy);
}

// The map is built at the first call and shared by later ones, so an iterator from one call may be
// compared with end() from another. Several names may lead to one class: bat and devilcrow both
// build a Toffee. If a name stood in two lines, only one would stay, without an error.
const std::map<std::string, Factory>& kinds() {
    // One line per kind: the base value as the enemy table spells it.
    static const std::map<std::string, Factory> table = {
        {"shadowsoldier", make<ShadowSoldier>},
        {"toffee", make<Toffee>},
        // Flying toffees and toffees in other coats: they die short, where they are.
        {"bat", make<Toffee>},
        {"devilcrow", make<Toffee>},
        {"remy", make<Toffee>},
        {"remy2", make<Toffee>},
        // A plain walking enemy with a slow fading death.
        {"ghoul", make<ShadowSoldier>},
        {"ghoul_acc", make<GhoulAcc>},
        {"ghost", make<Ghost>},
        {"wolf", make<Wolf>},
        {"shadowsoldier_golddrop", make<GoldDropSoldier>},
        // A plain walking enemy.
        {"undeadelf", make<Enemy>},
        {"enemyarcher", make<Archer>},
        {"fireball", make<Fireball>},
        {"toffemissile", make<ToffeMissile>},
        {"barrel", make<Barrel>},
        {"barricade", make<Barricade>},
        {"obstacle", make<Obstacle>},
        {"treasurebox", make<TreasureBox>},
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

// The match is exact, upper and lower case included. The caller must check for null before using
// the result.
std::shared_ptr<EnemyCharacter> enemyClassTable(const std::string& base, ActorServices& services,
                                                EnemyServices& enemy) {
    auto it = kinds().find(base);
    return it == kinds().end() ? nullptr : it->second(services, enemy);
}

std::vector<std::string> enemyBases() {
    std::vector<std::string> out;
    // std::map walks its keys in sorted order, so the list needs no sort of its own.
    for (const auto& [base, factory] : kinds()) out.push_back(base);
    return out;
}

}  // namespace ov
