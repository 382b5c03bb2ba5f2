// The diamond, fate and gold windows on their currency bar: prices and
// looks, the purchase paths, one call per tap, and the gold results list.

#include <gtest/gtest.h>

#include "core/globals.h"
#include "screens/shop/buydia.h"
#include "screens/shop/buyfate.h"
#include "screens/shop/buygold.h"
#include "tests/screens/shop/shop_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// The casts are unchecked: they rely on makeShopWindows having put a BuyDia, a BuyFate and a
// BuyGold in these slots.
BuyDia& diaOf(AssetInfoBar& bar) { return static_cast<BuyDia&>(*bar.windows().dia); }
BuyFate& fateOf(AssetInfoBar& bar) { return static_cast<BuyFate&>(*bar.windows().fate); }
BuyGold& goldOf(AssetInfoBar& bar) { return static_cast<BuyGold&>(*bar.windows().gold); }

// ---- Diamonds

struct PriceCase {
    StorePlatform platform;
    int location;
    // Expected price texts of boxes 1, 6 and 0, in that order.
    const char *pack, *big, *monthly;
};

TEST_F(ShopTest, DiamondPricesFollowThePlatformAndTheServerLocation) {
    // Won appear for just one pairing, Android with location 3, where product 2 shows its
    // priceInKRW of 1200 as "1,200 원". The other three rows use priceInUSD, so iOS shows dollars
    // at location 3 too.
    const PriceCase cases[] = {
        {StorePlatform::Android, 3, "1,200 원", "1,190,000 원", "6,600 원"},
        {StorePlatform::Android, 4, "$ 0.99", "$ 99.99", "$ 5.99"},
        {StorePlatform::Ios, 3, "$ 0.99", "$ 99.99", "$ 5.99"},
        {StorePlatform::Ios, 4, "$ 0.99", "$ 99.99", "$ 5.99"},
    };
    loadPlayer();
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.platform)) + " " + std::to_string(c.location));
        net->setServerLocation(c.location);
        // The platform is passed at construction, so each case builds its own client and a window
        // over it.
        StoreClient client(rt, *net, &fake, c.platform, "_ov");
        BuyDia dia(*context, *net, client);
        dia.initialize();
        dia.refresh();
        EXPECT_EQ(dia.boxes()[1].price->text(), c.pack);
        EXPECT_EQ(dia.boxes()[6].price->text(), c.big);
        EXPECT_EQ(dia.boxes()[0].price->text(), c.monthly);
        // Emptied before the window and its client go out of scope at the end of the pass.
        dia.removeAll();
    }
}

struct MonthlyCase {
    double days;
    bool badge, button, price, soldOut;
    const char* description;
};

TEST_F(ShopTest, TheMonthlyPassSellsOutEightDaysBeforeItEnds) {
    // The rows sit on the boundary: with 7 days left the pass is still on sale and shows D-7, with
    // 8 the button and price give way to the sold-out mark. With 0 days there is no badge.
    const MonthlyCase cases[] = {
        {0, false, true, true, false, "Instantly 2500 diamonds!\nDaily 250 dia for 30days"},
        {7, true, true, true, false, "Instantly 2500 diamonds!\nDaily 250 dia for 30days"},
        {8, true, false, false, true, "Available for purchase 1week before"},
    };
    makeBar();
    for (const MonthlyCase& c : cases) {
        SCOPED_TRACE(c.days);
        loadPlayer(1, {{"flatRateDayCount", c.days}});
        BuyDia& dia = diaOf(*bar);
        dia.initialize();
        dia.refresh();
        const BuyDia::Box& monthly = dia.boxes()[0];
        EXPECT_EQ(monthly.monthlyBadge->isVisible(), c.badge);
        if (c.badge) {
            EXPECT_EQ(monthly.monthlyDays->text(), "D-" + plat::toText(c.days));
        }
        EXPECT_EQ(monthly.monthlyButton->isVisible(), c.button);
        // The monthly box uses its own button, so the ordinary one stays hidden even while the
        // pass is on sale.
        EXPECT_FALSE(monthly.buyButton->isVisible());
        EXPECT_EQ(monthly.price->isVisible(), c.price);
        EXPECT_EQ(monthly.soldOut->isVisible(), c.soldOut);
        EXPECT_EQ(monthly.description->text(), c.description);
        EXPECT_EQ(monthly.price->fillColor(), plat::Color::rgb255(200, 93, 10));
    }
}

TEST_F(ShopTest, PacksShowBonusesAndTheDoubleDiamondLookOnlyDuringTheEvent) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        net->setBox("json_eventinfo", Json::array({doubled ? Json{{"cashx2", "TRUE"}, {"limitedTerm", "~ 3/1"}}
                                                           : Json{{"cashx2", "FALSE"}}}));
        makeBar();
        loadPlayer();
        BuyDia& dia = diaOf(*bar);
        dia.initialize();
        dia.refresh();
        // Box 0 is the monthly pass, checked apart below. Boxes count from 0 and products from 1,
        // so box 1 looks for text_dia2, or text_dia2_x2 during the event.
        for (int i = 1; i < BuyDia::kProducts; ++i) {
            const BuyDia::Box& box = dia.boxes()[static_cast<std::size_t>(i)];
            const std::string n = "dia" + std::to_string(i + 1);
            EXPECT_TRUE(showsFrame(dia, *box.amount, doubled ? "text_" + n + "_x2" : "text_" + n)) << n;
            EXPECT_TRUE(showsFrame(dia, *box.priceBg, doubled ? "bg_price_event" : "bg_price")) << n;
            EXPECT_EQ(box.limitedIcon->isVisible(), doubled);
            EXPECT_EQ(box.limitedLabel->isVisible(), doubled);
            if (doubled) {
                EXPECT_EQ(box.limitedText->text(), "~ 3/1");
            }
            EXPECT_FALSE(box.eventIcon->isVisible());
            EXPECT_FALSE(box.recommend->isVisible());
        }
        // Product 6 has a bonus of 1500, which also checks the thousands separator. Product 7 has
        // 900 in the table, yet its box is expected to have no bonus text.
        EXPECT_EQ(dia.boxes()[1].description->text(), "+6 Bonus!");
        EXPECT_EQ(dia.boxes()[5].description->text(), "+1,500 Bonus!");
        EXPECT_EQ(dia.boxes()[6].description->text(), "");
        // The monthly box keeps its own look.
        EXPECT_TRUE(showsFrame(dia, *dia.boxes()[0].amount, "text_monthly"));
        EXPECT_TRUE(showsFrame(dia, *dia.boxes()[0].priceBg, "bg_price"));
        EXPECT_FALSE(dia.boxes()[0].limitedLabel->isVisible());
        // The bar goes first, because the next makeBar replaces the store client its windows were
        // built on.
        bar->stop();
        bar->removeAll();
        bar.reset();
    }
}

TEST_F(ShopTest, ABuyTapStopsTheBarUnderTheOverlayAndASecondTapSendsNothing) {
    loadPlayer();
    makeBar();
    bar->onBuyDia();
    EXPECT_EQ(lastFunction(), "getDataInfo");
    // makeBar cleared the calls of its own start, so this restore comes from opening the diamond
    // window.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"restore"});
    answerResult({{"attributes", Json::object()}});
    fake.calls.clear();
    const int busy = ui.count("showBusy");
    BuyDia& dia = diaOf(*bar);
    // Box 2 is product 3, which the store knows as tier5_ov. The repeated tap and the tap on
    // another product both come while that purchase is open, so one store call is expected for the
    // three.
    tap(*dia.boxes()[2].buyButton);
    tap(*dia.boxes()[2].buyButton);
    tap(*dia.boxes()[3].buyButton);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"purchase tier5_ov"});
    EXPECT_FALSE(bar->running());
    EXPECT_EQ(ui.count("showBusy"), busy + 1);

    // Cancelling ends the purchase: the bar runs again, the overlay goes, and the next tap reaches
    // the store with tier4_ov for box 3.
    fake.report(plat::TransactionState::Cancelled, "tier5_ov");
    EXPECT_TRUE(bar->running());
    EXPECT_EQ(ui.shown.back(), "hideBusy");
    tap(*dia.boxes()[3].buyButton);
    EXPECT_EQ(fake.calls.back(), "purchase tier4_ov");
}

class SimulatorShopTest : public ShopTest {
protected:
    SimulatorShopTest() : ShopTest({{"simulator", true}}) {}
};

TEST_F(SimulatorShopTest, DiamondsAreBoughtWithoutAStore) {
    loadPlayer();
    makeBar();
    BuyDia& dia = diaOf(*bar);
    // The bar is handed to the window, and the checks below follow it from stopped at the purchase
    // to running after the reply.
    dia.initialize(static_cast<AssetInfo*>(bar.get()));
    dia.refresh();
    dia.buy(2);
    // The purchase skips the store and goes straight to cashPurchase, with the word simulator as
    // its receipt.
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(lastFunction(), "cashPurchase");
    EXPECT_EQ(lastBody()["receipt"], "simulator");
    EXPECT_FALSE(bar->running());
    answerResult({{"cash", 566}, {"flatRateDayCount", 0}});
    EXPECT_TRUE(bar->running());
    EXPECT_TRUE(
        ui.has("popup:Thank you very much\nfor your purchase.|You just helped making\nOstravine a better realm!"));
    EXPECT_EQ(net->getCash(), 566);
}

// ---- Fate

TEST_F(ShopTest, FateIsBoughtWithExactlyThePriceAndThenTheBarRefreshes) {
    // 50 diamonds are exactly the price of product 2 and 40 short of product 3.
    loadPlayer(1, {{"cash", 50}});
    makeBar();
    bar->onBuyFate();
    BuyFate& fate = fateOf(*bar);
    EXPECT_EQ(fate.boxes()[0].description->text(), "");
    EXPECT_EQ(fate.boxes()[3].description->text(), "+ 1500 Fates Bonus");
    EXPECT_EQ(fate.boxes()[1].price->text(), "50 DIA");
    EXPECT_TRUE(showsFrame(fate, *fate.boxes()[2].picture, "img_fate3"));

    tap(*fate.boxes()[2].button);  // 90: short
    EXPECT_TRUE(ui.has("lack:dia"));
    EXPECT_EQ(requests(), 0u);
    // The second tap comes before the reply and must not send a second purchase.
    tap(*fate.boxes()[1].button);
    tap(*fate.boxes()[1].button);
    ASSERT_EQ(requests(), 1u);
    EXPECT_EQ(lastFunction(), "staminaPurchase");
    EXPECT_EQ(lastBody()["productId"], 2);
    answerResult({{"cash", 0}, {"stamina", 36}});
    frames();
    EXPECT_TRUE(ui.has("popup:New Fates arrived!|Best of luck for your newfound chances."));
    EXPECT_EQ(bar->pieces().fateNum->text(), "36/31");
    EXPECT_EQ(bar->pieces().diaNum->text(), "0");
    EXPECT_TRUE(fate.display_obj()->isVisible());
}

TEST_F(ShopTest, TheFateWindowShownBeforeAnyBuildBuildsItself) {
    loadPlayer(1);
    BuyFate fate(*context, *net);
    // show comes before initialize here, so it has to build the window itself before there is
    // anything to display.
    fate.show();
    ASSERT_TRUE(fate.uiinitialized());
    EXPECT_TRUE(fate.display_obj()->isVisible());
    fate.refresh();
    EXPECT_EQ(fate.boxes()[1].price->text(), "50 DIA");
    fate.onBack();
    EXPECT_FALSE(fate.display_obj()->isVisible());
    fate.removeAll();
}

// ---- Gold

struct RateCase {
    double azitLevel, count;
    double gold, dia;
};

TEST_F(ShopTest, GetRateFollowsTheHideoutLevelAndTheUseRow) {
    // The use row is the count plus one. Count 1 at level 10 reads row 2: the base is 12000, its 4
    // % step is 480, and an increase of 50 adds half of that, 240, for 12240. Count 10 reads row
    // 11, where the price rises from 5 to 10 diamonds.
    const RateCase cases[] = {
        {1, 0, 10200, 5},  // increase 0: the base
        {10, 1, 12240, 5},  // increase 50: half of the 4 % step on top
        {10, 10, 12000, 10},
    };
    makeBar();
    for (const RateCase& c : cases) {
        loadPlayer(c.azitLevel, {{"buygold_count", c.count}});
        auto rate = goldOf(*bar).getRate();
        ASSERT_TRUE(rate);
        EXPECT_EQ(rate->gold, c.gold);
        EXPECT_EQ(rate->dia, c.dia);
    }
    // Asked for count 200, it would need row 201 of 200 and returns nothing.
    EXPECT_FALSE(goldOf(*bar).getRate(200));
}

TEST_F(ShopTest, TheLastUseOfTheDayAndNoneLeft) {
    makeBar();
    BuyGold& gold = goldOf(*bar);
    gold.initialize();
    // 199 of the 200 uses are gone, so a single use is still offered but the tenfold one is
    // refused without opening its popup.
    loadPlayer(1, {{"buygold_count", 199}});
    gold.refresh();
    const auto& p = gold.pieces();
    EXPECT_EQ(p.canBuyGoldText->text(), "1");
    EXPECT_EQ(p.maxCanBuyGoldText->text(), "/200)");
    EXPECT_TRUE(p.useButton->isVisible());
    EXPECT_FALSE(p.used->isVisible());
    gold.onMultiUse();
    EXPECT_TRUE(ui.has("lack:buyCount"));
    EXPECT_FALSE(p.multiUsePopup->isVisible());

    // With no use left the count turns red and both use buttons give way to the used mark.
    loadPlayer(1, {{"buygold_count", 200}});
    gold.refresh();
    EXPECT_EQ(p.canBuyGoldText->text(), "0");
    EXPECT_EQ(p.canBuyGoldText->fillColor(), plat::Color::rgb255(255, 0, 0));
    EXPECT_TRUE(p.used->isVisible());
    EXPECT_FALSE(p.useButton->isVisible());
    EXPECT_FALSE(p.multiUseButton->isVisible());
    EXPECT_FALSE(p.showingInfo->isVisible());
}

TEST_F(ShopTest, TenfoldUseListsTenLinesScrollingFromTheSixth) {
    loadPlayer(1, {{"cash", 500}, {"buygold_count", 0}});
    makeBar();
    BuyGold& gold = goldOf(*bar);
    gold.initialize(static_cast<AssetInfo*>(bar.get()));
    gold.show();
    gold.refresh();
    gold.onMultiUse();
    ASSERT_TRUE(gold.pieces().multiUsePopup->isVisible());
    // The first ten rows cost 5 each. Nine give 10200 and row 2 gives 10200 plus 2 %, 10404, so
    // 91800 + 10404 = 102,204.
    EXPECT_EQ(gold.pieces().multiDia->text(), "50");
    EXPECT_EQ(gold.pieces().multiGold->text(), "102,204");
    tap(*gold.pieces().multiOk);
    EXPECT_FALSE(gold.pieces().multiUsePopup->isVisible());
    EXPECT_EQ(lastFunction(), "goldPurchase");
    EXPECT_EQ(lastBody()["count"], 10);

    Json results = Json::array();
    // Nine lines of 10200 and a doubled last one of 20400 add up to the earnedGold of 112200.
    for (int k = 1; k <= 10; ++k)
        results.push_back({{"goldAmount", k == 10 ? 20400 : 10200}, {"useDia", 5}, {"multiple", k == 10 ? 2 : 1}});
    answerResult(
        {{"buygold_count", 10}, {"gold", 103000}, {"cash", 450}, {"results", results}, {"earnedGold", 112200}});
    EXPECT_EQ(gold.items().size(), 1u);
    EXPECT_TRUE(gold.bigNumbers()[0].onUse);
    EXPECT_EQ(gold.bigNumbers()[0].text->text(), "112,200");
    // scrolls[i]: the view's position once line i + 1 is in and its scroll has run.
    std::vector<double> scrolls;
    for (int line = 2; line <= 10; ++line) {
        frames(6);
        scrolls.push_back(gold.scrollView().contentPosition().y);
        frames(6);
        ASSERT_EQ(gold.items().size(), static_cast<std::size_t>(line));
    }
    frames(6);
    scrolls.push_back(gold.scrollView().contentPosition().y);
    // Five lines fit; from the sixth on, the newest stays in sight.
    EXPECT_EQ(scrolls[4], 0);
    // A line takes 30: the sixth moves the view to -30, the seventh to -60 and the tenth to -150,
    // five lines past the fit.
    EXPECT_NEAR(scrolls[5], -30, 0.5);
    EXPECT_NEAR(scrolls[6], -60, 0.5);
    EXPECT_NEAR(scrolls[9], -150, 5);
    // Long enough for the list to finish: by then 10 uses are off the 200, the bar has the new
    // gold and the big number is no longer in use.
    frames(60);
    EXPECT_FALSE(gold.items()[0].multiplier);
    EXPECT_TRUE(gold.items()[9].multiplier);
    EXPECT_EQ(gold.pieces().canBuyGoldText->text(), "190");
    EXPECT_EQ(bar->pieces().goldNum->text(), "103,000");
    EXPECT_FALSE(gold.bigNumbers()[0].onUse);

    // Opening again starts a fresh list.
    gold.onBack();
    gold.show();
    EXPECT_TRUE(gold.items().empty());
    EXPECT_FALSE(gold.pieces().historyGroup->isVisible());
}

TEST_F(ShopTest, ASingleUseWithTooFewDiamondsAsksForDiamonds) {
    // 4 diamonds against a first price of 5: the use must be stopped before a request goes out.
    loadPlayer(1, {{"cash", 4}});
    makeBar();
    BuyGold& gold = goldOf(*bar);
    gold.initialize();
    gold.show();
    gold.refresh();
    tap(*gold.pieces().useButton);
    EXPECT_TRUE(ui.has("lack:dia"));
    EXPECT_EQ(requests(), 0u);
}

}  // namespace
}  // namespace ov::test
