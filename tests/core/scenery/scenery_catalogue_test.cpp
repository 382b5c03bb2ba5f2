// The shipped descriptions, built on the stand-in images.
#include <gtest/gtest.h>

#include "core/scenery/bgdata.h"
#include "platform/display/text.h"
#include "tests/core/scenery/scenery_fixture.h"

namespace ov {
namespace {

// Each test must call load() before it touches bg, which is empty until then. A second load() only
// replaces the handle: the layers belong to the base fixture and are shared, so a test that loads
// several backgrounds has to clear them in between.
struct Catalogue : testing::SceneryTest {
    std::shared_ptr<parallaxScroll> bg;
    void load(const std::string& key) { bg = build(loadBgData(key)); }
    int countTagged(const std::string& prefix) {
        int n = 0;
        // rfind with position 0 can only match at the start of the tag, so this is a prefix test
        // and not a search inside the tag.
        for (const auto& o : bg->objects()) n += o.tag.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Catalogue, AzitHasFiveStriplessLayersWhoseImagesLeaveForGood) {
    load("azit");
    EXPECT_EQ(bg->layerCount(), 5);
    // A strip width tests false for a layer without a strip; with one it is the total width in
    // points, as in the village test.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(bg->stripWidth(i));
    EXPECT_EQ(bg->objects().size(), 12u);
    bg->scroll();
    // 1600 points over 200 frames is 8 points a frame.
    frames(200);  // 1600 points left: everything is past -600
    for (const auto& o : bg->objects()) EXPECT_FALSE(o.obj->isVisible());
}

TEST_F(Catalogue, GraveyardFlockStandsInAStillLayer) {
    load("graveyard");
    EXPECT_EQ(bg->layerCount(), 7);
    EXPECT_EQ(bg->flock()->parent(), bg->getLayer(5).get());
    bg->scroll();
    // Read after scroll(), so the comparison covers only what moves during the ten frames.
    const double x = bg->flock()->x();
    frames(10);
    EXPECT_NEAR(bg->flock()->x(), x, 2);  // only the flight's own slow drift
    // File names are keyed by the layer index as text, then by position, so this is the first
    // image of layer 0.
    EXPECT_EQ(bg->data()["filename"]["0"][0], "deadtree01_01");
}

TEST_F(Catalogue, CastlefrontsFlockLayerIsTheSixthThornbushTwice) {
    load("castlefront");
    const std::vector<std::string> thorns = {"thornbush06_01", "thornbush06_02", "thornbush06_03",
                                             "thornbush06_01", "thornbush06_02", "thornbush06_03"};
    EXPECT_EQ(bg->data()["filename"]["5"].get<std::vector<std::string>>(), thorns);
    EXPECT_EQ(bg->flock()->parent(), bg->getLayer(5).get());
    // Six tiles on the strip, then the flock.
    EXPECT_EQ(bg->getLayer(5)->children().size(), 7u);
}

TEST_F(Catalogue, RunwayRedMoonVanishesAndTheMoonStandsStill) {
    load("runway");
    // The two moons are found by their position in objects(), so the order of the objects matters
    // to this test.
    auto moon = bg->objects()[0].obj, red = bg->objects()[1].obj;
    bg->scroll();
    const double moonX = moon->x();
    frames(1500);  // the red moon drifts 1 point a frame
    EXPECT_DOUBLE_EQ(moon->x(), moonX);
    EXPECT_FALSE(red->isVisible());
}

TEST_F(Catalogue, VillageFiguresSignAndHouses) {
    load("village");
    // Eight tiles of 512 points make 4096, and seven make 3584.
    EXPECT_EQ(bg->stripWidth(0), 8 * 512);
    EXPECT_EQ(bg->stripWidth(1), 7 * 512);
    EXPECT_FALSE(bg->stripWidth(2));
    int npcs = 0;
    // Figures are counted by their npc flag and not by their tag. The postman has an npc_ tag
    // without the flag, so hideNPCs() leaves him on screen while npc_dodo disappears.
    for (const auto& o : bg->objects()) npcs += o.npc ? 1 : 0;
    EXPECT_EQ(npcs, 48);
    EXPECT_EQ(countTagged("npc_model_"), 20);
    EXPECT_EQ(countTagged("npc_sasha_"), 23);
    const BgObject* postman = bg->getObjectByTag("npc_postman");
    ASSERT_TRUE(postman);
    EXPECT_FALSE(postman->npc);
    EXPECT_DOUBLE_EQ(postman->obj->xScale(), -1.4);
    bg->hideNPCs();
    EXPECT_TRUE(postman->obj->isVisible());
    EXPECT_FALSE(bg->getObjectByTag("npc_dodo")->obj->isVisible());
    const BgObject* sign = bg->getObjectByTag("rzsign_01");
    ASSERT_TRUE(sign && sign->exc);
    EXPECT_DOUBLE_EQ(sign->exc->x(), 914 - 105);
    // Houses in layer 2 move by 0.15 of a pan.
    bg->goLeft(100);
    // Panning left by 100 moves this layer by 100 * 0.15 = 15 points in the negative direction.
    EXPECT_DOUBLE_EQ(bg->getLayerPosX(2), -15);
}

TEST_F(Catalogue, VillageEventHasTheSignButNoFigures) {
    load("village_event");
    EXPECT_TRUE(bg->getObjectByTag("rzsign_01"));
    EXPECT_FALSE(bg->getObjectByTag("npc_dodo"));
    EXPECT_FALSE(bg->getObjectByTag("npc_postman"));
    // There is no expectation here: the call only has to get through on a background where the
    // figures looked up above are absent.
    bg->hideNPCs();
}

TEST_F(Catalogue, StaffRollStripAndPlaques) {
    load("credit");
    EXPECT_EQ(bg->getLayer(0)->numChildren(), 0);
    EXPECT_EQ(bg->stripWidth(1), 30 * 512);
    int patrons = 0, texts = 0;
    for (const auto& o : bg->objects()) {
        EXPECT_EQ(o.obj->parent(), bg->getLayer(1).get());
        if (dynamic_cast<plat::Text*>(o.obj.get())) ++texts;
    }
    // Patrons are counted in the description by image name, while texts are counted among the
    // built objects by their type.
    for (const auto& e : bg->data()["object"]["objects"]) patrons += e["filename"] == "obj_staffroll_patron2" ? 1 : 0;
    EXPECT_EQ(patrons, 32);
    EXPECT_EQ(texts, 35);
    bg->scroll();
    frames(1);
    // At 5 points a frame, an absolute position of -5 after one frame also means that the first
    // child started at 0.
    EXPECT_DOUBLE_EQ(bg->getLayer(1)->child(0)->x(), -5);  // factor 0.6: 5 points a frame
}

TEST_F(Catalogue, LoopingDecorationsOfStriplessLayersComeBack) {
    for (const char* key :
         {"evolution", "graveyard", "graveyard_boss", "pinkforest", "special_fire", "special_water", "tutorial"}) {
        SCOPED_TRACE(key);
        // The layers are shared by all rounds of the loop, so they are emptied and set up again
        // before each key is loaded.
        resetLayers();
        load(key);
        bg->scroll();
        frames(600);
        for (const auto& o : bg->objects()) {
            // Objects without the loop flag are left out, since they may leave the screen for good
            // as those of azit do.
            if (o.loop) {
                EXPECT_TRUE(o.obj->isVisible());
            }
        }
        bg->stopScroll();
        bg->removeAll();
    }
}

}  // namespace
}  // namespace ov
