// The currency bar: the once-a-second recharge, the numbers and their
// layout, and the shop windows it owns (built once, whichever path opens
// them; gold only after today's use count has arrived).

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/ui/popup.h"
#include "screens/shop/assetinfo.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// A window that counts its builds and showings.
class CountingWindow : public ShopWindowBase {
public:
    explicit CountingWindow(GameContext& context)
        : ShopWindowBase(context, {"images/ui/assetinfo/assetinfo.png", "imageAtlases.assetinfo", false}) {}
    using ShopWindowBase::initialize;
    void initialize() override {
        // The guard keeps builds at one per real construction, however often the bar calls
        // initialize.
        if (uiinitialized()) return;
        ShopWindowBase::initialize();
        ++builds;
        // The bar is noted at build time, which lets a test check that it was already set when the
        // window was built.
        owner = bar();
        newImage("icon_dia");
        // Built hidden, so that becoming visible is left to show and its counter.
        hide();
    }
    void show() override {
        ShopWindowBase::show();
        ++shows;
    }
    void refresh() override { ++refreshes; }
    void setRefreshList(RefreshList list) override { refreshList = std::move(list); }
    int builds = 0, shows = 0, refreshes = 0;
    AssetInfoBar* owner = nullptr;
    RefreshList refreshList;
};

struct Bag : Refreshable {
    void refresh() override {}
};

class AssetInfoTest : public ScreensTest {
protected:
    // The bar is made in the body because the window set has to be filled first; the three windows
    // already exist by then through their member initializers.
    AssetInfoTest() {
        windows.gold = gold;
        windows.fate = fate;
        windows.dia = dia;
        bar = std::make_unique<AssetInfoBar>(*context, *net, windows);
    }
    ~AssetInfoTest() override {
        // Stopped first, so that no tick reaches pieces that removeAll has taken down. The context
        // and the gateway belong to the base class and are still alive here.
        bar->stop();
        bar->removeAll();
    }
    std::shared_ptr<CountingWindow> gold = std::make_shared<CountingWindow>(*context);
    std::shared_ptr<CountingWindow> fate = std::make_shared<CountingWindow>(*context);
    std::shared_ptr<CountingWindow> dia = std::make_shared<CountingWindow>(*context);
    ShopWindows windows;
    std::unique_ptr<AssetInfoBar> bar;
};

// One tick of the recharge: sinceCharge is how many seconds before now the running charge began,
// and chargeRestarted tells whether its start moves to now.
struct TickCase {
    const char* name;
    double stamina, sinceCharge;
    const char* time;  // empty: the maximum picture shows
    double staminaAfter;
    bool chargeRestarted;
};

TEST_F(AssetInfoTest, TickCountsDownAndAddsAtMostOnePoint) {
    // A point takes 300 seconds. At 299 one second is left, at 300 the clock reads 00:00 with no
    // point yet, and at 301 the point arrives and a new five minutes start. A charge 1000 seconds
    // old covers three intervals but still yields one point, and the remainder is dropped.
    const TickCase cases[] = {
        {"one second left", 4, 299, "00:01", 4, false},
        {"exactly due shows zero", 4, 300, "00:00", 4, false},
        {"one second past adds a point", 4, 301, "05:00", 5, true},
        {"several intervals late adds one point", 4, 1000, "05:00", 5, true},
        {"at the maximum nothing is added", 31, 1000, "", 31, false},
        {"above the maximum too", 40, 10, "", 40, false},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double now = 1700000000;
        loadPlayer(1, {{"stamina", c.stamina}, {"stamina_chargedAt", now - c.sinceCharge}});
        bar->initialize();
        bar->updateFate();
        const auto& p = bar->pieces();
        EXPECT_EQ(net->getStamina(), c.staminaAfter);
        EXPECT_EQ(net->player().getStaminaChargedAt(), c.chargeRestarted ? now : now - c.sinceCharge);
        const bool full = std::string(c.time).empty();
        EXPECT_EQ(p.timeMax->isVisible(), full);
        EXPECT_EQ(p.fateTime->isVisible(), !full);
        if (!full) {
            EXPECT_EQ(p.fateTime->text(), c.time);
        }
        // The count may exceed the maximum and is shown as it is: the last case reads "40/31".
        EXPECT_EQ(p.fateNum->text(), plat::toText(c.staminaAfter) + "/31");
    }
}

TEST_F(AssetInfoTest, NumbersCarrySeparatorsExceptFateAndArePackedRightToLeft) {
    // The fraction in the gold is cut off, not rounded: 1234567.9 shows as 1,234,567.
    loadPlayer(1, {{"gold", 1234567.9}, {"cash", 1000}, {"e_stone", 7}, {"stamina", 12345}});
    // Written straight into the gateway's user record, this takes the place of the level table's
    // 31.
    net->data()["user"]["max_stamina"] = 99999;
    bar->initialize();
    bar->refresh();
    frames();
    const auto& p = bar->pieces();
    EXPECT_EQ(p.goldNum->text(), "1,234,567");
    EXPECT_EQ(p.diaNum->text(), "1,000");
    EXPECT_EQ(p.stoneNum->text(), "7");
    EXPECT_EQ(p.fateNum->text(), "12345/99999");

    const plat::DisplayObject* order[] = {p.bg3.get(),     p.buyFate.get(),  p.fateNum.get(),  p.fateIcon.get(),
                                          p.buyDia.get(),  p.diaNum.get(),   p.diaIcon.get(),  p.buyGold.get(),
                                          p.goldNum.get(), p.goldIcon.get(), p.stoneNum.get(), p.stoneIcon.get()};
    // Strict comparison: every piece must end to the left of where its right-hand neighbour
    // begins, so touching edges fail as well.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(order[i]->contentBounds().xMax, order[i - 1]->contentBounds().xMin);
    }
    // The stretched middle runs from the stone icon to the right cap; the left cap ends where it starts.
    EXPECT_NEAR(p.bg2->contentBounds().xMin, p.stoneIcon->contentBounds().xMin, 0.01);
    EXPECT_NEAR(p.bg2->contentBounds().xMax, p.bg3->contentBounds().xMin, 0.01);
    EXPECT_NEAR(p.bg1->contentBounds().xMax, p.bg2->contentBounds().xMin, 0.01);
    // A shorter number packs everything closer to the right.
    const double stoneLeft = p.stoneIcon->contentBounds().xMin;
    net->data()["user"]["gold"] = 5;
    bar->refresh();
    frames();
    // Going from "1,234,567" to "5" drops eight characters of 10 points each at a scale of 0.8, so
    // the leftmost icon moves 64 points to the right.
    EXPECT_NEAR(p.stoneIcon->contentBounds().xMin, stoneLeft + 0.8 * 10 * 8, 0.01);
}

TEST_F(AssetInfoTest, RunKeepsOneTimerAndStopEndsTheCountingAndTheResumeReload) {
    // With 200 of 300 seconds gone, 100 remain; three seconds of ticks bring that to 97, shown as
    // 01:37.
    loadPlayer(1, {{"stamina_chargedAt", 1700000000 - 200}});
    bar->initialize();
    bar->run();
    bar->run();
    frames(60 * 3);
    EXPECT_EQ(bar->pieces().fateTime->text(), "01:37");
    rt.app().dispatchSystemEvent(plat::SystemEventType::ApplicationResume);
    frames();
    EXPECT_EQ(lastFunction(), "getUser_client");
    // Taken after the first resume's reload, so the comparison at the end catches a further
    // request from the second resume.
    const std::size_t sent = requests();

    bar->stop();
    EXPECT_FALSE(bar->running());
    // Two more seconds would bring the text to 01:35 if the timer were still going.
    frames(120);
    EXPECT_EQ(bar->pieces().fateTime->text(), "01:37");
    rt.app().dispatchSystemEvent(plat::SystemEventType::ApplicationResume);
    frames();
    EXPECT_EQ(requests(), sent);
}

TEST_F(AssetInfoTest, EachWindowIsBuiltOnceWhicheverPathOpensItFirst) {
    loadPlayer(1);
    bar->initialize();
    globals().popup = std::make_shared<Popup>(*context);
    globals().popup->initialize();
    // Connects the popup to the bar, whose shop windows its Yes answer opens.
    globals().popup->setAssetInfo(bar.get());

    globals().popup->showLackPopup("dia");
    globals().popup->onYes();
    EXPECT_EQ(dia->builds, 1);
    EXPECT_EQ(dia->owner, bar.get());
    bar->onBuyDia();
    bar->onBuyDia();
    EXPECT_EQ(dia->builds, 1);
    // One showing came from the popup and two from the bar, all on the single window built by the
    // first.
    EXPECT_EQ(dia->shows, 3);
    EXPECT_EQ(dia->refreshes, 3);
    EXPECT_EQ(dia->display_obj()->parent(), bar->display_obj().get());

    // The fate window takes the opposite order, the bar first and the popup second, so neither
    // path may assume that the other did the building.
    bar->onBuyFate();
    globals().popup->showLackPopup("stamina");
    globals().popup->onYes();
    EXPECT_EQ(fate->builds, 1);
    EXPECT_EQ(fate->shows, 2);
    EXPECT_EQ(gold->builds, 0);
}

TEST_F(AssetInfoTest, GoldIsBuiltAtOnceAndShownOnlyOnceTodaysCountHasArrived) {
    loadPlayer(1);
    Bag bag;
    // The list holds plain pointers, and the check below compares addresses, so the gold window
    // must receive this very object.
    bar->initialize(RefreshList{&bag});
    bar->showUI();
    bar->refresh();
    frames(40);
    touchStart(*bar->pieces().goldNum);
    frames();
    EXPECT_EQ(lastFunction(), "checkBuyGoldCount");
    // Built with the bar's list before the question, shown only after the answer.
    EXPECT_EQ(gold->builds, 1);
    ASSERT_EQ(gold->refreshList.size(), 1u);
    EXPECT_EQ(gold->refreshList[0], &bag);
    EXPECT_EQ(gold->shows, 0);
    answerResult({{"count", 7}});
    EXPECT_EQ(net->player().getBuyGoldCount(), 7);
    EXPECT_EQ(gold->builds, 1);
    EXPECT_EQ(gold->shows, 1);

    // A server error shows the alert and no window.
    bar->onBuyGold();
    frames();
    answerError("busy");
    EXPECT_EQ(gold->shows, 1);
    EXPECT_TRUE(ui.has("alert:error|busy|OK"));
}

}  // namespace
}  // namespace ov::test
