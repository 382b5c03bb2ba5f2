// The shops against the local backend (devserver/), bought through the
// desktop store stand-in with development answers: a diamond pack, fate,
// one and ten gold uses, the level-up package and its first reward, each
// credited once; a receipt sent again credits nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "platform/services/store.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/buydia.h"
#include "screens/shop/buyfate.h"
#include "screens/shop/buygold.h"
#include "screens/shop/lvuppkgscene.h"
#include "screens/shop/shop_windows.h"
#include "screens/shop/store.h"
#include "tests/screens/integration/screens_integration_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// The desktop stand-in, noting every receipt it hands out.
class NotingStore : public plat::StoreService {
public:
    // Everything is forwarded to the desktop store; only listen() adds something, by standing
    // between that store and the real listener.
    explicit NotingStore(plat::App& app) : inner_(app, true) {}
    bool canMakePurchases() const override { return inner_.canMakePurchases(); }
    void purchase(const std::string& id) override { inner_.purchase(id); }
    void consumePurchase(const std::string& id) override { inner_.consumePurchase(id); }
    void finishTransaction(const plat::StoreTransaction& t) override { inner_.finishTransaction(t); }
    void restore() override { inner_.restore(); }
    std::vector<std::string> receipts;

private:
    // The receipt is noted before the listener runs, so it is on record even while the listener
    // reacts to it. Transactions without a receipt are passed on but not noted.
    void listen(plat::StoreListener listener) override {
        inner_.init(alive_, [this, listener](const plat::StoreTransaction& t) {
            if (!t.receipt.empty()) receipts.push_back(t.receipt);
            listener(t);
        });
    }

    plat::DesktopStore inner_;
    plat::LifeToken alive_;
};

class ShopsIntegrationTest : public ScreensIntegrationTest {
protected:
    // A test that fails early may leave either pointer empty, hence the checks. Both are stopped
    // and removed here, before the members and then the base fixture's runtime and network are
    // destroyed.
    ~ShopsIntegrationTest() override {
        if (bar) {
            bar->stop();
            bar->removeAll();
        }
        if (package) {
            package->stop();
            package->removeAll();
        }
    }

    // Hides the base version and builds on it: the player comes first, then the store client, then
    // the bar whose windows use that client. The gateway is given a plain pointer to the bar,
    // which stays owned by this fixture.
    void newPlayer() {
        ScreensIntegrationTest::newPlayer("shop");
        store = std::make_unique<StoreClient>(rt, *net, &desktop, StorePlatform::Android, "_ov");
        store->initialize();
        bar = std::make_unique<AssetInfoBar>(*context, *net, makeShopWindows(*context, *net, *store));
        bar->initialize();
        bar->run();
        net->setAssetInfo(bar.get());
    }
    double cash() const { return net->getCash().value_or(-1); }
    // Gives the first row whose column equals the value, or an empty object if there is none.
    // Expected amounts are read from the game's own tables this way, so the test holds no prices
    // itself.
    Json row(const std::string& table, const char* column, int value) {
        for (const Json& r : net->tableRows("json_" + table))
            if (r.value(column, Json()) == value) return r;
        return Json::object();
    }

    // Members are destroyed in reverse order: package, bar, store client, desktop store. Each goes
    // before the object it was built on, so keep this order.
    NotingStore desktop{rt.app()};
    std::unique_ptr<StoreClient> store;
    std::unique_ptr<AssetInfoBar> bar;
    std::unique_ptr<LvUpPkgScene> package;
};

// The steps share one player and build on each other's balances, so their order matters.
TEST_F(ShopsIntegrationTest, EveryShopCreditsOnceAndAReceiptCountsOnce) {
    newPlayer();

    // A diamond pack through the store stand-in.
    bar->onBuyDia();
    settle();
    auto& dia = static_cast<BuyDia&>(*bar->windows().dia);
    const Json pack = row("buycashinfo", "productId", 7);
    const double before = cash();
    bool done = false;
    dia.buy(7);
    // No single sign is enough: the purchase passes through the store as well as the backend, and
    // there can be moments with no request open. The bar must run again, the busy display must be
    // gone and no request may be left.
    runUntil([&] { return bar->running() && ui.has("hideBusy") && http.openCount() == 0; });
    settle();
    ASSERT_EQ(desktop.receipts.size(), 2u);  // purchased and consumed carry the same receipt
    EXPECT_EQ(desktop.receipts[0], desktop.receipts[1]);
    // The pack credits its base amount and its bonus together, once, although the store reported
    // the receipt twice.
    EXPECT_EQ(cash(), before + pack["cash"].get<double>() + pack["bonus"].get<double>());
    EXPECT_TRUE(store->kept().empty());
    EXPECT_FALSE(alerted());

    // The same receipt again (a reply lost after the credit) is answered as
    // credited already: no alert, nothing credited twice.
    const double afterPack = cash();
    // Sent straight through the gateway, so the store client has no part in this second attempt.
    net->cloud().cashPurchase(owner, 7, desktop.receipts[0], [&done](const Json&) { done = true; });
    // An alert also ends the wait, so a refusal fails at the next line instead of after the full
    // timeout.
    runUntil([&] { return done || alerted(); });
    EXPECT_TRUE(done);
    EXPECT_FALSE(alerted());
    EXPECT_EQ(cash(), afterPack);
    // Reads the player again from the backend, so the next check covers the balance held there and
    // not just the local one.
    await([&](Continuation next) { net->cloud().getUser(owner, next); });
    EXPECT_EQ(cash(), afterPack);
    // From here on alerted() sees only what the following purchases show.
    ui.shown.clear();

    // Fate.
    bar->onBuyFate();
    auto& fate = static_cast<BuyFate&>(*bar->windows().fate);
    const Json fateRow = row("buyfateinfo", "productId", 1);
    const double stamina = net->getStamina().value_or(0);
    fate.buy(1);
    settle();
    // The bonus column may be missing from the row and then counts as 0.
    EXPECT_EQ(net->getStamina(), stamina + fateRow["fate"].get<double>() + fateRow.value("bonus", 0.0));
    EXPECT_EQ(cash(), afterPack - fateRow["cash"].get<double>());

    // Gold: one use, then ten; the tenth use of the day pays double.
    bar->onBuyGold();
    settle();
    auto& gold = static_cast<BuyGold&>(*bar->windows().gold);
    const double gold0 = net->getGold().value_or(0);
    // Copied before buying, because the rate depends on how many uses have been made and the
    // checks need the one that was paid.
    const BuyGold::Rate first = *gold.getRate();
    gold.buyGold(1, first.dia);
    settle();
    EXPECT_EQ(net->player().getBuyGoldCount(), 1);
    EXPECT_EQ(net->getGold(), gold0 + first.gold);
    double expected = 0, price = 0;
    // One use is already made, so the k-th further use is use k + 1 of the day. At k = 9 that is
    // the tenth, which pays double; k = 10 is the eleventh and pays the normal rate again. The
    // price is not doubled.
    for (int k = 1; k <= 10; ++k) {
        const BuyGold::Rate rate = *gold.getRate(k);
        expected += rate.gold * (k + 1 == 10 ? 2 : 1);
        price += rate.dia;
    }
    const double cashBefore = cash();
    gold.multiUse();
    gold.multiUseOk();
    settle();
    // The list of results is checked after these frames, as it may still be filling when the reply
    // is in.
    rt.app().advanceFrames(150);
    EXPECT_EQ(net->player().getBuyGoldCount(), 11);
    EXPECT_EQ(net->getGold(), gold0 + first.gold + expected);
    EXPECT_EQ(cash(), cashBefore - price);
    // The single use and the ten make 11 entries. Index 9 is the tenth use, the one with the
    // multiplier.
    ASSERT_EQ(gold.items().size(), 11u);
    EXPECT_TRUE(gold.items()[9].multiplier);

    // The level-up package, then its first reward.
    package = std::make_unique<LvUpPkgScene>(*context, *net, *store);
    package->initialize();
    package->show(1);
    package->refresh();
    package->buy();
    // settle() alone could return at a moment when no request is open although the purchase is
    // still under way, so the wait is for the credited package level.
    runUntil([&] { return net->getChar().value("package_lv", 0) == 1; });
    settle();
    package->refresh();
    // Boxes count from 0 and rewards from 1: box 0 belongs to the reward claimed with 1.
    EXPECT_EQ(package->boxes()[0].state, LvUpPkgScene::RewardState::Receivable);
    const double beforeReward = cash();
    package->claim(1);
    settle();
    // The level moves from 1 to 2 with the first claim, and this is what turns the box from
    // receivable to received.
    EXPECT_EQ(net->getChar().value("package_lv", 0), 2);
    EXPECT_EQ(cash(), beforeReward + row("lvuppkginfo", "tier", 1)["cash"].get<double>());
    EXPECT_EQ(package->boxes()[0].state, LvUpPkgScene::RewardState::Received);
    EXPECT_FALSE(alerted());
    EXPECT_EQ(ui.restarts, 0);
    EXPECT_TRUE(store->kept().empty());
}

}  // namespace
}  // namespace ov::test
