// The battle assembled with the whole HUD: the owned parts and their
// teardown, the pause list, the defeat popup and its three ways out.

#include <gtest/gtest.h>

#include "tests/battle/hud/hud_fixture.h"

namespace ov::testing {
namespace {

// The constructor registers the battle scene up front, since the way-out test enters it by name
// with gotoScene. Its NoteScene takes the shared scenes list, which that test reads back as
// entries made of the scene name and its parameters.
class HudAssemblyTest : public HudTest {
protected:
    HudAssemblyTest() {
        runtime.scenes().registerScene(Pause::kBattleScene,
                                       [this] { return std::make_unique<NoteScene>(scenes, Pause::kBattleScene); });
    }
};

// The names are compared as one ordered list, so a part that is added, dropped or moved fails
// here. The parents are then checked against the layer each part must hang in; the banner hangs
// directly on the manager's own display object.
TEST_F(HudAssemblyTest, EveryPartIsOwnedInOrderAndTornDownLastFirst) {
    build(1001, hud());
    const std::vector<std::string> parts = {
        "layerSetter",     "background",   "statusPanel", "goldCounter",       "hero",
        "buttonBar",       "enemyPanel",   "comboCheck",  "positionUpdater",   "bossWarning",
        "distanceManager", "enemyCounter", "enemyPool",   "collisionListener", "itemDropFactory",
        "gamedata",        "defeatPopup",  "pauseObject"};
    EXPECT_EQ(manager->parts().ownedParts(), parts);
    EXPECT_EQ(panel().display_obj()->parent(), manager->parts().layers().getLayer("ui_top").get());
    EXPECT_EQ(bar().display_obj()->parent(), manager->parts().layers().getLayer("ui_bottom").get());
    EXPECT_EQ(defeat().display_obj()->parent(), manager->parts().layers().getLayer("ui_bottom").get());
    EXPECT_EQ(defeat().redPanel().parent(), manager->parts().layers().getLayer("enemy_back").get());
    EXPECT_EQ(banner().display_obj()->parent(), manager->display_obj().get());
    manager->removeAll();
    // Reverse iterators turn the same list round, so the teardown must be the exact mirror of the
    // build and can't drift from the list above.
    EXPECT_EQ(manager->parts().teardownLog(), std::vector<std::string>(parts.rbegin(), parts.rend()));
    manager.reset();
}

TEST_F(HudAssemblyTest, ThePauseListIsBackgroundHeroUpdaterBarPoolTimelineManager) {
    startWithHud();
    const auto& list = manager->parts().pauseList();
    // This is an ASSERT because the lines below index into the list, and a shorter list would be
    // read out of bounds.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[3], manager->parts().buttons());
    // The cast to the Pausable base gives the pointer that the list holds, so the comparison is
    // made on the same base subobject.
    EXPECT_EQ(list[6], static_cast<Pausable*>(manager.get()));
    pauseObject().onPauseButton(true);
    EXPECT_TRUE(bar().isPaused());
    EXPECT_TRUE(manager->parts().timeline().ifDistancePaused());
}

// The popup's delay is bracketed: at 1950 ms it must still be hidden, and at 2050 ms it must be
// up.
TEST_F(HudAssemblyTest, TheDefeatPopupShowsTwoSecondsAfterTheDeathAndBlinks) {
    startWithHud();
    EXPECT_FALSE(defeat().display_obj()->isVisible());
    manager->gameOver();
    ms(1950);
    EXPECT_FALSE(defeat().display_obj()->isVisible());
    ms(100);
    EXPECT_TRUE(defeat().display_obj()->isVisible());
    EXPECT_TRUE(defeat().redPanel().isVisible());
    EXPECT_TRUE(defeat().backdrop().isVisible());
    ASSERT_EQ(defeat().blinkPeriods().size(), 15u);
    for (int period : defeat().blinkPeriods()) {
        EXPECT_GE(period, 600);
        EXPECT_LE(period, 5000);
    }
    ms(2500);
    EXPECT_GT(defeat().circle().rotation(), 90) << "the light turns";
    defeat().hide();
    EXPECT_FALSE(defeat().display_obj()->isVisible());
    EXPECT_TRUE(defeat().redPanel().isVisible()) << "the red panel lies in its layer and stays";
}

TEST_F(HudAssemblyTest, EachWayOutReloadsEntersItsTargetAndDropsTheBattleKeepingTheRun) {
    // Each case holds a pointer to a member getter of gameOverPopup, so the same steps run through
    // whichever button the case names.
    struct Case {
        const plat::Button& (gameOverPopup::*button)() const;
        std::string entered;
    };
    const Case cases[] = {
        {&gameOverPopup::okButton, std::string(gameOverPopup::kStageSelectScene) + " {}"},
        {&gameOverPopup::equipButton, std::string(gameOverPopup::kEquipScene) + " {}"},
        {&gameOverPopup::skillButton, std::string(gameOverPopup::kVillageScene) + R"( {"params":{"show":"skill"}})"},
    };
    for (const Case& c : cases) {
        // The battle scene is entered anew on each pass because the pass before ended with it
        // removed. The scene list is cleared straight after, so that this entry isn't counted as a
        // way out.
        runtime.scenes().gotoScene(Pause::kBattleScene);
        scenes.clear();
        hudGateway->calls.clear();
        hudGateway->count = 12;
        startWithHud();
        manager->gameOver();
        ms(2100);
        touchObject((defeat().*c.button)());
        // The first touch sends the reload and nothing else. The second must not send another, and
        // no scene is entered until answerUser delivers the reply.
        EXPECT_EQ(hudGateway->calls, std::vector<std::string>{"getUser"});
        touchObject((defeat().*c.button)());
        EXPECT_EQ(hudGateway->calls.size(), 1u) << "one way out";
        EXPECT_TRUE(scenes.empty());
        hudGateway->answerUser();
        EXPECT_EQ(scenes, std::vector<std::string>{c.entered});
        EXPECT_NE(runtime.scenes().find(Pause::kBattleScene), nullptr);
        ms(250);
        EXPECT_EQ(runtime.scenes().find(Pause::kBattleScene), nullptr) << "the battle goes 200 ms later";
        EXPECT_EQ(hudGateway->count, 12) << "a defeat leaves the run standing";
    }
}

}  // namespace
}  // namespace ov::testing
