// The diamond box and rebirth against the local backend (devserver/): a
// one-box purchase fills the bag with the reply's item, takes the diamonds
// once and reveals that item; a free rebirth is refused before 14 days and
// taken after the backend's clock has moved on; a quick one uses an elixir
// bought the simulator's way.

#include <gtest/gtest.h>

#include <cstdlib>

#include "growth/items/itemimage.h"
#include "growth/rebirth/rebirth.h"
#include "growth/shop/equippopup.h"
#include "growth/shop/gachapopup.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/storage/json_file.h"
#include "tests/core/test_fonts.h"
#include "tests/growth/fake_figure.h"
#include "tests/growth/integration/growth_integration_fixture.h"
#include "tests/growth/shop/shop_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

// In seconds, the unit shared by shiftClock and the last rebirth time.
constexpr double kDay = 86400;

// Gives each test its own new player, so purchases and clock shifts in one test do not carry over
// to the next. The base class has already opened the call record by then.
class ShopRebirthIntegrationTest : public GrowthIntegrationTest {
protected:
    explicit ShopRebirthIntegrationTest(const Json& settingsPatch = Json::object())
        : GrowthIntegrationTest(settingsPatch) {
        writeFigureSkeletons(rt);
        writeOverlaySkeletons(rt);
        writeRebirthSkeletons(rt);
        registerTestBitmapFonts({"num_attendance01", "num_chargegold"}, "0123456789x ,");
        // Comes last because it talks to the backend through await, which needs the gateway the
        // base class configured.
        test::newDevicePlayer(*net, "shop", [this](const std::function<void(Continuation)>& start) { await(start); });
    }
    // Moves the player's server clock on (the backend's development function).
    void shiftClock(double seconds) {
        // The key is read from the devserver's own config file. A failed ASSERT in this helper
        // leaves only the helper, not the test that called it.
        const char* source = std::getenv("OV_SOURCE_DIR");
        auto config = plat::readJsonFile(std::string(source ? source : ".") + "/devserver/config/devserver.json");
        ASSERT_TRUE(config && config->contains("masterKey"));
        std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
        ASSERT_TRUE(set);
        plat::HttpRequest request;
        request.method = "POST";
        // The path is appended directly, so the endpoint has to end with a slash.
        request.url = set->endpoint + "functions/devShiftClock";
        request.headers = {{"X-Parse-Application-Id", set->appId},
                           {"X-Parse-Master-Key", (*config)["masterKey"].get<std::string>()},
                           {"Content-Type", "application/json"}};
        // Needs a logged-in player, since the user id is dereferenced unchecked. Seconds are sent
        // as a whole number: 14 days and a minute go out as 1209660.
        request.body = Json{{"userId", *net->getUserId()}, {"seconds", static_cast<long long>(seconds)}}.dump();
        std::optional<long> status;
        http.request(rt.app().lifetime(), request, [&status](const plat::HttpEvent& event) {
            // Other phases are ignored, so status stays empty until the request ends. The callback
            // writes to a local variable, which is why the helper waits before it returns.
            if (event.phase == plat::HttpPhase::Ended) status = event.status;
        });
        runUntil([&] { return status.has_value(); });
        EXPECT_EQ(status.value_or(0), 200);
        // Fetches the player again, so values a test reads after the shift come from a fresh
        // reply.
        await([&](Continuation done) { net->cloud().getUser(owner, done); });
    }
    std::unique_ptr<Rebirth> rebirthWindow() {
        // The factory ignores its argument and gives every figure the same log. The window must go
        // before the fixture does, because its figures refer to figureLog.
        auto window = std::make_unique<Rebirth>(
            *context, *net, [this](int) { return std::make_unique<FakeFigure>(figureLog); }, ElixirStore{});
        window->initialize();
        return window;
    }
    std::vector<std::string> figureLog;
};

TEST_F(ShopRebirthIntegrationTest, AOneBoxPurchaseFillsTheBagOnceAndRevealsTheItem) {
    const double cash = net->getCash().value_or(0);
    const std::size_t before = net->inventory().equipments().size();
    EquipPopup popup(*context, *net);
    popup.initialize();
    popup.showPopup();
    popup.buy(EquipPopup::productOf(1, false));
    // The gacha popup appearing is the sign that the purchase reply has been handled, so the bag
    // and the diamonds are checked only after it.
    runUntil([&] { return popup.gachaPopup().isShown(); });
    EXPECT_EQ(recordedCalls("randomBox_high"), 1);
    ASSERT_EQ(net->inventory().equipments().size(), before + 1);
    const Json box = net->tableRows("json_randomboxinfo");
    // Stays 0 if no row has product 1, and the cash check below then fails as soon as diamonds are
    // taken.
    double price = 0;
    for (const Json& row : box) {
        if (row["productId"] == 1) price = row["price"].get<double>();
    }
    EXPECT_DOUBLE_EQ(net->getCash().value_or(0), cash - price);
    // The extra 20 ms carries the clock just past the reveal.
    rt.app().advanceMs(GachaPopup::kFirstRevealMs + 20);
    ASSERT_NE(popup.gachaPopup().item(), nullptr);
    EXPECT_TRUE(popup.gachaPopup().item()->displayObject().isVisible());
    rt.app().advanceMs(GachaPopup::kRevealMs);
    EXPECT_FALSE(popup.gachaPopup().isShown());
    // Counted again after the popup has closed, to show that the reveal sends no second purchase.
    EXPECT_EQ(recordedCalls("randomBox_high"), 1);
}

TEST_F(ShopRebirthIntegrationTest, AFreeRebirthWaitsForTheBackendsFourteenDays) {
    auto window = rebirthWindow();
    window->show(Json());
    window->rebirth();
    // The refusal is the gateway's alert, so the frames run by hand here.
    auto refused = [&] {
        // rfind with position 0 matches only at the start of the text, making this a prefix test.
        for (const std::string& shown : ui.shown) {
            if (shown.rfind("alert:", 0) == 0) return true;
        }
        return false;
    };
    // The frame limit turns a missing alert into a failure at the ASSERT below instead of an
    // endless wait.
    for (int i = 0; i < 1500 && !refused(); ++i) {
        http.waitForActivity(20);
        rt.app().advanceFrames(1);
    }
    ASSERT_TRUE(refused());
    EXPECT_EQ(recordedCalls("rebirth"), 1);
    // The expected refusal is dropped from the record, and the old window closed, before the
    // second attempt.
    ui.shown.clear();
    window.reset();

    // One minute past the fourteen days, so the attempt does not fall exactly on the limit.
    shiftClock(14 * kDay + 60);
    // Both values are read after the shift, because shiftClock fetches the player again.
    const double levelBefore = net->getChar()["level"].get<double>();
    const double lastBefore = net->progress().getLastRebirthTime();
    window = rebirthWindow();
    window->show(Json());
    EXPECT_EQ(window->beforeLv(), plat::numberToText(levelBefore));
    window->rebirth();
    runUntil([&] { return window->scene2()->isVisible(); });
    EXPECT_EQ(net->getChar()["level"], 1);
    // The real clock moves only moments during the test, so a jump of fourteen days can come only
    // from the backend's shifted time.
    EXPECT_GE(net->progress().getLastRebirthTime(), lastBefore + 14 * kDay) << "the backend's shifted clock";
    rt.app().advanceMs(Rebirth::kStage3AtMs + 20);
    EXPECT_TRUE(window->scene3()->isVisible());
}

// The simulator flag goes through the constructors because the base class merges it before the
// runtime is built.
class QuickRebirthIntegrationTest : public ShopRebirthIntegrationTest {
protected:
    QuickRebirthIntegrationTest() : ShopRebirthIntegrationTest(Json{{"simulator", true}}) {}
};

TEST_F(QuickRebirthIntegrationTest, AnElixirBoughtInTheSimulatorPaysForTheQuickRebirth) {
    // Three days and a minute, 259260 seconds, is well short of the fourteen days a free rebirth
    // needs.
    shiftClock(3 * kDay + 60);
    auto window = rebirthWindow();
    window->show(Json{{"ifFast", true}});
    EXPECT_EQ(window->haveText(), "0");
    window->purchaseBrew();
    // The count is 0 before the purchase, so reading 1 shows that the bought elixir has arrived
    // before it is spent.
    runUntil([&] { return window->haveText() == "1"; });
    EXPECT_EQ(recordedCalls("brewPurchase"), 1);
    window->rebirth();
    runUntil([&] { return window->scene2()->isVisible(); });
    EXPECT_EQ(recordedCalls("rebirth"), 1);
    // The one elixir bought has been used: 1 - 1 = 0.
    EXPECT_DOUBLE_EQ(net->player().getBrewNum(), 0);
}

}  // namespace
}  // namespace ov::testing
