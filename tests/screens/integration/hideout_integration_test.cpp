// The hideout against the local backend (devserver/): a player standing at
// 300 diamonds unlocks the Berserker and chooses it, and the room and the
// village then show it; at 299 only the shortage shows and nothing is sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/scenery/positionupdater.h"
#include "core/globals.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics_world.h"
#include "platform/services/desktop_services.h"
#include "platform/settings/settings.h"
#include "platform/storage/json_file.h"
#include "screens/hideout/azitinfo.h"
#include "screens/hideout/azitscene.h"
#include "screens/shop/store.h"
#include "screens/village/villagehero.h"
#include "screens/village/villagescene.h"
#include "tests/screens/hero_screens_fixture.h"
#include "tests/screens/integration/screens_integration_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// An empty scene registered under the equipment scene's name, so the name can be resolved without
// bringing in the real screen.
class Room : public plat::Scene {};

// Adds to the backend fixture what the hideout and the village need: skeletons, physics, audio and
// a store client. The scene factories capture this object and note what they build, in hideout_
// and villageHeroes_, which is how the tests look inside scenes that the runtime owns.
class HideoutIntegrationTest : public ScreensIntegrationTest {
protected:
    HideoutIntegrationTest() {
        const char* source = std::getenv("OV_SOURCE_DIR");
        // Without the variable, paths are taken from the working directory. setCash needs this
        // root to find the backend's configuration.
        root_ = source ? source : ".";
        paintSkeletons(rt, toolLog_);
        rt.setPhysics(&world_);
        rt.setAudio(audio_.get());
        newPlayer("hideout");
        store_ = std::make_unique<StoreClient>(rt, *net, &phone_.store, StorePlatform::Android, "_ov");
        rt.scenes().registerScene("scene.equipscene.equipscene", [] { return std::make_unique<Room>(); });
        rt.scenes().registerScene(AzitScene::kName, [this] {
            auto scene = std::make_unique<AzitScene>(*context, *net, ShopWindows{});
            hideout_ = scene.get();
            return scene;
        });
        // Notes the current character at the moment the village asks for its hero, so a test can
        // tell whether the choice had already reached the gateway by then.
        rt.scenes().registerScene(VillageScene::kName, [this] {
            return std::make_unique<VillageScene>(*context, *net, *store_, [this](layerSetter& layers) {
                villageHeroes_.push_back(net->getCurrentCharacter());
                return VillageHero::create(*context, *net, net->getCurrentCharacter(), layers);
            });
        });
    }
    // The scenes must go while the gateway, store, physics world and audio they were built with
    // still exist. Entering an empty scene turns the last real one into a hidden one, which
    // removeHidden can then destroy. Physics and audio are unhooked last because both belong to
    // this class and end before the runtime in the base class does.
    ~HideoutIntegrationTest() override {
        rt.scenes().registerScene("test.empty", [] { return std::make_unique<plat::Scene>(); });
        rt.scenes().gotoScene("test.empty");
        rt.scenes().removeHidden();
        context->positionUpdater().removeAll();
        rt.setPhysics(nullptr);
        rt.setAudio(nullptr);
    }

    // Sets the player's diamonds through the development function (master key).
    void setCash(int cash) {
        const Json config = plat::readJsonFile((root_ / "devserver/config/devserver.json").string()).value_or(Json());
        const std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
        ASSERT_TRUE(set && config.contains("masterKey"));
        plat::HttpRequest request;
        request.method = "POST";
        request.url = set->endpoint + "functions/devSetCash";
        request.headers = {{"X-Parse-Application-Id", set->appId},
                           {"X-Parse-Master-Key", config["masterKey"].get<std::string>()},
                           {"Content-Type", "application/json"}};
        request.body = Json{{"userId", *net->getUserId()}, {"cash", cash}}.dump();
        std::optional<plat::HttpEvent> reply;
        // Earlier phases of the request are ignored, so the wait below ends with the complete
        // reply and its final status.
        http.request(rt.app().lifetime(), request, [&reply](const plat::HttpEvent& e) {
            if (e.phase == plat::HttpPhase::Ended) reply = e;
        });
        runUntil([&] { return reply.has_value(); });
        ASSERT_EQ(reply->status, 200) << reply->response;
        // The backend changed the purse without the client knowing. Loading the user again brings
        // the gateway's copy into line, and the window compares the price with that copy.
        await([this](Continuation done) { net->cloud().getUser(owner, done); });
        ASSERT_EQ(net->getCash(), cash);
    }
    void enterHideout() {
        rt.scenes().gotoScene(AzitScene::kName);
        rt.app().advanceFrames(2);
        ASSERT_NE(hideout_, nullptr);
    }
    // Touches the middle of the object's bounds through the real input path. An object from 100 to
    // 200 across is touched at 150. Press and release share one point, and the frame afterwards
    // lets the effects run.
    void tap(const plat::DisplayObject& object) {
        const plat::Bounds b = object.contentBounds();
        rt.input().touch(plat::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt.input().touch(plat::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt.app().advanceFrames(1);
    }
    // Needs enterHideout first, since hideout_ is null before that, and a hero whose slot offers a
    // select button, which the current hero's does not.
    AzitInfo& openInfo(int code) {
        tap(*hideout_->room().slotOf(code).select);
        return *hideout_->room().info();
    }
    // An object counts as shown when it and all its parents are visible, so a button inside a
    // hidden group is not shown even if its own flag is set.
    static bool shown(const plat::DisplayObject& object) {
        for (const plat::DisplayObject* o = &object; o; o = o->parent())
            if (!o->isVisible()) return false;
        return true;
    }
    // The busy sign stands in for a count of requests, as this fixture talks to the real HTTP
    // client and keeps no list of them.
    int busyShown() const { return static_cast<int>(std::count(ui.shown.begin(), ui.shown.end(), "showBusy")); }

    std::filesystem::path root_;
    std::ostringstream toolLog_;
    plat::PhysicsWorld world_{rt.app()};
    std::unique_ptr<plat::Audio> audio_ = plat::Audio::open(true);
    // Declared before store_, which holds a pointer to its store. Members are destroyed in reverse
    // order, so the client goes first.
    plat::DesktopServices phone_{rt};
    std::unique_ptr<StoreClient> store_;
    AzitScene* hideout_ = nullptr;
    std::vector<int> villageHeroes_;
};

TEST_F(HideoutIntegrationTest, ThreeHundredDiamondsUnlockTheBerserkerWhoIsThenChosen) {
    setCash(300);
    enterHideout();
    AzitInfo& info = openInfo(20003);
    ASSERT_TRUE(shown(*info.lockedGroup()));
    tap(*info.unlockButton());
    ui.pressYes();
    settle();
    // An alert would mean that the backend or the gateway refused the unlock. Stopping here gives
    // its text instead of a row of later failures.
    ASSERT_FALSE(alerted()) << ui.shown.back();
    EXPECT_EQ(net->getCash(), 0) << "the price shown is the price paid";
    EXPECT_FALSE(net->progress().getIfCharLocked(20003));
    EXPECT_TRUE(shown(*info.ownedGroup()));
    // The unlock leaves 20001 as the current hero. 20003 takes the selected pose only after OK
    // below.
    EXPECT_EQ(hideout_->room().slotOf(20003).pc->figure().figureAction(), "azit_unselect");
    EXPECT_EQ(ui.shown.back(), "styledpopup:Berserker awake.|9th hope to join the Berserker|77,95,255");

    tap(*info.okButton());
    settle();
    EXPECT_EQ(net->getCurrentCharacter(), 20003);
    EXPECT_EQ(hideout_->room().slotOf(20003).pc->figure().figureAction(), "azit_select");
    EXPECT_EQ(hideout_->room().slotOf(20001).pc->figure().figureAction(), "azit_unselect");
    // The handler is copied before it runs, so it stays valid even if its action takes the
    // original off the stack.
    BackHandler(globals().backKeys.top()).action()();
    settle();
    EXPECT_EQ(rt.scenes().currentName(), VillageScene::kName);
    // Exactly one entry: the village was built once, after the choice, and not earlier with 20001.
    EXPECT_EQ(villageHeroes_, std::vector<int>{20003}) << "the village is built for the new hero";
}

TEST_F(HideoutIntegrationTest, TwoHundredNinetyNineDiamondsOnlyShowTheShortage) {
    setCash(299);
    enterHideout();
    AzitInfo& info = openInfo(20004);
    tap(*info.unlockButton());
    // Taken after the question has opened and just before Yes, so any difference later on comes
    // from the answer.
    const int busy = busyShown();
    ui.pressYes();
    settle();
    EXPECT_EQ(ui.shown.back(), "lack:dia");
    EXPECT_EQ(busyShown(), busy) << "nothing was sent";
    EXPECT_TRUE(net->progress().getIfCharLocked(20004));
    EXPECT_EQ(net->getCash(), 299);
}

}  // namespace
}  // namespace ov::test
