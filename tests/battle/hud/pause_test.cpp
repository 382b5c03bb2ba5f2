// The pause object in a running battle: its states, the give-up and skip
// questions, the quit's way out, and the staff roll's quit without a question.

#include <gtest/gtest.h>

#include "core/ui/loadingscene.h"
#include "tests/battle/hud/hud_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

// Follows the pause object from the overlay to the way out of the battle. A tap or the back key
// opens the overlay, giveUp asks through the global popup or leaves at once, and quit cancels the
// run, asks for the player reload and changes scene when the reply arrives. The fake gateway holds
// that reply until answerUser, so the tests can look at the state in between. The way out depends
// on the previous scene, which is why enterBattle visits the scenes in the game's order.
TEST(PauseQuitTarget, TheBattleLeadsToTheVillageAndNothingToTheTitle) {
    // The loading and result scenes are no places to return to, so both lead to the village.
    // Another previous scene is returned to as it is, and an empty name gives the title.
    const std::pair<std::string, std::string> cases[] = {
        {"", Pause::kTitleScene},
        {LoadingScene::kName, Pause::kVillageScene},
        {Pause::kResultScene, Pause::kVillageScene},
        {"scene.mapselectscene.mapselectscene", "scene.mapselectscene.mapselectscene"},
    };
    for (const auto& [previous, target] : cases) EXPECT_EQ(Pause::quitTarget(previous), target) << previous;
}

class PauseTest : public HudTest {
protected:
    PauseTest() {
        // Markers stand in for these two scenes: the pause object needs their names in the scene
        // history, while the battle itself is started by the fixture.
        for (const char* name : {LoadingScene::kName, Pause::kBattleScene}) {
            runtime.scenes().registerScene(name, [this, name] { return std::make_unique<NoteScene>(scenes, name); });
        }
    }
    // The battle entered through the loading scene, as the game enters it.
    void enterBattle(int stageId = 1001) {
        runtime.scenes().gotoScene(LoadingScene::kName);
        runtime.scenes().gotoScene(Pause::kBattleScene);
        // Drops the notes of the two entries above, so that later checks see just the scenes
        // entered by the test.
        scenes.clear();
        startWithHud(stageId);
    }
    bool paused() { return manager->parts().timeline().ifDistancePaused() && bar().isPaused(); }
    // Not the plain opposite of paused(): if the list and the bar disagree, both helpers are false
    // and either check fails.
    bool running() { return !manager->parts().timeline().ifDistancePaused() && !bar().isPaused(); }
    void answer(bool yes) {
        // A failed assertion here leaves this helper but not the calling test.
        ASSERT_TRUE(globals().popup->isShown());
        yes ? globals().popup->onYes() : globals().popup->onNo();
        frames();
    }
};

TEST_F(PauseTest, StateTable) {
    enterBattle();
    Pause& p = pauseObject();
    EXPECT_FALSE(p.overlayShown());
    EXPECT_TRUE(isFrame(p.pauseButton(), "pause_out"));

    p.tapToggle();
    EXPECT_TRUE(p.overlayShown());
    EXPECT_TRUE(paused());
    EXPECT_TRUE(isFrame(p.pauseButton(), "pause_press"));
    p.continuePlay();
    EXPECT_FALSE(p.overlayShown());
    EXPECT_TRUE(running());
    EXPECT_TRUE(isFrame(p.pauseButton(), "pause_out"));

    // The back key opens the overlay without changing the toggle's picture.
    manager->onBackKey();
    EXPECT_TRUE(p.overlayShown());
    EXPECT_TRUE(paused());
    EXPECT_TRUE(isFrame(p.pauseButton(), "pause_out"));
    p.continuePlay();
    EXPECT_TRUE(running());
    EXPECT_TRUE(isFrame(p.pauseButton(), "pause_out"));
    // Resuming must also leave the toggle off when the back key, and not a tap, opened the
    // overlay.
    EXPECT_FALSE(p.toggleOn());

    manager->hidePauseButton();
    EXPECT_FALSE(p.isShown());
    manager->showPauseButton();
    EXPECT_TRUE(p.isShown());
}

TEST_F(PauseTest, GiveUpAsksFirstAndNoResumes) {
    enterBattle();
    hudGateway->count = 30;
    manager->onBackKey();
    pauseObject().giveUp();
    EXPECT_EQ(globals().popup->subjectText()->text(), "Give up");
    answer(false);
    EXPECT_TRUE(running());
    EXPECT_FALSE(pauseObject().overlayShown());
    // No gateway call at all means that neither the run was cancelled nor a reload asked for.
    EXPECT_TRUE(hudGateway->calls.empty());
    EXPECT_EQ(hudGateway->count, 30);
}

TEST_F(PauseTest, GiveUpYesEndsTheRunReloadsAndEntersTheVillage) {
    enterBattle();
    hudGateway->count = 30;
    manager->onBackKey();
    pauseObject().giveUp();
    answer(true);
    EXPECT_EQ(hudGateway->calls, (std::vector<std::string>{"cancelConsecutiveBattle", "getUser"}));
    EXPECT_EQ(hudGateway->count, 0);
    EXPECT_TRUE(running()) << "the overlay closes and the list resumes under the busy overlay";
    EXPECT_TRUE(scenes.empty()) << "the player state comes first";
    // A second quit while the reload is pending must add no calls, so the count stays at 2.
    pauseObject().quit();
    EXPECT_EQ(hudGateway->calls.size(), 2u) << "one quit";
    // Runs the held callback; the scene change is then checked after one more frame. The previous
    // scene was the loading scene, hence the village.
    hudGateway->answerUser();
    frames();
    EXPECT_EQ(scenes, (std::vector<std::string>{std::string(Pause::kVillageScene) + " {}"}));
    EXPECT_TRUE(battleGateway.reports.empty()) << "a give-up reports nothing";
}

TEST_F(PauseTest, TheTutorialOffersTheSkipInstead) {
    enterBattle(playsceneManager::kTutorialStage);
    manager->onBackKey();
    pauseObject().giveUp();
    EXPECT_EQ(globals().popup->subjectText()->text(), "Skip");
    answer(false);
    EXPECT_TRUE(running());
    EXPECT_EQ(manager->state(), BattleState::init);

    // Answering No closed the overlay, so it is opened again before the second question.
    manager->onBackKey();
    pauseObject().giveUp();
    answer(true);
    EXPECT_TRUE(running());
    EXPECT_EQ(manager->state(), BattleState::cleared);
    // The skip clears the stage inside the battle and is not a quit, so nothing is cancelled or
    // reloaded.
    EXPECT_TRUE(hudGateway->calls.empty());
}

TEST_F(PauseTest, OutsideTheBattleGiveUpLeavesAtOnce) {
    // Started without enterBattle, so the current scene is not the battle scene and there is no
    // previous one. giveUp then goes straight to the quit without the popup.
    startWithHud();
    ASSERT_NE(runtime.scenes().currentName(), Pause::kBattleScene);
    manager->onBackKey();
    pauseObject().giveUp();
    EXPECT_FALSE(globals().popup->isShown());
    EXPECT_EQ(hudGateway->calls, (std::vector<std::string>{"cancelConsecutiveBattle", "getUser"}));
    hudGateway->answerUser();
    frames();
    EXPECT_EQ(scenes.back(), std::string(playsceneManager::kTitleScene) + " {}") << "no previous scene: the title";
}

}  // namespace
}  // namespace ov::testing
