// The battle scene as the loading scene enters it: multitouch on 1 ms after
// the show and off at the hide, so one finger holds attack while another
// presses jump.

#include <gtest/gtest.h>

#include "battle/scene/playscene.h"
#include "core/globals.h"
#include "tests/battle/hud/hud_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

// Runs the real play scene inside the scene manager, where the other HUD tests start a battle
// directly. The constructor registers it beside a marker scene, enter() goes to it with sample
// stage data, and the tests then move the clock and send touches. Going to the marker scene is
// what hides the battle. The destructor leaves the play scene before the fixture below it is torn
// down.
class BattleSceneTest : public HudTest {
protected:
    BattleSceneTest() {
        // The global is set before a battle is entered, so that the attacks come from the finger
        // and not from auto attack.
        globals().autoCombat = false;
        runtime.scenes().registerScene(PlayScene::kName, [this] {
            return std::make_unique<PlayScene>(context, std::make_unique<FakeBattleGateway>(data), hud());
        });
        runtime.scenes().registerScene("scene.elsewhere", [this] { return std::make_unique<NoteScene>(scenes, "x"); });
    }
    ~BattleSceneTest() override {
        if (runtime.scenes().currentName() == PlayScene::kName) runtime.scenes().gotoScene("scene.elsewhere");
        runtime.scenes().removeHidden();
    }

    playsceneManager& enter() {
        const plat::Json stage = sampleStage(1001);
        runtime.scenes().gotoScene(PlayScene::kName, {{"stageID", 1001},
                                                      {"items", stage["itemList"]},
                                                      {"stageInfo", stage["stageInfo"]},
                                                      {"nextScene", PlayScene::kName}});
        auto* scene = dynamic_cast<PlayScene*>(runtime.scenes().current());
        EXPECT_NE(scene, nullptr);
        return *scene->manager();
    }
    // The id keeps two touches apart, and a touch stays down until Ended is sent with the same id.
    // No frame is run here, so the caller sees the state right after the event.
    void finger(plat::TouchPhase phase, const plat::DisplayObject& object, int id) {
        const plat::Bounds b = object.contentBounds();
        runtime.input().touch(phase, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, id);
    }
};

TEST_F(BattleSceneTest, MultitouchIsOnOneMillisecondAfterTheShowAndOffAtTheHide) {
    enter();
    EXPECT_FALSE(runtime.input().multitouch());
    ms(1);
    EXPECT_TRUE(runtime.input().multitouch());
    runtime.scenes().gotoScene("scene.elsewhere");
    EXPECT_FALSE(runtime.input().multitouch());
    // Shown again and hidden within the 1 ms: the show's switch ends with the hide.
    enter();
    runtime.scenes().gotoScene("scene.elsewhere");
    // 100 ms is far past the 1 ms delay, so a switch left over from the show would have fired by
    // now.
    ms(100);
    EXPECT_FALSE(runtime.input().multitouch());
}

TEST_F(BattleSceneTest, OneFingerHoldsAttackWhileAnotherJumps) {
    playsceneManager& battle = enter();
    auto& buttons = dynamic_cast<playsceneinterface&>(*battle.parts().buttons());
    PlayerCharacter& pc = *battle.parts().pc();
    ms(1600);  // the bar shows 1500 ms after the run
    ASSERT_EQ(pc.state(), HeroState::run);
    finger(plat::TouchPhase::Began, buttons.attackButton(), 1);
    EXPECT_EQ(pc.state(), HeroState::attack);
    finger(plat::TouchPhase::Began, buttons.jumpButton(), 2);
    EXPECT_EQ(pc.state(), HeroState::jump) << "the second finger's jump reached the hero";
    // With the jump finger lifted, finger 1 is the one still down, so the jump attack after the
    // delay must come from its hold.
    finger(plat::TouchPhase::Ended, buttons.jumpButton(), 2);
    ms(pc.autoAttackDelay() + 20);
    EXPECT_EQ(pc.state(), HeroState::jumpAttack) << "the first finger still holds attack";
    finger(plat::TouchPhase::Ended, buttons.attackButton(), 1);
}

}  // namespace
}  // namespace ov::testing
