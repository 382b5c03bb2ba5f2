/*
 * Tests the rebirth window and its scene: the offer, the timed ceremony, buying elixirs, stopping
 * midway and the back key. Figures log to figureLog, questions and the busy overlay to ui.shown,
 * and requests to http.sent, so most effects are checked through these records. A test calls
 * build, then show, before acting on the window. Time passes only when a test advances it, which
 * lets checks sit just before and just after a deadline.
 */
#include "growth/rebirth/rebirth.h"

#include "core/globals.h"
#include "growth/rebirth/rebirthscene.h"
#include "online/gateway/module_network.h"
#include "online/records/visitmarks.h"
#include "platform/scene/scene_manager.h"
#include "tests/core/test_fonts.h"
#include "tests/growth/fake_figure.h"
#include "tests/growth/growth_fixture.h"
#include "tests/growth/shop/shop_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

class Room : public plat::Scene {};

// Sets the hero to level 37 after the sample player is loaded, so the window's "before" level has
// a known value.
class RebirthTest : public GrowthTest {
protected:
    explicit RebirthTest(const Json& settings = Json::object()) : GrowthTest(settings) {
        writeFigureSkeletons(rt);
        writeRebirthSkeletons(rt);
        registerTestBitmapFonts({"num_attendance01", "num_chargegold"}, "0123456789x ,");
        net->getChar()["level"] = 37;
    }
    // An empty store is the default. On a second call the new window is constructed before the old
    // one is destroyed, so looping tests call removeAll first.
    void build(ElixirStore store = {}) {
        window = std::make_unique<Rebirth>(
            *context, *net, [this](int) { return std::make_unique<FakeFigure>(figureLog); }, std::move(store));
        window->initialize();
    }
    // Counts by substring since http.sent was last cleared, so a longer function name starting
    // with the same text would count too.
    int callsTo(const std::string& function) const {
        int n = 0;
        for (const auto& sent : http.sent) n += sent.request.url.find("/functions/" + function) != std::string::npos;
        return n;
    }
    // Replaces the whole items object in the gateway's data; any other items are dropped.
    void setElixirs(double n) { net->data()["user"]["items"] = Json{{"brew", n}}; }
    bool has(const std::string& entry) const {
        return std::find(figureLog.begin(), figureLog.end(), entry) != figureLog.end();
    }
    // Sends the rebirth and answers it with the whole state.
    void rebirthAnswered() {
        // Expects exactly one rebirth call in http.sent, so a test that repeats this must clear
        // the list. A failed ASSERT leaves only this helper, not the calling test.
        window->rebirth();
        ASSERT_EQ(callsTo("rebirth"), 1);
        Json state = net->data();
        state["char"]["level"] = 1;
        answerResult(state);
    }

    // Declared before window so that it outlives the figures that write to it.
    std::vector<std::string> figureLog;
    std::unique_ptr<Rebirth> window;
};

TEST_F(RebirthTest, TheOfferFollowsTheKind) {
    setElixirs(2);
    build();
    // One window serves both passes, so the second show must hide the speeches again and restart
    // their delay.
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        window->show(fast ? Json{{"ifFast", true}} : Json());
        EXPECT_EQ(window->fastRebirth(), fast);
        EXPECT_EQ(window->brew()->isVisible(), fast);
        EXPECT_DOUBLE_EQ(window->speechs()->y(), fast ? -Rebirth::kQuickLift : 0);
        EXPECT_DOUBLE_EQ(window->speechs()->y() + window->brew()->y(), 0) << "the elixir panel keeps its place";
        // rfind with position 0 tests only the start of the text, so 0 means it begins with this
        // phrase.
        EXPECT_EQ(window->offerText().text().rfind(fast ? "그대는 다른 자들보다" : "영혼을 가진 그대라면", 0), 0u);
        if (fast) {
            EXPECT_EQ(window->haveText(), "2");
        }
        EXPECT_EQ(window->priceLabel().text(), "3,300원");
        EXPECT_TRUE(window->scene1()->isVisible());
        EXPECT_FALSE(window->scene3()->isVisible());
        EXPECT_EQ(window->beforeLv(), "37");
        EXPECT_EQ(window->afterLv(), "1");
        EXPECT_FALSE(window->speechs()->isVisible());
        // The speeches appear between 2950 and 3010 ms after show and are fully opaque by 3510 ms.
        rt.app().advanceMs(2950);
        EXPECT_FALSE(window->speechs()->isVisible());
        rt.app().advanceMs(60);
        EXPECT_TRUE(window->speechs()->isVisible());
        rt.app().advanceMs(500);
        EXPECT_NEAR(window->speechs()->alpha(), 1, 1e-9);
    }
    EXPECT_TRUE(VisitMarks(*net).getIfBeen(Rebirth::kContentKey));
}

TEST_F(RebirthTest, TheCeremonyHoldsTheKeyUntilTheStarryStage) {
    build();
    window->show(Json());
    rt.app().advanceMs(3500);
    rebirthAnswered();
    EXPECT_TRUE(lastBody().value("ifFast", Json()).is_null()) << "a free rebirth sends no options";
    EXPECT_FALSE(window->answers()->isVisible());
    EXPECT_TRUE(globals().holdBackButton);
    EXPECT_TRUE(window->scene2()->isVisible());
    EXPECT_TRUE(window->burst().isPlaying());
    // Times add up from the answer: the flash is visible at 3620 ms, stage 3 is still hidden at
    // 4360, shown at 4420, and the flash is gone by 5020. The back button stays held until stage 3
    // appears.
    rt.app().advanceMs(3620);
    EXPECT_GT(window->whiteBg()->alpha(), 0) << "the flash begins at 3600 ms";
    EXPECT_FALSE(window->scene3()->isVisible());
    rt.app().advanceMs(740);
    EXPECT_FALSE(window->scene3()->isVisible());
    EXPECT_TRUE(globals().holdBackButton);
    rt.app().advanceMs(60);
    EXPECT_TRUE(window->scene3()->isVisible());
    EXPECT_FALSE(window->scene1()->isVisible());
    EXPECT_FALSE(globals().holdBackButton);
    EXPECT_TRUE(has("refreshLook"));
    EXPECT_TRUE(has("standLeft"));
    EXPECT_TRUE(window->eff()->isPlaying());
    rt.app().advanceMs(600);
    EXPECT_NEAR(window->whiteBg()->alpha(), 0, 1e-9);
    const auto& clocks = window->clocks();
    EXPECT_GT(clocks[0]->rotation(), 0);
    EXPECT_LT(clocks[1]->rotation(), 0);
}

TEST_F(RebirthTest, AQuickRebirthWithoutAnElixirAsksAndSendsNothing) {
    setElixirs(0);
    int purchases = 0;
    std::function<void()> finish;
    build([&](std::function<void()> done) {
        ++purchases;
        // Keeps the callback instead of running it, so the purchase stays open and the busy
        // overlay can be seen before finish() ends it.
        finish = std::move(done);
    });
    window->show(Json{{"ifFast", true}});
    window->rebirth();
    EXPECT_EQ(callsTo("rebirth"), 0);
    EXPECT_TRUE(window->answers()->isVisible());
    EXPECT_FALSE(globals().holdBackButton);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_NE(ui.shown.back().find("환생의 비약이 없습니다"), std::string::npos);
    ui.pressYes();
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(ui.shown.back(), "showBusy");
    // Must be set before finish(), because the window is expected to show the new count as soon as
    // the purchase ends.
    setElixirs(1);  // what the store client's reply leaves
    finish();
    EXPECT_EQ(ui.shown.back(), "hideBusy");
    EXPECT_EQ(window->haveText(), "1");
    window->rebirth();
    ASSERT_EQ(callsTo("rebirth"), 1);
    EXPECT_EQ(lastBody()["ifFast"], true);
}

TEST_F(RebirthTest, APurchaseThatCannotHappenReleasesTheBusyOverlay) {
    for (const bool withStore : {true, false}) {
        SCOPED_TRACE(withStore);
        // The exact comparison below should see only this pass's entries.
        ui.shown.clear();
        // This store reports back at once, inside the purchase call itself; the other pass has no
        // store at all. Both must show the overlay and then hide it.
        if (withStore) build([](std::function<void()> done) { done(); });
        else build();
        window->show(Json{{"ifFast", true}});
        window->purchaseBrew();
        EXPECT_EQ(ui.shown, (std::vector<std::string>{"showBusy", "hideBusy"}));
        EXPECT_EQ(callsTo("brewPurchase"), 0) << "no receipt-less purchase off the simulator";
        EXPECT_TRUE(window->brew()->isVisible());
        window->removeAll();
    }
}

TEST_F(RebirthTest, TheBuyButtonAsksFirst) {
    int purchases = 0;
    build([&](std::function<void()> done) {
        ++purchases;
        done();
    });
    window->show(Json{{"ifFast", true}});
    window->askBrew();
    EXPECT_NE(ui.shown.back().find("환생의 비약"), std::string::npos);
    EXPECT_EQ(purchases, 0);
    ui.pressYes();
    EXPECT_EQ(purchases, 1);
}

TEST_F(RebirthTest, StoppingOrTearingDownMidCeremonyLeavesNothingBehind) {
    for (const bool teardown : {false, true}) {
        SCOPED_TRACE(teardown);
        // rebirthAnswered insists on a single rebirth call, so the first pass's request has to go.
        http.sent.clear();
        build();
        window->show(Json());
        rebirthAnswered();
        // Well before the flash at 3600 ms and stage 3 at about 4400 ms, so both are still
        // pending.
        rt.app().advanceMs(2000);
        ASSERT_TRUE(globals().holdBackButton);
        if (teardown) {
            window->removeAll();
            window.reset();
        } else {
            window->stop();
        }
        EXPECT_FALSE(globals().holdBackButton);
        // Brings the total to 7000 ms, past the point where a leftover stage 3 timer would have
        // fired.
        rt.app().advanceMs(5000);
        EXPECT_FALSE(globals().holdBackButton);
        if (!teardown) {
            EXPECT_FALSE(window->scene3()->isVisible()) << "stage 3 was cancelled";
        }
        // Null after the teardown pass, which has already removed everything.
        if (window) window->removeAll();
    }
}

class SimulatorRebirthTest : public RebirthTest {
protected:
    // The patch is merged over the shipped settings before the runtime is built.
    SimulatorRebirthTest() : RebirthTest(Json{{"simulator", true}}) {}
};

TEST_F(SimulatorRebirthTest, TheSimulatorBuysWithoutAReceipt) {
    int purchases = 0;
    build([&](std::function<void()> done) {
        ++purchases;
        done();
    });
    window->show(Json{{"ifFast", true}});
    window->purchaseBrew();
    // On the simulator the store is bypassed and the request goes straight to the backend.
    EXPECT_EQ(purchases, 0);
    ASSERT_EQ(callsTo("brewPurchase"), 1);
    // Passes when the receipt is absent or empty; contains is tested first so that a missing key
    // is never read.
    EXPECT_FALSE(lastBody().contains("receipt") && !lastBody()["receipt"].get<std::string>().empty());
    answerResult({{"items", {{"brew", 1}}}});
    EXPECT_EQ(window->haveText(), "1");
}

class RebirthSceneTest : public RebirthTest {
protected:
    RebirthSceneTest() {
        rt.scenes().registerScene(RebirthScene::kName, [this] {
            // The scene outlives the fixture's members; its figure logs into a log of its own.
            auto scene = std::make_unique<RebirthScene>(*context, *net, ElixirStore{}, [](int) {
                static std::vector<std::string> sceneLog;
                return std::make_unique<FakeFigure>(sceneLog);
            });
            // Not owned: the scene manager holds the scene, so the pointer is good only while that
            // scene lives.
            current = scene.get();
            return scene;
        });
        for (const char* name : {"village", "scene.villagescene.villagescene", EmptyScene::kName}) {
            rt.scenes().registerScene(name, [] { return std::make_unique<Room>(); });
        }
        // A handler beneath the scene's own, recognised by the address of villageOwner. Finding it
        // on top again shows that the scene gave the key back.
        screenKey = globals().backKeys.push(BackHandler([] {}, &villageOwner));
    }
    void enter(const std::string& name) {
        rt.scenes().gotoScene(name);
        rt.app().advanceFrames(2);
    }
    RebirthScene* current = nullptr;
    int villageOwner = 0;
    BackKeyScope screenKey;
};

TEST_F(RebirthSceneTest, TheBackKeyLeavesForThePreviousSceneAndGivesTheKeyBack) {
    enter("village");
    enter(RebirthScene::kName);
    EXPECT_EQ(globals().backKeys.top().owner(), current);
    // Runs a copy, since leaving the scene takes the original off the stack while its action is
    // still running.
    BackHandler(globals().backKeys.top()).action()();
    rt.app().advanceFrames(2);
    EXPECT_EQ(rt.scenes().currentName(), "village");
    EXPECT_EQ(globals().backKeys.top().owner(), &villageOwner);
}

// No scene was entered before, so there is none to return to and the window falls back to the
// village's full name instead of "village".
TEST_F(RebirthSceneTest, WithNoPreviousSceneNoLeadsToTheVillage) {
    enter(RebirthScene::kName);
    current->window().onBack();
    rt.app().advanceFrames(2);
    EXPECT_EQ(rt.scenes().currentName(), "scene.villagescene.villagescene");
}

}  // namespace
}  // namespace ov::testing
