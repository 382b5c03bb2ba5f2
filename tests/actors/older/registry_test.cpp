// The older modules stay out of the game's reach: no enemy base of the enemy
// registry builds one of them. (The scene names are checked against the
// executable by app_older_scene_names.)
#include <gtest/gtest.h>

#include "actors/enemies/enemyregistry.h"
#include "actors/older/enemywithoutupdater.h"
#include "actors/older/enemywithupdater.h"
#include "tests/actors/enemies/enemy_fixture.h"

namespace ov::testing {
namespace {

class OlderRegistry : public EnemyTest {};

TEST_F(OlderRegistry, NoEnemyBaseBuildsAnOlderEnemy) {
    std::vector<std::string> bases = enemyBases();
    for (const char* name : {"enemywithoutupdater", "enemywithupdater", "EnemyWithoutUpdater", "EnemyWithUpdater"}) {
        bases.push_back(name);
    }
    for (const auto& base : bases) {
        auto enemy = enemyClassTable(base, services, enemyServices);
        EXPECT_EQ(std::dynamic_pointer_cast<EnemyWithoutUpdater>(enemy), nullptr) << base;
        EXPECT_EQ(std::dynamic_pointer_cast<EnemyWithUpdater>(enemy), nullptr) << base;
    }
}

}  // namespace
}  // namespace ov::testing
