/*
 * Compares the tables of two older heroes with fixed values and, for the hideout's copy of Zuzur,
 * with the live hero. The princess is only constructed and her class fields and effect tables are
 * read, so no frame is run. The copy is fully set up and then asked for the same attack damages as
 * a live Zuzur built on the same data, which leaves the extra skill scaling as the only difference
 * between them.
 */
#include <gtest/gtest.h>

#include "actors/heroes/zuzur.h"
#include "actors/older/attackeffect_princess.h"
#include "actors/older/azitberserker.h"
#include "actors/older/princess.h"
#include "tests/actors/heroes/hero_fixture.h"

namespace ov::testing {
namespace {

class OlderHeroTest : public HeroTest {};

TEST_F(OlderHeroTest, ThePrincessIsConstructedWithItsClassFields) {
    auto princess = std::make_shared<Princess>(services, heroServices);
    // The class fields are plain JSON filled in by the constructor; initTable holds the typed
    // values, and a few of the checks below read those instead.
    const plat::Json& f = princess->classFields();
    EXPECT_EQ(f["collisionType"], "pc");
    EXPECT_EQ(princess->initTable().attackEffect, attackeffect_princess::kModule);
    EXPECT_EQ(f["stats"]["maxHp"], 30);
    EXPECT_EQ(f["stats"]["maxHyperPoint"], 20);
    EXPECT_EQ(f["stats"]["damage"]["max"], 150);
    EXPECT_EQ(f["equipments"].size(), 6u);
    for (const char* attack : {"atk1", "atk2", "hyper"}) EXPECT_EQ(f["attackInfo"][attack]["pushY"], 0) << attack;
    for (const char* attack : {"atk3", "skill1", "jumpatk"}) EXPECT_EQ(f["attackInfo"][attack]["pushY"], 9) << attack;
    EXPECT_EQ(f["attackInfo"]["atk1"]["pushDelay"], 400);
    // Index 2 is the third attack of the normal combo.
    EXPECT_EQ(f["design"]["attack"]["normalAttack"][2]["comboableAfter"], 400);
    EXPECT_EQ(f["design"]["useSp"]["skill1"], 3);
    EXPECT_EQ(f["design"]["hitTime"], 1000);
    const plat::Json& poses = f["image"]["animations"];
    EXPECT_EQ(poses.size(), 19u);
    // There is no sequence of its own behind skill1: it plays that of atk3 at a play scale of 2.
    EXPECT_EQ(poses["skill1"]["name"], "atk3");
    EXPECT_EQ(poses["skill1"]["playScale"], 2);
    EXPECT_EQ(poses["runLeft"]["flip"], true);
    EXPECT_DOUBLE_EQ(princess->initTable().image.scale, 1.4);
    EXPECT_EQ(princess->initTable().image.skeletonOptions.physics.shape,
              (std::vector<double>{-46, -74, 30, -74, 30, 90, -46, 90}));
}

TEST_F(OlderHeroTest, ThePrincessEffectTablesAndThePoolDefaults) {
    const EffectTable table = princessEffectTable();
    EXPECT_EQ(table.sequence.size(), 7u);
    EXPECT_EQ(table.animation.size(), 7u);
    EXPECT_EQ(table.animation.at("skill2").name, "guard");
    EXPECT_DOUBLE_EQ(table.animation.at("atk3").delayBefore, 200);
    // The jump attack has an animation to show but no body, so nothing in this table lets its
    // effect collide.
    EXPECT_EQ(table.physics.count("jumpatk"), 0u);
    EXPECT_TRUE(table.scale.empty() && table.adjust.empty()) << "one overall scale, no offsets";
    // No animation of the princess names a single frame; each one plays a sequence.
    for (const auto& [name, entry] : table.animation) EXPECT_FALSE(entry.frame.has_value()) << name;

    const AttackEffectDefaults defaults = attackEffectDefaults();
    EXPECT_EQ(defaults.table.sequence.size(), 8u);
    // The last sequence covers frames 34 to 38, so the sheet must have at least 38 frames.
    EXPECT_EQ(defaults.table.sequence.back().start, 34);
    EXPECT_EQ(defaults.table.sequence.back().count, 5);
    EXPECT_EQ(defaults.table.animation.at("getlumo").name, "lumo");
    EXPECT_DOUBLE_EQ(defaults.table.adjust.at("atk4").x, 190);
    EXPECT_DOUBLE_EQ(defaults.table.adjust.at("lumo").x, -280);
    EXPECT_STREQ(AttackEffectDefaults::kIsName, "princess");

    attackeffect_princess pool(context);
    EXPECT_EQ(pool.table().imageSheet, "images/character/princesseffect.png");
}

// The hideout's copy plays Zuzur's table as hero 20003: the Berserker's rows
// and hyper charge, and skill rows scaled once more by their skill values.
TEST_F(OlderHeroTest, TheHideoutCopyOfZuzurBuildsWithSkinFix) {
    // The values are percentages: 150 makes the copy's skill1 1.5 times as strong as the live one,
    // 50 halves skill2 and 200 doubles the hyper. They are set before either hero is built, so
    // both see the same data.
    data.base["active_skill1_value"] = 150;
    data.base["active_skill2_value"] = 50;
    data.base["hyper_skill_value"] = 200;
    auto copy = std::make_shared<AzitBerserker>(services, heroServices);
    EXPECT_TRUE(copy->initTable().baseJson.empty());
    EXPECT_TRUE(copy->initTable().baseDressAtlas.empty());
    // skinFix: whoever sets it names the art (as a cut-scene does).
    HeroImage art = copy->initTable().image;
    art.skeletonOptions.jsonFile = "images/character/ch_zuzur.json";
    art.skeletonOptions.imageSheet = "images/character/zuzur.png";
    art.skeletonOptions.imageSheetAtlas = "imageAtlases.zuzur";
    // Has to come before initialize, which builds the image, because the copy's own table leaves
    // the base json and the atlas empty, as checked above.
    copy->dress().fixImage(art);
    copy->initialize(&layers, &manager);
    copy->setInit(std::nullopt);
    heroes.push_back(copy);
    EXPECT_EQ(copy->charNo(), 20003);
    EXPECT_DOUBLE_EQ(copy->hudFeed().hyperFullCharge(), 30);
    EXPECT_DOUBLE_EQ(copy->autoAttackDelay(), 170);
    EXPECT_FALSE(copy->atkTableSet().empty());

    // Made after the copy and from the same data, as the yardstick for the loop.
    auto zuzur = makeHero<Zuzur>(20001);
    for (const char* attack : {"skill1", "skill2", "hyper", "atk1"}) {
        actionRow row;
        row.attackName = attack;
        // The increase type follows the kind of attack: 1 for the skills, 2 for the hyper and 0
        // for a plain attack.
        row.increaseType = std::string(attack) == "hyper" ? 2 : std::string(attack) == "atk1" ? 0 : 1;
        const auto live = zuzur->getAttackDamage(row);
        const auto older = copy->getAttackDamage(row);
        // The plain attack has a factor of 1, which shows that the extra scaling touches only
        // attacks with a skill value.
        const double factor = std::string(attack) == "skill1"   ? 1.5
                              : std::string(attack) == "skill2" ? 0.5
                              : std::string(attack) == "hyper"  ? 2
                                                                : 1;
        EXPECT_DOUBLE_EQ(older.first, live.first * factor) << attack;
        EXPECT_DOUBLE_EQ(older.second, live.second * factor) << attack;
    }
}

}  // namespace
}  // namespace ov::testing
