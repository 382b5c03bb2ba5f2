// The world map and the stage-select scene: controls by hideout level and
// advent, the closed-advent tap, the routing of a stage id, the back key.

#include <gtest/gtest.h>

#include <memory>

#include "core/globals.h"
#include "core/services/ga.h"
#include "platform/scene/scene_manager.h"
#include "screens/worldmap/mapselectscene.h"
#include "screens/worldmap/worldmap.h"
#include "tests/screens/stages/stages_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// Runs the map without its scene: build() makes the map and the two lists it is given, and the
// tests press its controls directly.
class WorldMapTest : public StagesTest {
protected:
    WorldMapTest() {
        Json unlocks = Json::array();
        // The levels are spread so that a hero's level tells the locks apart: level 1 opens equip
        // alone, level 3 adds skill, weeklyStage and advent, and level 5 opens dungeon as well.
        for (const auto& [content, level] : std::vector<std::pair<std::string, int>>{
                 {"equip", 1}, {"skill", 2}, {"weeklyStage", 3}, {"dungeon", 4}, {"advent", 3}})
            unlocks.push_back({{"content", content}, {"azitLevel", level}});
        setTable("unlockcontents", unlocks);
        setTable("charbaseinfo", Json::array());
    }
    ~WorldMapTest() override {
        // The pointers can be null, since a test may reset the map and the scene tests below do
        // not call build().
        if (map) map->removeAll();
        if (adventure) adventure->removeAll();
        if (weekly) weekly->removeAll();
    }
    // The level and the advent number come first, because the controls are set from them. The
    // lists are initialized before the map receives them, and show() comes last. Another call
    // overwrites the three pointers, so the caller must run removeAll() on the old objects first.
    // The returned reference is good as long as `map` holds this object.
    WorldMap& build(double azitLevel, double adventNo) {
        loadPlayer(azitLevel);
        // Zero means that no advent is open.
        net->setBox("adventopenno", adventNo);
        adventure = std::make_shared<MapSelect>(listContext());
        weekly = std::make_shared<WeekDay>(listContext());
        map = std::make_shared<WorldMap>(listContext());
        adventure->initialize();
        weekly->initialize();
        map->initialize(*adventure, *weekly);
        map->show();
        return *map;
    }
    // Members are destroyed in reverse order, so the map is released before the lists it was
    // given.
    std::shared_ptr<MapSelect> adventure;
    std::shared_ptr<WeekDay> weekly;
    std::shared_ptr<WorldMap> map;
};

TEST_F(WorldMapTest, ControlsFollowTheLocksAndTheAdvent) {
    struct Case {
        double level, adventNo;
        // In these cases `closed` is the opposite of `advent`: the closed look stands in both when
        // the advent is locked and when none is open.
        bool skill, weekly, dungeon, advent, closed;
    } cases[] = {
        {1, 2, false, false, false, false, true},  // the locked advent leaves the closed look as it was
        {3, 2, true, true, false, true, false},   {5, 2, true, true, true, true, false},
        {5, 0, true, true, true, false, true},    {1, 0, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " advent " << c.adventNo);
        WorldMap& m = build(c.level, c.adventNo);
        const WorldMap::Controls& k = m.controls();
        EXPECT_TRUE(k.adventure->isVisible());
        EXPECT_TRUE(k.equip.button->isVisible());
        EXPECT_EQ(k.skill.button->isVisible(), c.skill);
        EXPECT_EQ(k.weekly.button->isVisible(), c.weekly);
        EXPECT_EQ(k.weekly.exc->isVisible(), c.weekly);  // never visited
        EXPECT_EQ(k.dungeon.button->isVisible(), c.dungeon);
        EXPECT_EQ(k.advent.button->isVisible(), c.advent);
        EXPECT_EQ(k.adventClosed->isVisible(), c.closed);
        // The next round's build() replaces these objects, so they are taken down here first.
        map->removeAll();
        adventure->removeAll();
        weekly->removeAll();
    }
    // The map has been removed already, and without it the destructor skips a second removeAll().
    // The two lists are kept and do get that second call.
    map.reset();
}

TEST_F(WorldMapTest, AStageIdOpensTheListOfItsType) {
    // Stage 105 has type 3 in the table, so its number alone, close to 101, must not open the
    // adventure list.
    setStages({{{"stageID", 105}, {"type", 3}}});
    WorldMap& m = build(5, 2);
    EXPECT_TRUE(m.showListOf(101));
    EXPECT_TRUE(adventure->display_obj()->isVisible());
    adventure->onBack();
    EXPECT_TRUE(m.showListOf(402));
    EXPECT_TRUE(m.dungeon().display_obj()->isVisible());
    EXPECT_EQ(m.dungeon().currentStageID(), 402);
    m.dungeon().onBack();
    // With advent 2 open, 501 is refused as well; the stage that belongs to that advent is 502.
    for (int other : {501, 105, 999}) EXPECT_FALSE(m.showListOf(other)) << other;
    EXPECT_FALSE(m.advent().display_obj()->isVisible());
    // The sign for 821 is the request it sends, not a list on the screen.
    EXPECT_TRUE(m.showListOf(821));
    EXPECT_EQ(lastFunction(), "checkResetStages");
}

TEST_F(WorldMapTest, TheClosedAdventAsksForFreshTablesFirst) {
    WorldMap& m = build(5, 0);
    tap(*m.controls().adventClosed);
    // The tap decides nothing by itself. It asks for new tables, and the answer chooses between
    // the popup and the list.
    ASSERT_EQ(lastFunction(), "getDataInfo");
    answerTables(0);
    EXPECT_TRUE(ui.has("popup:Advent Dungeon did not open.|Please enter at the next advent time!"));
    EXPECT_FALSE(m.advent().display_obj()->isVisible());
    m.pressClosedAdvent();
    // The new tables bring advent 2, so the open button takes the place of the closed look and the
    // list opens without another tap.
    answerTables(2);
    EXPECT_TRUE(m.controls().advent.button->isVisible());
    EXPECT_FALSE(m.controls().adventClosed->isVisible());
    EXPECT_TRUE(m.advent().display_obj()->isVisible());
    EXPECT_EQ(m.advent().adventNo(), 2);
    // The list starts at the stage of the open advent: 500 + 2 = 502.
    EXPECT_EQ(m.advent().currentStageID(), 502);
}

TEST_F(WorldMapTest, SealedAreasBackEquipmentAndSkill) {
    WorldMap& m = build(5, 2);
    tap(*m.controls().special);
    EXPECT_TRUE(ui.has("popup:???|This area needs to be\nunlocked for access."));
    // With no list open, back leaves for the village. The request is just recorded in `entered`,
    // so the map stays usable for the next press.
    m.onBack();
    m.pressEquip();
    // The size must hold before the two entries are read by index.
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0].name, "scene.villagescene.villagescene");
    EXPECT_EQ(entered[1].name, "scene.equipscene.equipscene");
    m.pressSkill();
    // Skill opens a panel on the map itself, where equip asks for another scene.
    EXPECT_TRUE(m.skillPanel().uiinitialized());
    EXPECT_TRUE(m.skillPanel().display_obj()->isVisible());
    EXPECT_FALSE(m.controls().skill.exc->isVisible());  // visited now
}

TEST_F(WorldMapTest, ShowAdventOpensTheListOnlyWhenNoAdventIsOpen) {
    WorldMap& m = build(5, 2);
    m.showAdvent(501);
    // Unlike the tap on the closed look, this path keeps the list shut when the answer brings an
    // open advent, and it hides both advent controls meanwhile. With 0 in the answer the list
    // opens.
    answerTables(2);
    EXPECT_FALSE(m.controls().advent.button->isVisible());
    EXPECT_FALSE(m.controls().adventClosed->isVisible());
    EXPECT_FALSE(m.advent().display_obj()->isVisible());
    m.showAdvent(501);
    answerTables(0);
    EXPECT_TRUE(m.advent().display_obj()->isVisible());
}

// Uses the real scene, which makes its own map and lists, so the pointers inherited from
// WorldMapTest stay null.
class MapSelectSceneTest : public WorldMapTest {
protected:
    MapSelectSceneTest() {
        // build() is not called here, so the hero is loaded now; level 5 is above every lock in
        // the table.
        loadPlayer(5);
        rt.scenes().registerScene(MapSelectScene::kName, [this] {
            auto scene = std::make_unique<MapSelectScene>(*context, *net, ShopWindows{},
                                                          [this](const std::string& name, const Json& params) {
                                                              // Leaving is recorded instead of carried out, so the
                                                              // scene stays current and the test can go on reading
                                                              // it.
                                                              entered.push_back({name, params});
                                                          });
            scene_ = scene.get();
            return scene;
        });
        // An empty village gives the destructor a scene to go to.
        rt.scenes().registerScene("scene.villagescene.villagescene", [] { return std::make_unique<plat::Scene>(); });
    }
    // The scene goes before the gateway it holds.
    ~MapSelectSceneTest() override {
        // removeHidden() leaves the current scene alone, so the map is first left for the village,
        // the frames complete the change, and then it can be destroyed.
        rt.scenes().gotoScene("scene.villagescene.villagescene");
        frames(2);
        rt.scenes().removeHidden();
    }
    MapSelectScene* scene_ = nullptr;
};

TEST_F(MapSelectSceneTest, EnteredWithAStageTheListHoldsTheBackKeyThenTheMap) {
    bool village = false;
    // This key lies under the scene's own keys. It must never run, which the last check confirms
    // through `village`.
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&village] { village = true; }));
    rt.scenes().gotoScene(MapSelectScene::kName, {{"stageID", 102}});
    frames(2);
    ASSERT_NE(scene_, nullptr);
    EXPECT_TRUE(scene_->adventure().display_obj()->isVisible());
    EXPECT_EQ(scene_->adventure().currentStageID(), 102);
    EXPECT_TRUE(scene_->adventure().holdsBackKey());
    // While the scene is up the gateway points at its asset info, which ties their lifetimes
    // together.
    EXPECT_EQ(net->assetInfo(), &scene_->assetInfo());
    // The first press closes the list and gives up its key, so the second one reaches the map's
    // key and leaves. The copy keeps the handler valid while it runs.
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(scene_->adventure().display_obj()->isVisible());
    EXPECT_TRUE(entered.empty());
    BackHandler(globals().backKeys.top()).action()();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].name, "scene.villagescene.villagescene");
    EXPECT_FALSE(village);
}

TEST_F(MapSelectSceneTest, TheBareMapsBackKeyLeavesForTheVillage) {
    rt.scenes().gotoScene(MapSelectScene::kName);
    frames(2);
    EXPECT_EQ(context->ga().getCurrentScene(), "mapselect/");
    EXPECT_FALSE(scene_->adventure().display_obj()->isVisible());
    // With no list open one press is enough to leave.
    BackHandler(globals().backKeys.top()).action()();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].name, "scene.villagescene.villagescene");
}

}  // namespace
}  // namespace ov::test
