#pragma once
// Bosses on the enemy fixture: the shipped skins and the backend's sample
// enemy rows, a pool that builds each summoned minion as a plain walking
// enemy (recording when and with what it came), and a pattern log that notes
// each change of a boss's state with the virtual time and the boss's x.

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actors/enemies/spawnprotocol.h"
#include "platform/app/random.h"
#include "tests/actors/enemies/enemy_fixture.h"

namespace ov::testing {

// The sample row of the backend's enemy table.
inline plat::Json sampleEnemyRow(int enemyNo) {
    std::ifstream in(std::string(std::getenv("OV_SOURCE_DIR") ? std::getenv("OV_SOURCE_DIR") : ".") +
                     "/devserver/data/tables/enemydb.json");
    const plat::Json rows = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const auto& row : rows) {
        if (row.value("enemyNo", 0) == enemyNo) return row;
    }
    ADD_FAILURE() << "no sample row " << enemyNo;
    return enemyRow(enemyNo);
}

struct Summoned {
    double atMs;
    int enemyNo;
    std::shared_ptr<EnemyCharacter> enemy;
};

class BossTest : public EnemyTest {
protected:
    // Builds minions on the fixture's skins: every number is a plain walking toffee.
    class MinionPool : public EnemyPoolPort {
    public:
        explicit MinionPool(BossTest& test) : test_(test) {}
        std::shared_ptr<EnemyCharacter> getEnemy(int enemyNo) override {
            plat::Json row = enemyRow(enemyNo, "shadowsoldier");
            auto enemy = enemyClassTable("shadowsoldier", test_.services, test_.enemyServices);
            enemy->initialize(test_.layers, row, *test_.skins.find("toffe_normal"));
            test_.enemies.push_back(enemy);
            test_.counter.addEnemyCount();
            enemy->takeFromPool();
            summoned.push_back({test_.runtime.app().getTimer(), enemyNo, enemy});
            return enemy;
        }
        void killAll() override {
            ++killAllCalls;
            for (auto& s : summoned) {
                if (s.enemy->inUse() && s.enemy->alive()) s.enemy->die();
            }
        }
        void disposeAll() override {}
        void setSpeedMultiple(std::optional<double>) override {}
        void setColor(const ColorFade&) override {}
        void pause() override {}
        void resume() override {}

        std::vector<Summoned> summoned;
        int killAllCalls = 0;

    private:
        BossTest& test_;
    };

    BossTest() {
        enemyServices.pool = &minions;
        enemyServices.runtime = &runtime;
        // The bosses' skeletons: one slot each, showing a frame of the boss's sheet.
        writeSkeleton("images/enemy/boss_baobob_back.json", "treeboss_crown", {{"std", 2}, {"die", 1}});
        writeSkeleton("images/enemy/boss_mirror.json", "mirror_frame", {{"animation", 1.2}});
        writeSkeleton("images/enemy/enemy_berserker.json", "berserker_body",
                      {{"std", 1.2},
                       {"run", 0.6},
                       {"lumo", 0.4},
                       {"atk1", 0.3},
                       {"atk2", 0.3},
                       {"atk3", 0.3},
                       {"atk4", 0.3},
                       {"die", 0.6},
                       {"die2", 1}});
    }

    void writeSkeleton(const std::string& file, const std::string& frame,
                       const std::vector<std::pair<std::string, double>>& animations) {
        plat::Json skeleton = plat::Json::object();
        skeleton["skeleton"]["spine"] = "2.1.27";
        skeleton["bones"] = plat::Json::array({{{"name", "root"}}});
        skeleton["slots"] = plat::Json::array({{{"name", "body"}, {"bone", "root"}, {"attachment", frame}}});
        skeleton["skins"]["default"]["body"][frame] = {{"width", 100}, {"height", 100}};
        for (const auto& [name, seconds] : animations) {
            plat::Json rotate = plat::Json::array();
            rotate.push_back({{"time", 0}, {"angle", 0}});
            rotate.push_back({{"time", seconds}, {"angle", 10}});
            skeleton["animations"][name]["bones"]["root"]["rotate"] = rotate;
        }
        plat::writeJsonFile(runtime.device().documentsDirectory() + "/" + file, skeleton);
    }

    // A boss of the sample table taken and started as the stage boss is.
    template <typename T>
    std::shared_ptr<T> spawnBoss(int enemyNo, double groundY = 480, double multiple = 1) {
        const plat::Json row = sampleEnemyRow(enemyNo);
        auto boss =
            std::dynamic_pointer_cast<T>(enemyClassTable(row["base"].get<std::string>(), services, enemyServices));
        EXPECT_TRUE(boss) << row["base"];
        boss->initialize(layers, row, *skins.find(row["skinName"].get<std::string>()));
        enemies.push_back(boss);
        counter.addEnemyCount();
        boss->takeFromPool();
        boss->setInit(groundY);
        boss->presetSpeedMultiple(multiple);
        boss->baseAttack();
        boss->setRole({.killToClear = true});
        boss->setBoss(true);
        return boss;
    }

    double now() { return runtime.app().getTimer(); }

    // Runs `ms` of frames, noting each change of `stateOf` as "t state x" (t and x rounded).
    std::vector<std::string> patternLog(double ms, const std::function<std::string()>& stateOf,
                                        const std::function<double()>& xOf) {
        std::vector<std::string> lines;
        std::string last = stateOf();  // only changes are noted
        const double end = now() + ms;
        while (now() < end) {
            frames(1);
            const std::string s = stateOf();
            if (s != last) {
                std::ostringstream line;
                line << std::lround(now()) << " " << s << " " << std::lround(xOf());
                lines.push_back(line.str());
                last = s;
            }
        }
        return lines;
    }

    MinionPool minions{*this};
};

// The time of line `i` of a pattern log.
inline double logTime(const std::string& line) { return std::stod(line.substr(0, line.find(' '))); }

}  // namespace ov::testing
