// The sample boss rows: each builds through the registry with its skin, and
// the minions it summons have rows of their own.

#include <gtest/gtest.h>

#include "tests/actors/bosses/boss_fixture.h"

namespace ov::testing {
namespace {

// Walks the sample table twice: first to collect every enemy number, then to build the bosses.
// That way a boss may summon a minion whose row comes later in the file.
TEST_F(BossTest, EverySampleBossBuildsAndSummonsRowsThatExist) {
    std::ifstream in(std::string(std::getenv("OV_SOURCE_DIR") ? std::getenv("OV_SOURCE_DIR") : ".") +
                     "/devserver/data/tables/enemydb.json");
    const plat::Json rows = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    std::set<int> numbers;
    for (const auto& row : rows) numbers.insert(row.value("enemyNo", 0));
    int bosses = 0;
    for (const auto& row : rows) {
        const int no = row.value("enemyNo", 0);
        // Only numbers from 50901 to 50999 count as bosses here; other rows serve just as summon
        // targets.
        if (no < 50901 || no > 50999) continue;
        ++bosses;
        const enemySkin* skin = skins.find(row.value("skinName", std::string()));
        ASSERT_NE(skin, nullptr) << no;
        auto boss = enemyClassTable(row.value("base", std::string()), services, enemyServices);
        ASSERT_NE(boss, nullptr) << no << " " << row["base"];
        EXPECT_NO_THROW(boss->initialize(layers, row, *skin)) << no;
        enemies.push_back(boss);
        for (const char* column : {"summonEnemy1", "summonEnemy2"}) {
            const int summoned = row.value(column, 0);
            // A missing column also reads as 0, which means no summon, so there is nothing to look
            // up.
            if (summoned != 0) {
                EXPECT_TRUE(numbers.count(summoned)) << no << " " << column << " " << summoned;
            }
        }
    }
    // Guards against an empty or renumbered table, with which the loop would check nothing and
    // still pass.
    EXPECT_EQ(bosses, 6);
}

}  // namespace
}  // namespace ov::testing
