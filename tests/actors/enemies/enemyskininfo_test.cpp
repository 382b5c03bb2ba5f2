#include <gtest/gtest.h>

#include "actors/enemies/enemyregistry.h"
#include "actors/enemies/enemyskininfo.h"
#include "platform/app/error.h"
#include "platform/storage/json_file.h"
#include "tests/actors/enemies/enemy_fixture.h"

namespace ov::testing {
namespace {

TEST(EnemySkinTable, ShipsTheThreeToffeeSkins) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    auto table = enemySkinTable::load(std::string(source ? source : ".") + "/assets");
    const enemySkin* normal = table.find("toffe_normal");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->sheet.imageSheetLua, "imageAtlases.toffee");
    ASSERT_EQ(normal->sheet.sequence.size(), 5u);
    EXPECT_EQ(normal->sheet.sequence[3].start, 58);
    EXPECT_EQ(normal->sheet.sequence[3].loopCount, 0);  // run loops
    EXPECT_EQ(normal->sheet.sequence[0].loopCount, 1);  // die plays once
    EXPECT_TRUE(normal->action("run")->loop);
    EXPECT_FALSE(normal->action("die")->loop);
    EXPECT_EQ(normal->physics.shape, (std::vector<double>{-20, -74, 90, -74, 90, 120, -20, 120}));
    EXPECT_DOUBLE_EQ(normal->shadowScale.x, 0.4);
    EXPECT_NE(table.find("toffe_thief"), nullptr);
    EXPECT_NE(table.find("toffe_smile"), nullptr);
    EXPECT_EQ(table.find("nobody"), nullptr);
}

TEST(EnemySkinTable, RefusesAMalformedEntry) {
    EXPECT_THROW(enemySkinTable(plat::Json::parse(R"({"x": {"imageType": "video"}})")), plat::ScriptError);
    EXPECT_THROW(enemySkinTable(plat::Json::parse(R"({"x": {"imageType": "imageSheet",
        "physics": {"shape": [1, 2]}, "image": {}}})")),
                 plat::ScriptError);
}

// Every base and skin the backend's sample enemy table names can be built.
TEST(EnemySkinTable, CoversTheSampleEnemyTable) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    const std::string root = source ? source : ".";
    auto table = enemySkinTable::load(root + "/assets");
    auto rows = plat::readJsonFile(root + "/devserver/data/tables/enemydb.json");
    ASSERT_TRUE(rows.has_value());
    const auto bases = enemyBases();
    for (const auto& row : *rows) {
        EXPECT_NE(table.find(row["skinName"].get<std::string>()), nullptr) << row.dump();
        EXPECT_NE(std::find(bases.begin(), bases.end(), row["base"].get<std::string>()), bases.end()) << row.dump();
    }
}

}  // namespace
}  // namespace ov::testing
