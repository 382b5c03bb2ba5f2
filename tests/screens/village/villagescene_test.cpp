#include "screens/village/villagescene.h"

#include "core/globals.h"
#include "growth/skills/skill.h"
#include "platform/services/desktop_services.h"
#include "screens/merchant/rovazoscene.h"
#include "screens/shop/store.h"
#include "tests/screens/screens_fixture.h"
#include "tests/screens/village/village_fakes.h"

namespace ov::test {
namespace {

using plat::Json;

constexpr const char* kTitle = "scene.titlescene.titlescene";
constexpr const char* kLoading = "scene.loadingscene";
constexpr const char* kResult = "scene.resultscene.resultscene";
constexpr const char* kMapSelect = "scene.mapselectscene.mapselectscene";
constexpr const char* kEquip = "scene.equipscene.equipscene";
constexpr const char* kBattle = "scene.playscene.playscene";

TEST(VillageWalkIn, ByPreviousSceneAndFirstShow) {
    struct Case {
        const char* previous;
        bool createdBefore;
        VillageWalkIn walkIn;
    };
    for (const Case c :
         {Case{"", false, VillageWalkIn::FromLeft}, Case{"", true, VillageWalkIn::FromLeft},
          Case{kTitle, false, VillageWalkIn::FromLeft}, Case{kLoading, true, VillageWalkIn::FromLeft},
          Case{kLoading, false, VillageWalkIn::FromLeft}, Case{kMapSelect, true, VillageWalkIn::FromRight},
          Case{kResult, false, VillageWalkIn::FromRight}, Case{kEquip, false, VillageWalkIn::None},
          Case{kEquip, true, VillageWalkIn::FromLeft}, Case{kBattle, true, VillageWalkIn::FromLeft},
          Case{RovazoScene::kName, false, VillageWalkIn::None}})
        EXPECT_EQ(villageWalkIn(c.previous, c.createdBefore), c.walkIn) << c.previous << " " << c.createdBefore;
}

class Room : public plat::Scene {};

class VillageSceneTest : public ScreensTest {
protected:
    VillageSceneTest() {
        loadPlayer(10);
        setTable("unlockcontents", Json::array({{{"content", "skill"}, {"azitLevel", 1}},
                                                {{"content", "equip"}, {"azitLevel", 1}},
                                                {{"content", "rebirth"}, {"azitLevel", 1}},
                                                {{"content", "equipShop"}, {"azitLevel", 1}}}));
        for (const char* name : {kTitle, kLoading, kResult, kMapSelect, kEquip, kBattle})
            rt.scenes().registerScene(name, [] { return std::make_unique<Room>(); });
        rt.scenes().registerScene(RovazoScene::kName, [this] { return std::make_unique<RovazoScene>(rt); });
        rt.scenes().registerScene(VillageScene::kName, [this] {
            auto scene = std::make_unique<VillageScene>(rt, *net, store, [this](layerSetter&) {
                auto figure = std::make_unique<FakeFigure>();
                hero = figure.get();
                return figure;
            });
            village = scene.get();
            return scene;
        });
    }
    ~VillageSceneTest() override {
        if (!rt.scenes().currentName().empty()) rt.scenes().removeScene(VillageScene::kName);
    }

    void enter(const std::string& name, const Json& params = Json::object()) {
        rt.scenes().gotoScene(name, params);
        frames();
    }
    void answerMails(const Json& mails) {
        ASSERT_EQ(lastFunction(), "mailBox_getMails");
        answerResult(mails);
    }

    plat::FakeServices phone{rt};
    StoreClient store{rt, *net, &phone.store, StorePlatform::Android, ""};
    VillageScene* village = nullptr;
    FakeFigure* hero = nullptr;
};

TEST_F(VillageSceneTest, FromTheTitleTheHeroWalksInFromTheLeft) {
    enter(kTitle);
    enter(VillageScene::kName);
    ASSERT_TRUE(village && hero);
    EXPECT_EQ(hero->x, 0);
    EXPECT_EQ(village->scenery().getLayerPosX(1), 0);
    EXPECT_EQ(village->menu().lefts().x(), GeneralUI::kParkLeftX);
    EXPECT_TRUE(globals().returnFunction.isExit());
    answerMails(Json::array({{{"objectId", "m1"}}, {{"objectId", "m2"}}, {{"objectId", "m3"}}}));
    EXPECT_EQ(village->command().mailBalloon().text().text(), "You've got 3 mails! ");
    rt.app().advanceMs(300);
    EXPECT_EQ(hero->walkTarget, 480);
    EXPECT_EQ(hero->walkMs, 2000);
    EXPECT_FALSE(village->command().running());
    rt.app().advanceMs(2000);
    EXPECT_EQ(hero->state(), "standRight");
    EXPECT_TRUE(village->command().running());
    EXPECT_EQ(village->command().pcPos(), 480);
    EXPECT_EQ(village->menu().skillPanel(), nullptr);
    frames(40);
    EXPECT_EQ(village->menu().lefts().x(), 0) << "slid in";
}

TEST_F(VillageSceneTest, BackFromTheStageSelectWalksInFromTheRightAndAskedForSkillsOpensThem) {
    enter(kTitle);
    enter(VillageScene::kName);
    rt.app().advanceMs(2400);
    enter(kMapSelect);
    EXPECT_FALSE(village->command().running()) << "hidden: no frames";
    enter(VillageScene::kName, Json{{"show", "skill"}});
    EXPECT_EQ(hero->x, 960);
    EXPECT_EQ(village->scenery().getLayerPosX(1), -(village->scenery().getLayerWidth(1) - 960));
    rt.app().advanceMs(300);
    EXPECT_EQ(hero->state(), "runLeft");
    rt.app().advanceMs(2000);
    EXPECT_EQ(hero->state(), "standLeft");
    ASSERT_NE(village->menu().skillPanel(), nullptr);
    EXPECT_TRUE(shown(*village->menu().skillPanel()->display_obj()));
}

TEST_F(VillageSceneTest, BackFromAVillageScreenStandsInTheMiddleAtOnceAndIgnoresTheSkillAsk) {
    enter(kTitle);
    enter(VillageScene::kName);
    rt.app().advanceMs(2400);
    enter(RovazoScene::kName);
    EXPECT_EQ(globals().returnFunction.owner() != nullptr, true) << "the merchant takes the back key";
    globals().returnFunction.action()();
    frames();
    EXPECT_EQ(rt.scenes().currentName(), VillageScene::kName);
    EXPECT_EQ(hero->x, 480);
    EXPECT_TRUE(village->command().running()) << "no walk-in";
    enter(kEquip);
    enter(VillageScene::kName, Json{{"show", "skill"}});
    EXPECT_TRUE(village->command().running());
    rt.app().advanceMs(2400);
    EXPECT_EQ(village->menu().skillPanel(), nullptr);
}

TEST_F(VillageSceneTest, ANewCreationWalksInFromTheLeft) {
    enter(kTitle);
    enter(VillageScene::kName);
    rt.app().advanceMs(2400);
    enter(kBattle);
    rt.scenes().removeHidden();
    enter(VillageScene::kName);
    EXPECT_EQ(hero->x, 0) << "created again and entered from the battle";
}

}  // namespace
}  // namespace ov::test
