// The older modules stay out of the game's reach: no enemy base of the enemy
// registry and no hero number of the hero registry builds one of them. (The scene names are checked against the
// executable by app_older_scene_names.)
#include <gtest/gtest.h>

#include "actors/registry/enemyregistry.h"
#include "actors/heroes/heroregistry.h"
#include "actors/older/azitberserker.h"
#include "actors/older/boss_minotaurus.h"
#include "actors/older/enemywithoutupdater.h"
#include "actors/older/enemywithupdater.h"
#include "actors/older/princess.h"
#include "actors/older/statue.h"
#include "actors/older/treeghost.h"
#include "tests/actors/enemies/enemy_fixture.h"
#include "tests/actors/heroes/hero_fixture.h"

namespace ov::testing {
namespace {

class OlderRegistry : public EnemyTest {};

TEST_F(OlderRegistry, NoEnemyBaseBuildsAnOlderEnemy) {
    std::vector<std::string> bases = enemyBases();
    for (const char* name : {"enemywithoutupdater", "enemywithupdater", "EnemyWithoutUpdater", "EnemyWithUpdater",
                             "statue", "Statue", "treeghost", "ghost", "boss_minotaurus", "pet", "pet_toffee"}) {
        bases.push_back(name);
    }
    for (const auto& base : bases) {
        auto enemy = enemyClassTable(base, services, enemyServices);
        EXPECT_EQ(std::dynamic_pointer_cast<EnemyWithoutUpdater>(enemy), nullptr) << base;
        EXPECT_EQ(std::dynamic_pointer_cast<EnemyWithUpdater>(enemy), nullptr) << base;
        EXPECT_EQ(std::dynamic_pointer_cast<TreeGhost>(enemy), nullptr) << base;
        EXPECT_EQ(std::dynamic_pointer_cast<BossMinotaurus>(enemy), nullptr) << base;
    }
}

class OlderHeroRegistry : public HeroTest {};

TEST_F(OlderHeroRegistry, NoHeroNumberBuildsAnOlderHero) {
    for (int charNo = 19990; charNo <= 20010; ++charNo) {
        auto hero = heroClassTable(charNo, services, heroServices);
        EXPECT_EQ(std::dynamic_pointer_cast<Princess>(hero), nullptr) << charNo;
        EXPECT_EQ(std::dynamic_pointer_cast<AzitBerserker>(hero), nullptr) << charNo;
    }
}

}  // namespace
}  // namespace ov::testing
