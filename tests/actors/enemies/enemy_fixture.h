/*
 * Spawns enemies much as a battle does and gives tests a view of everything those enemies report.
 * A test has spawn build an enemy from an enemyRow, strikes it with a result made by push, lets
 * frames or milliseconds pass, and reads the outcome from the enemy, the counter and the log. The
 * manager and the drop pool write to one shared log, so the order of calls across both can be
 * checked. The position updater is started before any enemy exists and stopped after the last one
 * is removed.
 */
#pragma once
// A battle-like runtime for enemies: the actor fixture's physics, layers and
// draws, the shipped skin table, the running position updater, and recording
// fakes of the manager, the live-enemy counter and the drop pool.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "actors/enemies/enemy.h"
#include "actors/registry/enemyregistry.h"
#include "core/scenery/positionupdater.h"
#include "tests/actors/base/actor_fixture.h"
#include "tests/battle/support/recording_ports.h"

namespace ov::testing {

// A row of the enemy table as the backend's sample has it.
inline plat::Json enemyRow(int enemyNo = 50001, const std::string& base = "shadowsoldier") {
    // Each call builds a fresh row, so a test can change fields without touching another's. Flags
    // are the strings "TRUE" and "FALSE", not booleans, and changes must keep to that form.
    return {{"enemyNo", enemyNo},
            {"base", base},
            {"skinName", "toffe_normal"},
            {"name", "토피"},
            {"name_eng", "Toffee"},
            {"faceFilename", "face_50001"},
            {"level", 2},
            {"scale", 1},
            {"height", 120},
            {"float", 0},
            {"moveSpeed", 300},
            {"maxHp", 100},
            {"minDmg", 3},
            {"maxDmg", 5},
            {"physicalDefense", 2},
            {"magicalDefense", 2},
            {"criticalRate", 5},
            {"criticalDmg", 50},
            {"physicalPierceRate", 0},
            {"magicalPierceRate", 0},
            {"physicalResistRate", 0},
            {"magicalResistRate", 0},
            {"autoGuardRate", 0},
            {"element", 3},
            {"attackType", 1},
            {"attackResistX1", 1},
            {"attackResistX2", 2},
            {"attackResistX3", 3},
            {"attackResistY1", 4},
            {"attackResistY2", 5},
            {"attackResistY3", 6},
            {"stunImmune", "FALSE"},
            {"toKill", "FALSE"},
            {"summonEnemy1", 0},
            {"summonEnemy2", 0}};
}

// Builds a hit by its push: positive x drives the enemy back to the right, against its walk, and
// positive y launches it upwards. The default damage of 1 takes a fresh enemy from 100 HP to 99.
inline combatResult push(double x, double y, double stiff = 0, int damage = 1, int skillId = 0) {
    combatResult r;
    r.resultX = x;
    r.resultY = y;
    r.resultStiff = stiff;
    r.damage = damage;
    r.skillId = skillId;
    return r;
}

class EnemyTest : public ActorTest {
protected:
    EnemyTest() {
        context.positionUpdater().initialize(nullptr);
        context.positionUpdater().run();
    }
    // Enemies are removed first, while the position updater still runs and the fakes they report
    // to still exist.
    ~EnemyTest() override {
        for (auto& enemy : enemies) enemy->removeAll();
        context.positionUpdater().stop();
        context.positionUpdater().removeAll();
    }

    static std::string sourceDir() {
        const char* source = std::getenv("OV_SOURCE_DIR");
        return source ? source : ".";
    }

    // Built, taken from a pool and armed on the ground line as a spawner does.
    template <typename T = Enemy>
    std::shared_ptr<T> spawn(plat::Json row = enemyRow(), double groundY = 480, bool walk = true) {
        // The row's base picks the class, and the cast gives null if that class isn't a T. So a
        // test asking for Toffee must also pass a row with the base "toffee".
        auto enemy =
            std::dynamic_pointer_cast<T>(enemyClassTable(row["base"].get<std::string>(), services, enemyServices));
        // The skin is dereferenced without a check, so the row's skinName must be in the loaded
        // table.
        enemy->initialize(layers, row, *skins.find(row["skinName"].get<std::string>()));
        enemies.push_back(enemy);
        // Counted by hand here, because the enemy's release takes one off again. Tests read a
        // count of 0 as proof that it was released once.
        counter.addEnemyCount();
        enemy->takeFromPool();
        enemy->setInit(groundY);
        // Without the walk the enemy stays as it was armed, before its first run, a state in which
        // hits cost it no HP.
        if (walk) enemy->baseAttack();
        return enemy;
    }

    void frames(int n) { runtime.app().advanceFrames(n); }

    enemySkinTable skins = enemySkinTable::load(sourceDir() + "/assets");
    // Members are built in the order written: the log comes before the two fakes that share it,
    // and all three fakes before the services that refer to them.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    RecordingBattleManager manager{log};
    RecordingEnemyCounter counter;
    RecordingDropPool drops{log};
    EnemyServices enemyServices{manager, counter, drops, 2};
    std::vector<std::shared_ptr<EnemyCharacter>> enemies;
};

}  // namespace ov::testing
