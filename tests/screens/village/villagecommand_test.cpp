/*
 * Drives a real VillageCommand over the real street with the fake hero and menu, and checks
 * walking, zones, balloons and the shop sign. A test sets its tables, calls build(), and then
 * either starts the controller with run() and holds an arrow, or calls runEvent() or refreshMail()
 * directly. Results are read from the hero, from menu.calls and from the street's own objects. The
 * zones are already there after build(), while walking needs run() and passing frames.
 */
#include "screens/village/villagecommand.h"

#include "core/scenery/bgdata.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "platform/display/image.h"
#include "platform/scene/scene.h"
#include "tests/screens/screens_fixture.h"
#include "tests/screens/village/village_fakes.h"

namespace ov::test {
namespace {

using plat::Json;

// Counts only the Did phase, so one entry adds one. The counter belongs to the fixture, because
// the scene itself is created and owned by the scene manager.
class CountingScene : public plat::Scene {
public:
    explicit CountingScene(int& shows) : shows_(shows) {}
    void show(plat::ScenePhase phase, const Json&) override {
        if (phase == plat::ScenePhase::Did) ++shows_;
    }

private:
    int& shows_;
};

// As it stands the row fits levels 1 to 40 and has only empty lines, so it shows a townsperson but
// gives no zone. Fields in extra replace the defaults, so a test names only what matters to it.
Json npcRow(const std::string& tag, double x, const Json& extra = Json::object()) {
    Json row = {{"tag", tag},         {"npcX", x},           {"npcY", 340},       {"azitLevelMin", 1},
                {"azitLevelMax", 40}, {"playerChar", 20000}, {"npcName", "꼬마"}, {"npcName_eng", "Kid"},
                {"talk1", ""},        {"talk1_eng", ""},     {"talk2", ""},       {"talk2_eng", ""},
                {"talk3", ""},        {"talk3_eng", ""},     {"say", ""},         {"say_eng", ""}};
    row.update(extra);
    return row;
}

class VillageCommandTest : public ScreensTest {
protected:
    VillageCommandTest() {
        rt.scenes().registerScene(VillageCommand::kMapSelectScene,
                                  [this] { return std::make_unique<CountingScene>(mapSelects); });
    }
    // Taken down in the reverse of build(): the command works on the street, and the street on the
    // layers. A test that never called build() has no street to remove.
    ~VillageCommandTest() override {
        command.removeAll();
        if (bg) bg->removeAll();
        layers->removeAll();
    }

    // The village street with the hero at screen x `heroX` and the street at its far left.
    void build(double heroX = 480, double azitLevel = 1) {
        // The level must be loaded before initialize(), which filters the townspeople by it.
        loadPlayer(azitLevel);
        layers->initialize();
        rt.stage().insert(layers->display_obj());
        bg = std::make_shared<parallaxScroll>(*context);
        bg->initialize(layers, loadBgData("village"));
        // Layer 1 is then at x 0, so the hero's screen x is also his street position: heroX 480
        // gives pcPos() 480.
        bg->farLeft();
        hero.x = heroX;
        command.initialize(*bg, hero, menu);
    }
    // Only the press is sent, so the arrow is still held on return and later frames() calls keep
    // walking until a test sends Ended or Cancelled.
    void hold(const std::string& tag, int n) {
        command.onMove(plat::TouchPhase::Began, tag);
        frames(n);
    }
    // The pointer leads into the command's own list. It is null when no zone has both the name and
    // the tag, which may be empty, as for the merchant's door.
    const VillageZone* zone(const std::string& name, const std::string& tag) const {
        for (const auto& z : command.events())
            if (z.name == name && z.tag == tag) return &z;
        return nullptr;
    }

    std::shared_ptr<layerSetter> layers = std::make_shared<layerSetter>();
    std::shared_ptr<parallaxScroll> bg;
    FakeFigure hero;
    FakeMenu menu;
    VillageCommand command{*context, *net};
    int mapSelects = 0;
};

// 480 is half of the 960 wide screen. With a limit of 3584 the middle region runs from 480 to
// 3104, both included; 479 falls in region 2 and 3105 in region 4. Regions 1 and 5 are the ends
// themselves and also take positions beyond them, such as -5.
TEST(VillageRegions, ByStreetPosition) {
    const double limit = 3584;
    struct Case {
        double p;
        int region;
    };
    for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{1, 2}, Case{479, 2}, Case{480, 3}, Case{limit - 480, 3},
                         Case{limit - 479, 4}, Case{limit - 1, 4}, Case{limit, 5}, Case{limit + 5, 5}})
        EXPECT_EQ(VillageCommand::getPos(c.p, limit), c.region) << c.p;
}

TEST_F(VillageCommandTest, RunMeasuresTheStreetAndGivesAFirstPose) {
    build(480);
    command.run();
    EXPECT_EQ(command.rightLimit(), bg->getLayerWidth(1));
    // Wider than two screens, so there is a middle stretch where the street has to scroll.
    EXPECT_GT(command.rightLimit(), 2 * 960);
    EXPECT_EQ(command.pcPos(), 480);
    EXPECT_EQ(hero.state(), "standRight");
    EXPECT_TRUE(command.running());
    command.stop();
    // At 10 a frame the hero would reach 530 if frames still counted.
    hold("right", 5);
    EXPECT_EQ(command.pcPos(), 480) << "no frames while stopped";
}

TEST_F(VillageCommandTest, WalkingTheWholeStreetKeepsPositionAndPictureInStep) {
    build(480);  // where a walk-in ends
    command.run();
    const double limit = command.rightLimit();
    command.onMove(plat::TouchPhase::Began, "right");
    int frame = 0;
    // The frame limit ends the loop even if the hero never arrives.
    while (command.pcPos() < limit && frame < 1000) {
        const double heroBefore = hero.x;
        frames();
        ++frame;
        const double p = command.pcPos();
        const int region = VillageCommand::getPos(p, limit);
        // The step onto the end is left to the checks after the loop.
        if (region == 5) break;
        // Street position is screen x minus the layer's x: a hero at 480 over a layer at -100
        // stands at 580.
        EXPECT_DOUBLE_EQ(p, hero.x - bg->getLayerPosX(1)) << "frame " << frame;
        // The region is that of the position after the step. In region 3 the hero must stay put on
        // the screen while the layer moves; in the others he must move himself.
        EXPECT_EQ(hero.x == heroBefore, region == 3) << "only the middle scrolls the street, at " << p;
    }
    EXPECT_EQ(command.pcPos(), limit);
    EXPECT_GE(bg->getLayerPosX(1), -(limit - 960)) << "the street never leaves its end";
    // Together with the line above this allows a street that stops less than one step early. For a
    // width of 3584 the layer must lie at -2624 or above, but below -2624 plus kStep.
    EXPECT_LT(bg->getLayerPosX(1), -(limit - 960) + VillageCommand::kStep);
    EXPECT_EQ(mapSelects, 1) << "the step onto the right end opens the stage select";
    frames(3);  // held at the right end
    EXPECT_EQ(mapSelects, 1) << "once, not every frame the arrow is held";
}

// The run pose still plays at the end although neither the hero nor the position moves, and
// letting go turns it into the standing pose of the same direction.
TEST_F(VillageCommandTest, HoldingLeftAtTheLeftEndOnlyRuns) {
    build(0);
    command.run();
    hold("left", 3);
    EXPECT_EQ(command.pcPos(), 0);
    EXPECT_EQ(hero.x, 0);
    EXPECT_EQ(hero.state(), "runLeft");
    command.onMove(plat::TouchPhase::Ended, "left");
    EXPECT_FALSE(command.isMoving());
    EXPECT_EQ(hero.state(), "standLeft");
    hold("right", 1);
    EXPECT_EQ(hero.x, 10);
    // A cancelled touch has to end the walk as a lifted finger does, or the hero would run on with
    // no arrow held.
    command.onMove(plat::TouchPhase::Cancelled, "right");
    EXPECT_EQ(hero.state(), "standRight");
}

TEST_F(VillageCommandTest, ZonesFireOnceACrossingOneFrameAfterTheStep) {
    build(470);  // the postman's zone is 180..450
    command.run();
    frames();
    EXPECT_TRUE(menu.calls.empty());
    hold("left", 2);  // 470 -> 450: the step that enters
    EXPECT_EQ(command.pcPos(), 450);
    EXPECT_TRUE(menu.calls.empty()) << "tested with the position before the step";
    // This frame tests 450, which is inside, and then steps to 440. The next 26 frames therefore
    // end at 440 - 260 = 180.
    frames();
    ASSERT_EQ(menu.calls, std::vector<std::string>{"talkOn post npc_postman"});
    frames(26);  // down to 180, the zone's last point, still inside
    EXPECT_EQ(command.pcPos(), 180);
    // Tests 180, still inside, and steps to 170; the frame after it tests 170 and leaves the zone.
    frames();
    EXPECT_EQ(menu.calls.size(), 1u) << "p0 = 180 is inside";
    frames();
    EXPECT_EQ(menu.calls.back(), "talkOff");
    command.onMove(plat::TouchPhase::Ended, "left");
    // The hero now stands outside, and a zone reports only a change between inside and outside.
    frames(10);
    EXPECT_EQ(menu.calls.size(), 2u) << "standing fires nothing more";
}

TEST_F(VillageCommandTest, TheShopDoorSwitchesTheSignAndTheMerchantDoorDoesNot) {
    build(480);
    const BgObject* sign = bg->getObjectByTag("rzsign_01");
    ASSERT_TRUE(sign);
    // A cast to a reference throws when the sign is not an Image, so the test cannot go on with a
    // wrong object.
    auto& picture = dynamic_cast<plat::Image&>(*sign->obj);
    const int offFrame = picture.frame();
    // zone() returns a pointer to const, while runEvent() takes a zone it may change. Calling it
    // directly spares the walk to the door.
    VillageZone& shop = const_cast<VillageZone&>(*zone("door", "rzsign_01"));
    command.runEvent(shop, "on");
    EXPECT_NE(picture.frame(), offFrame);
    command.runEvent(shop, "off");
    EXPECT_EQ(picture.frame(), offFrame);
    // This door's tag is empty, so there is no sign to switch and only the menu is told.
    VillageZone& merchant = const_cast<VillageZone&>(*zone("door", ""));
    command.runEvent(merchant, "on");
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"doorOn scene.equipshopscene.equipshopscene", "doorOff",
                                                    "doorOn scene.rovazoscene.rovazoscene"}));
}

TEST_F(VillageCommandTest, TownspeopleAreFilteredByLevelAndHeroAndGiveTheirZones) {
    // Each row tries one reason to be taken or left out. The table has to be in place before
    // build(). Rows with playerChar 20000 and 20001 are both accepted for this player, and the one
    // with 20002 is not.
    setTable(
        "villagenpcinfo",
        Json::array(
            {npcRow("npc_boy01", 1400, {{"talk1", "안녕"}, {"talk1_eng", "Hi"}, {"talk3_eng", "Bye"}}),
             npcRow("npc_girl01", 1500, {{"azitLevelMin", 5}, {"say", "와"}, {"say_eng", "Wow"}}),
             npcRow("npc_dodo", 2540, {{"playerChar", 20002}, {"say", "x"}}),
             npcRow(
                 "npc_quest", 2740,
                 {{"playerChar", 20001}, {"say", "어서"}, {"say_eng", "Come"}, {"talk1", "퀘스트"}, {"talk1_eng", ""}}),
             npcRow("npc_nobody", 900, {{"say", "x"}}), npcRow("npc_postchild", 500)}));
    build(480, 3);
    std::vector<std::string> names;
    for (const auto& z : command.events()) names.push_back(z.name + " " + z.tag);
    // The postman and the two doors come first, then the zones from the table in row order.
    EXPECT_EQ(names, (std::vector<std::string>{"post npc_postman", "door rzsign_01", "door ", "talk npc_boy01",
                                               "say npc_quest"}))
        << "level 3 leaves the girl out, the archer's row is another hero's, the quest giver's talk has no "
           "English line, an unknown tag and a row with no lines give nothing";
    const VillageZone& boy = *zone("talk", "npc_boy01");
    // The zone reaches 120 to each side of npcX: 1400 - 120 and 1400 + 120.
    EXPECT_EQ(boy.fromX, 1280);
    EXPECT_EQ(boy.toX, 1520);
    EXPECT_EQ(boy.npcName, "Kid");
    // The empty talk2 is skipped, so the list closes up instead of holding a blank line.
    EXPECT_EQ(boy.talk, (std::vector<std::string>{"Hi", "Bye"}));
    EXPECT_EQ(zone("say", "npc_quest")->say, "Come");
    EXPECT_TRUE(bg->getObjectByTag("npc_boy01")->obj->isVisible());
    EXPECT_EQ(bg->getObjectByTag("npc_boy01")->obj->x(), 1400);
    EXPECT_FALSE(bg->getObjectByTag("npc_girl01")->obj->isVisible());
    EXPECT_TRUE(bg->getObjectByTag("npc_postchild")->obj->isVisible()) << "taken, though it has no lines";
    EXPECT_TRUE(bg->getObjectByTag("npc_postman")->obj->isVisible());
}

TEST_F(VillageCommandTest, TheSayBalloonFollowsTheTownspersonEntered) {
    setTable("villagenpcinfo", Json::array({npcRow("npc_boy01", 1400, {{"say_eng", "Hello"}, {"say", "안녕"}})}));
    build(480);
    VillageZone& say = const_cast<VillageZone&>(*zone("say", "npc_boy01"));
    command.runEvent(say, "on");
    EXPECT_TRUE(shown(*command.balloon().display_obj()));
    EXPECT_EQ(command.balloon().text().text(), "Hello");
    EXPECT_EQ(command.balloon().tail(), "right");
    // As a child of layer 1 the balloon scrolls with the street, so its x is the townsperson's
    // npcX and not a screen position. Its y lies 140 above npcY.
    EXPECT_EQ(command.balloon().display_obj()->parent(), bg->getLayer(1).get());
    EXPECT_EQ(command.balloon().display_obj()->x(), 1400);
    EXPECT_EQ(command.balloon().display_obj()->y(), 340 - 140);
    command.runEvent(say, "off");
    EXPECT_FALSE(command.balloon().display_obj()->isVisible());
}

TEST_F(VillageCommandTest, TheMailBalloonCountsTheMails) {
    build(480);
    EXPECT_FALSE(command.mailBalloon().display_obj()->isVisible());
    // The number in the text is the number of rows in the answer; an empty array hides the balloon
    // again.
    command.refreshMail(Json::array({{{"objectId", "a"}}, {{"objectId", "b"}}}));
    EXPECT_TRUE(command.mailBalloon().display_obj()->isVisible());
    EXPECT_EQ(command.mailBalloon().text().text(), "You've got 2 mails! ");
    EXPECT_EQ(command.mailBalloon().display_obj()->parent(), bg->getLayer(1).get());
    EXPECT_EQ(command.mailBalloon().display_obj()->x(), 380);
    EXPECT_EQ(command.mailBalloon().display_obj()->y(), 150);
    command.refreshMail(Json::array());
    EXPECT_FALSE(command.mailBalloon().display_obj()->isVisible());
}

// The mark needs both conditions: level 1 is below the required 2, level 2 blinks, and level 2
// with a recorded visit does not.
TEST_F(VillageCommandTest, TheSignBlinksWhileTheShopIsOpenAndUnvisited) {
    setTable("unlockcontents", Json::array({{{"content", "equipShop"}, {"azitLevel", 2}}}));
    struct Case {
        double level;
        bool visited;
        bool blinks;
    };
    for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.level);
        loadPlayer(c.level);
        net->setBox("haveBeen", c.visited ? Json{{"equipShop", true}} : Json::object());
        // Built for the first case only, so the later ones show that run() looks at the level and
        // the visit again.
        if (!bg) build(480, c.level);
        command.run();
        const auto& exc = bg->getObjectByTag("rzsign_01")->exc;
        EXPECT_EQ(exc->isVisible(), c.blinks);
        if (c.blinks) {
            // Down to 0 and back up within the second, never snapping.
            const double expected[] = {0.5, 0, 0.5, 1, 0.5};
            for (double alpha : expected) {
                // The fade takes 30 frames each way from 1, so the samples at 15, 30, 45, 60 and
                // 75 frames give the values above. One frame changes alpha by about 0.033, and the
                // tolerance covers two of them.
                frames(15);
                EXPECT_NEAR(exc->alpha(), alpha, 0.07);
            }
        }
        command.stop();
    }
}

}  // namespace
}  // namespace ov::test
