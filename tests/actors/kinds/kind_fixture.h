#pragma once
// The enemy fixture with the backend's sample rows of the enemy kinds, a
// seeded generator, a scrolling ground and a frame-by-frame clock.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/storage/json_file.h"
#include "tests/actors/enemies/enemy_fixture.h"

namespace ov::testing {

// The ground under the enemies, scrolling at a fixed speed.
class FixedBackground : public BackgroundSpeed {
public:
    double getSpeed() const override { return speed; }
    double speed = 5;
};

class KindTest : public EnemyTest {
protected:
    KindTest() { context.positionUpdater().initialize(background); }

    // The sample row of that enemy number, or an empty object.
    static plat::Json sampleRow(int enemyNo) {
        static const auto rows = plat::readJsonFile(sourceDir() + "/devserver/data/tables/enemydb.json");
        for (const auto& row : *rows) {
            if (row["enemyNo"] == enemyNo) return row;
        }
        return plat::Json::object();
    }

    // A kind of the sample table, armed on 480; started unless told otherwise.
    template <typename T>
    std::shared_ptr<T> spawnKind(int enemyNo, bool start = true, double groundY = 480) {
        plat::Json row = sampleRow(enemyNo);
        return spawnRow<T>(row, start, groundY);
    }

    template <typename T>
    std::shared_ptr<T> spawnRow(const plat::Json& row, bool start = true, double groundY = 480) {
        auto made = enemyClassTable(row["base"].get<std::string>(), seededServices, enemyServices);
        auto enemy = std::dynamic_pointer_cast<T>(made);
        EXPECT_NE(enemy, nullptr) << row["base"];
        if (!enemy) return nullptr;
        enemy->initialize(layers, row, *skins.find(row["skinName"].get<std::string>()));
        enemies.push_back(enemy);
        counter.addEnemyCount();
        enemy->takeFromPool();
        enemy->setInit(groundY);
        if (start) enemy->baseAttack();
        return enemy;
    }

    bool logged(const std::string& line) const { return std::find(log->begin(), log->end(), line) != log->end(); }
    double now() { return runtime.app().getTimer(); }
    double x(const EnemyCharacter& e) const { return e.image()->getPosition().x; }
    double y(const EnemyCharacter& e) const { return e.image()->getPosition().y; }
    static double vx(const EnemyCharacter& e) { return e.image()->obj()->updater().xVelocity; }
    static double vy(const EnemyCharacter& e) { return e.image()->obj()->updater().yVelocity; }

    // Frames until `done` holds (at most `limit` frames); true when it held.
    bool until(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    static combatResult deleting(const char* which) {
        combatResult r = push(8, 6, 300, 50);
        if (std::string(which) == "fireball") r.fireballDelete = "TRUE";
        else r.obstacleDelete = "TRUE";
        return r;
    }

    static conditionRecord conditionOf(int kind) {
        conditionRecord record;
        record.skillId = 1;
        record.condition.id = kind;
        record.condition.duration = 3000;
        conditionInfo info;
        info.slowPercent = 50;
        record.condition.info = info;
        return record;
    }

    std::shared_ptr<FixedBackground> background = std::make_shared<FixedBackground>();
    plat::SeededRandom seeded{20261228};
    ActorServices seededServices{context, runtime.app(), seeded, placements, &world};
};

}  // namespace ov::testing
