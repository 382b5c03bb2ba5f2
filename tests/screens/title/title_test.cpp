// The title: version text, start routing, gears and fly-in on the virtual
// clock, the options window built once, and the scene's hero and back key.

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/services/soundtrack.h"
#include "platform/app/random.h"
#include "screens/title/titlescene.h"
#include "screens/title/titlestart.h"
#include "tests/screens/hero_screens_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

TEST(TitleVersionText, BuildModeAloneShowsTheVersionName) {
    struct Case {
        bool buildMode;
        std::optional<std::string> target;
        const char* text;
    };
    // In build mode the target is ignored. Otherwise it follows the version with a space on either
    // side, so beta gives "v1.45 beta " with the trailing space; without a target the bare version
    // remains.
    const Case cases[] = {
        {true, "prod", "v1.45"},        {true, "beta", "v1.45"},        {false, "beta", "v1.45 beta "},
        {false, "prod", "v1.45 prod "}, {false, std::nullopt, "v1.45"},  // entered directly, before any status check
    };
    for (const Case& c : cases)
        EXPECT_EQ(Title::versionText(c.buildMode, c.target), c.text) << c.buildMode << " " << c.target.value_or("-");
}

TEST(TitleStartEntry, TheFirstStartCutSceneUntilItHasBeenSeen) {
    const Json rows = Json::parse(R"([{"directingID": 1, "startScript": "opening"},
                                      {"directingID": 2, "startScript": "firstStart"}])");
    const Json loading = {{"nextScene", "scene.villagescene.villagescene"}, {"loadScenes", Json::array()}};
    // The scene name comes from the startScript of the row with directingID 2, not from the first
    // row.
    const Json cutScene = {{"scene", "firstStart"}, {"id", 2}, {"returnScene", "scene.villagescene.villagescene"}};
    struct Case {
        Json seen, rows;
        std::string scene;
        Json params;
    };
    // Only the boolean true skips the cut scene. Without a directing row the cut scene is still
    // entered under id 2, with a null scene name.
    const Case cases[] = {
        {true, rows, "scene.loadingscene", loading},
        {false, rows, "scene.eventscene", cutScene},
        {Json(), rows, "scene.eventscene", cutScene},  // no entry "2"
        {"true", rows, "scene.eventscene", cutScene},  // only a true counts as seen
        {Json(),
         Json::array(),
         "scene.eventscene",
         {{"scene", Json()}, {"id", 2}, {"returnScene", "scene.villagescene.villagescene"}}},
    };
    for (const Case& c : cases) {
        const StartDestination entry = titleStartEntry(c.seen, c.rows);
        EXPECT_EQ(entry.scene, c.scene) << c.seen;
        EXPECT_EQ(entry.params, c.params) << c.seen;
    }
}

class TitleTest : public HeroScreensTest {
protected:
    // The recording scenes take the place of the real ones and write the name and parameters of
    // each entry into entered. The settings go on to the base class, so a derived fixture can
    // change them before the title exists.
    TitleTest(const Json& settings = Json::object()) : HeroScreensTest(settings) {
        for (const char* name : {"scene.eventscene", "scene.loadingscene", "scene.creditscene"})
            registerRecordingScene(name);
        rt.scenes().registerScene(TitleScene::kName, [this] { return std::make_unique<TitleScene>(*context, *net); });
        setTable("directinglist", Json::parse(R"([{"directingID": 2, "startScript": "firstStart"}])"));
    }

    // The marks must be loaded before the scene is entered. The pointer kept here doesn't own the
    // scene, and a failed cast ends this helper but not the test.
    void enterTitle(const Json& seenMarks = Json::object()) {
        loadPlayer(1, {{"ifShowedEvent", seenMarks}});
        rt.scenes().gotoScene(TitleScene::kName);
        scene = dynamic_cast<TitleScene*>(rt.scenes().find(TitleScene::kName));
        ASSERT_NE(scene, nullptr);
    }

    TitleScene* scene = nullptr;
};

TEST_F(TitleTest, StartEntersOneSceneHoweverOftenItIsPressed) {
    enterTitle({{"2", true}});
    Title& title = scene->title();
    // The first press wins: the second start, the credits and the options that follow must all be
    // ignored, so only one entry is recorded and no options window is built.
    tap(title.button(0));
    title.pressStart();
    title.pressCredit();
    title.pressOptions();
    EXPECT_EQ(entered, (std::vector<std::string>{
                           R"(scene.loadingscene {"loadScenes":[],"nextScene":"scene.villagescene.villagescene"})"}));
    EXPECT_FALSE(title.optionsInited());
}

TEST_F(TitleTest, AnUnseenFirstStartPlaysItsCutSceneAndTheStaffRollIsOneTapToo) {
    enterTitle();
    scene->title().pressStart();
    EXPECT_EQ(
        entered,
        (std::vector<std::string>{
            R"(scene.eventscene {"id":2,"returnScene":"scene.villagescene.villagescene","scene":"firstStart"})"}));
    // Coming back to the title makes its buttons work again. The record is emptied so that only
    // the second visit counts.
    rt.scenes().gotoScene(TitleScene::kName);
    entered.clear();
    scene->title().pressCredit();
    scene->title().pressCredit();
    scene->title().pressStart();
    EXPECT_EQ(entered, (std::vector<std::string>{"scene.creditscene {}"}));
}

TEST_F(TitleTest, GearsTurnBothWaysForTheirOwnTimesUntilStopped) {
    auto random = std::make_unique<plat::ScriptedRandom>();
    // These are the times of a whole turn, in milliseconds, for the first two gears. The others
    // draw from an exhausted script and get the low end, 6000.
    random->push(6000);
    random->push(8000);
    rt.setRandom(std::move(random));
    // A title of the test's own, outside any scene, so the test must start, stop and take it down
    // itself.
    Title title(*context, *net);
    title.initialize();
    title.run();
    const auto& clocks = title.clocks();
    ASSERT_EQ(clocks.size(), 10u);
    frames(90);  // 1500 ms
    // 1500 of 6000 ms is a quarter turn, 90 degrees. For the next gear 1500 / 8000 * 360 = 67.5,
    // negative because it turns the other way.
    EXPECT_NEAR(clocks[0]->rotation(), 90, 1e-6);  // a quarter of 6000 ms, clockwise
    EXPECT_NEAR(clocks[1]->rotation(), -67.5, 1e-6);  // 8000 ms, the other way
    EXPECT_NEAR(clocks[2]->rotation(), 90, 1e-6) << "an empty script answers the low end";
    // 390 frames make 6500 ms, 500 ms into the second turn of the first gear. The angle has to
    // start again from zero and not grow past 360.
    frames(300);  // past a whole turn: they go round again
    EXPECT_GT(clocks[0]->rotation(), 0);
    EXPECT_LT(clocks[0]->rotation(), 360);
    title.stop();
    const double at = clocks[1]->rotation();
    frames(30);
    EXPECT_EQ(clocks[1]->rotation(), at);
    title.removeAll();
}

TEST_F(TitleTest, ButtonsFlyInOneAfterAnotherAndRestAtTheirLastPoints) {
    enterTitle();
    const Title& title = scene->title();
    EXPECT_EQ(title.button(1).x(), Title::kButtonStartX);
    EXPECT_EQ(title.button(1).y(), Title::kButtonStartY);
    frames(17);  // 283 ms: the second waits for 300
    EXPECT_EQ(title.button(1).y(), Title::kButtonStartY);
    EXPECT_LT(title.button(0).y(), 640) << "the first is on its way";
    // 20 frames are about 333 ms, so the second button's 300 ms wait is over and it has begun to
    // rise.
    frames(3);
    EXPECT_LT(title.button(1).y(), Title::kButtonStartY);
    frames(120);
    for (std::size_t i = 0; i < 3; ++i) {
        // The resting place is the last point of each button's own curve, so the test follows the
        // table if the curves change.
        const CurvePoint rest = FlyIn::points(Title::kCurves[i]).back();
        EXPECT_NEAR(title.button(i).x(), rest.x, 1e-9) << i;
        EXPECT_NEAR(title.button(i).y(), rest.y, 1e-9) << i;
    }
}

TEST_F(TitleTest, TheOptionsWindowIsBuiltOnceIntoTheTitle) {
    enterTitle();
    Title& title = scene->title();
    // Two seconds let the fly-in finish, so the tap meets a button that no longer moves.
    frames(120);  // at rest
    tap(title.button(1));
    ASSERT_TRUE(title.optionsInited());
    SettingOptions* window = title.optionsWindow();
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(window->display_obj()->parent(), title.display_obj().get());
    // Hiding keeps the window. The next press must open the same object again and not build a
    // second one.
    window->hide();
    title.pressOptions();
    EXPECT_EQ(title.optionsWindow(), window);
    EXPECT_TRUE(window->isOpen());
}

TEST_F(TitleTest, TheHeroRunsInTheBackKeyAsksToQuitAndHideGivesBothBack) {
    // A plain handler that is set but doesn't exit. It lets the end of the test tell the screen's
    // key handed back from an empty stack.
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([] {}));
    enterTitle();
    PlayerCharacter* hero = scene->hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR(hero->figure().getPos().x, TitleScene::kHeroFromX, 1e-9);
    frames(120);
    EXPECT_NEAR(hero->figure().getPos().x, TitleScene::kHeroToX, 1e-6);
    EXPECT_TRUE(globals().backKeys.top().isExit());
    EXPECT_EQ(context->soundtrack().playing(), "Soldiers.mp3");
    EXPECT_TRUE(scene->background().isScrolling());

    rt.scenes().gotoScene("scene.creditscene");
    // Leaving the scene gives up the hero, so the pointer taken above must not be used from here
    // on.
    EXPECT_EQ(scene->hero(), nullptr);
    EXPECT_FALSE(scene->background().isScrolling());
    EXPECT_FALSE(globals().backKeys.top().isExit());
    EXPECT_TRUE(globals().backKeys.top().isSet());
}

class UnattendedTitleTest : public TitleTest {
protected:
    // The setting has to pass through both base constructors, since the title reads it when it is
    // entered.
    UnattendedTitleTest() : TitleTest({{"development", {{"titleStartMs", 500}}}}) {}
};

TEST_F(UnattendedTitleTest, TheDevelopmentSettingPressesStartAfterItsDelay) {
    enterTitle({{"2", true}});
    // 29 frames are about 483 ms, just short of the 500; two more make about 517. Nothing is
    // pressed in between.
    frames(29);
    EXPECT_TRUE(entered.empty());
    frames(2);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].rfind("scene.loadingscene", 0), 0u);
}

}  // namespace
}  // namespace ov::test
