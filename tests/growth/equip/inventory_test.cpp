/*
 * Drives an Inventory the way a player and the backend would, and checks its state, marks, pages,
 * buttons and requests. A test loads records with open, taps items by id or calls a button
 * handler, and reads the popups recorded in ui.shown. Where a question is asked, ui.pressYes
 * answers it, lastBody shows the request that went out and answerResult feeds the reply back. The
 * order matters: a reply can only follow its request, and ui.shown is cleared after the setup
 * where only the next tap counts.
 */
#include "growth/equip/inventory.h"

#include "core/globals.h"
#include "growth/equip/upgradeview.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "tests/growth/equip_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

// Takes the place of the upgrade panel and records what the bag tells it. Each refresh overwrites
// the last one, so tests see the latest target and materials, while back keys are counted.
class FakeUpgrade : public UpgradeView {
public:
    void setShown(bool s) override { shown = s; }
    void refresh(const std::string& target, const std::vector<std::string>& materials) override {
        lastTarget = target;
        lastMaterials = materials;
    }
    void takeBackKey() override { ++backKeysTaken; }
    bool shown = false;
    std::string lastTarget;
    std::vector<std::string> lastMaterials;
    int backKeysTaken = 0;
};

class InventoryTest : public EquipTest {
protected:
    // Puts the records in place before the bag is initialized and run. It may be called again on
    // the same bag, which the table tests do for each case.
    void open(const Json& items, const Json& worn = Json::object(), const Json& otherWorn = Json::object(),
              double capacity = 100) {
        loadBag(items, worn, otherWorn, capacity);
        bag.initialize(nullptr, nullptr, nullptr, &upgrade);
        bag.run();
    }
    // Taps the listed item with that id on the current page.
    void tap(const std::string& id) {
        for (int i = 0; i < Inventory::kPerPage; ++i) {
            // A slot without an item holds a record that is not an object, so that is tested
            // before the id is looked up.
            if (bag.widgets().slot(i).record.is_object() && bag.widgets().slot(i).record["objectId"] == id) {
                bag.touchSlot(i);
                return;
            }
        }
        // This failure is not fatal: the test goes on without the tap, so later expectations may
        // fail as a result.
        ADD_FAILURE() << id << " is not on the page";
    }
    std::vector<std::string> materialIds() const {
        std::vector<std::string> ids;
        for (const Json& m : bag.selection().materialItems()) ids.push_back(m["objectId"].get<std::string>());
        return ids;
    }
    std::vector<std::string> pageIds() const {
        std::vector<std::string> ids;
        for (int i = 0; i < Inventory::kPerPage; ++i) {
            if (bag.widgets().slot(i).record.is_object())
                ids.push_back(bag.widgets().slot(i).record["objectId"].get<std::string>());
        }
        return ids;
    }
    // Counts over all requests since the fixture was made, not since the last call, so a test
    // expects running totals.
    int sentCalls(const std::string& function) const {
        int n = 0;
        for (const auto& sent : http.sent) n += sent.request.url.find(function) != std::string::npos;
        return n;
    }

    // Declared before the bag, which is given its address: members are destroyed in reverse order,
    // so the panel outlives the bag.
    FakeUpgrade upgrade;
    Inventory bag{*context, *net, rt.scenes()};
};

TEST_F(InventoryTest, TapsMoveTheStateAndAskWhatTheStateAsks) {
    struct Case {
        const char* state;
        const char* tapped;
        const char* wantState;
        const char* wantShown;  // the last UI entry, "" for none
        std::vector<std::string> wantMaterials;
        std::vector<std::string> wantSales;
    };
    // legend and sgrade share grade 5 and differ in quality, 5 against 2. Only the quality can
    // therefore decide which of the two questions is asked.
    const Json items = Json::array({item("target", 31999, 3, 2), item("free", 31999, 2, 1), item("worn", 31999, 2, 2),
                                    item("legend", 31999, 5, 0, 5), item("sgrade", 31999, 5, 0, 2)});
    const std::vector<Case> cases = {
        {"init", "free", "selected", "", {}, {}},
        {"selected", "legend", "selected", "", {}, {}},
        {"fortifywait", "target", "fortifywait", "", {}, {}},
        {"fortifywait", "worn", "fortifywait", "popup:|장비중인 아이템은 \n 재료로 사용할 수 없습니다. ", {}, {}},
        {"fortifywait", "free", "fortifywait", "", {"free"}, {}},
        {"evolvewait", "free", "evolvewait", "popup:|진화시 재료는 필요하지 않습니다.", {}, {}},
        {"sellSelect", "worn", "sellSelect", "", {}, {}},
        {"sellSelect", "free", "sellSelect", "", {}, {"free"}},
        // Quality is asked before grade: an S-grade legendary asks the legendary question.
        {"sellSelect",
         "legend",
         "sellSelect",
         "styled:전설 장비 판매!|전설 장비를 선택하셨습니다.\n정말로 판매목록에\n추가 하시겠습니까?|255,165,65",
         {},
         {}},
        {"sellSelect",
         "sgrade",
         "sellSelect",
         "styled:S 등급 이상 장비 판매!|S등급 이상 장비를 선택하셨습니다.\n정말로 판매목록에\n추가 하시겠습니까?|255,155,186",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " tap " + c.tapped);
        open(items, {{"1", "worn"}});
        ui.shown.clear();
        bag.setCurrentItem(net->inventory().getItemByIDX("target") ? *net->inventory().getItemByIDX("target") : Json());
        // The three modes are entered through their button handlers, so that whatever a handler
        // sets up besides the state is there too. The other states are set directly.
        if (std::string(c.state) == "fortifywait") bag.onFortify();
        else if (std::string(c.state) == "evolvewait") bag.onEvolve();
        else if (std::string(c.state) == "sellSelect") bag.onSell();
        else bag.setState(c.state);
        // Cleared again because entering a mode may itself show something; wantShown is about the
        // tap alone.
        ui.shown.clear();
        tap(c.tapped);
        EXPECT_EQ(bag.state(), c.wantState);
        EXPECT_EQ(ui.shown.empty() ? "" : ui.shown.back(), c.wantShown);
        EXPECT_EQ(materialIds(), c.wantMaterials);
        std::vector<std::string> sales;
        for (const Json& s : bag.selection().sellItems()) sales.push_back(s["objectId"].get<std::string>());
        EXPECT_EQ(sales, c.wantSales);
        // Every tap but one in evolve mode makes the item current.
        EXPECT_EQ(bag.selection().currentItemData()["objectId"],
                  std::string(c.state) == "evolvewait" ? "target" : c.tapped);
    }
}

TEST_F(InventoryTest, AYesToTheSaleQuestionMarksTheItemAndAPickedItemIsUnpickedByASecondTap) {
    open(Json::array({item("target", 31999, 3, 2), item("free", 31999, 2, 1), item("legend", 31999, 5, 0, 5)}));
    bag.onSell();
    tap("legend");
    // The tap has only asked the question so far; the item is marked by the Yes.
    EXPECT_TRUE(bag.selection().sellItems().empty());
    ui.pressYes();
    ASSERT_EQ(bag.selection().sellItems().size(), 1u);
    EXPECT_EQ(net->inventory().getItemByIDX("legend")->value("sell", false), true);
    tap("legend");
    EXPECT_TRUE(bag.selection().sellItems().empty());

    // Sale mode is left before fortifying, so the next tap on free picks a material and not a
    // sale.
    bag.onSellCancel();
    bag.setCurrentItem(*net->inventory().getItemByIDX("target"));
    bag.onFortify();
    tap("free");
    EXPECT_EQ(net->inventory().getItemByIDX("free")->value("material", false), true);
    tap("free");
    EXPECT_TRUE(bag.selection().materialItems().empty());
    // The default is true here, so the check passes only if the flag was really written back as
    // false; a key that was never set would fail it.
    EXPECT_EQ(net->inventory().getItemByIDX("free")->value("material", true), false);
}

TEST_F(InventoryTest, TranscendPicksStopAtTheAllowanceAndFiveAreTheMost) {
    struct Case {
        int targetLevel;  // over maxLevel 13 of grade 8
        std::size_t picks;
        bool refused;
    };
    // With 16 transcend levels used, two picks are taken before the refusal; with 19 used, one.
    // With none used the limit is five picks, and the sixth tap is ignored without the popup.
    for (const Case& c : {Case{13 + 16, 2, true}, Case{13 + 19, 1, true}, Case{13 + 0, 5, false}}) {
        SCOPED_TRACE(c.targetLevel);
        // The transcend level is kept in step with the level: 29 is 13 plus 16.
        Json items = Json::array({item("orv", 31998, 8, c.targetLevel, 1, c.targetLevel - 13)});
        // Six materials, one more than can be picked, so that the limit of five is really met.
        for (int i = 1; i <= 6; ++i) items.push_back(item("m" + std::to_string(i), 31998, 8, 0));
        open(items);
        bag.setCurrentItem(*net->inventory().getItemByIDX("orv"));
        bag.onTranscend();
        ui.shown.clear();
        for (int i = 1; i <= 6; ++i) tap("m" + std::to_string(i));
        EXPECT_EQ(bag.selection().materialItems().size(), c.picks);
        EXPECT_EQ(ui.has("popup:|더 이상 초월할 수 없습니다."), c.refused);
        EXPECT_EQ(upgrade.lastTarget, "orv");
        // The panel must have been given the same materials in the same order as the selection
        // holds.
        EXPECT_EQ(upgrade.lastMaterials, materialIds());
    }
}

TEST_F(InventoryTest, TranscendListsOnlyItsMaterials) {
    // Each of the last two differs from the target in one way: lowsame has the family but grade 7,
    // sword has grade 8 but another equipNo.
    open(Json::array({item("orv", 31998, 8, 13), item("same", 31998, 8, 0), item("lowsame", 31998, 7, 0),
                      item("sword", 31999, 8, 0)}));
    bag.setCurrentItem(*net->inventory().getItemByIDX("orv"));
    bag.onTranscend();
    // The target itself is of its family at grade 8.
    const std::vector<std::string> listed = {"orv", "same"};
    EXPECT_EQ(pageIds(), listed);
    // The target is listed but is no material for itself, so tapping it picks nothing.
    tap("orv");
    EXPECT_TRUE(bag.selection().materialItems().empty());
    tap("same");
    EXPECT_EQ(pageIds(), listed);
    // Slot 0 holds the target, which carries a check although it was not picked; slot 1 has its
    // check from the tap.
    EXPECT_TRUE(bag.widgets().slot(0).check->isVisible());
    EXPECT_TRUE(bag.widgets().slot(1).check->isVisible());
    EXPECT_EQ(upgrade.backKeysTaken, 1);
    EXPECT_TRUE(upgrade.shown);
}

TEST_F(InventoryTest, TheSelectedItemOffersTheButtonsOfItsPlace) {
    struct Case {
        const char* name;
        Json record;
        const char* wornBy;  // "", "me", "other"
        std::vector<std::string> want;
    };
    const BagButtons& b = bag.widgets().buttons();
    // The cap of a grade 8 item grows with its transcend level: 13 + 4 = 17 still leaves room, 13
    // + 20 = 33 is the end and offers no upgrade at all.
    const std::vector<Case> cases = {
        {"below its cap", item("x", 31999, 1, 2), "", {"fortify", "equip"}},
        {"at cap below grade 8", item("x", 31999, 1, 6), "", {"evolve", "equip"}},
        {"grade 8 at cap with room", item("x", 31998, 8, 17, 1, 4), "", {"transcend", "equip"}},
        {"grade 8 fully transcended", item("x", 31998, 8, 33, 1, 20), "", {"equip"}},
        {"worn by me", item("x", 31999, 1, 2), "me", {"fortify", "unequip"}},
        {"worn by another hero", item("x", 31999, 1, 2), "other", {}},
        {"another hero's ring", item("x", 33001, 1, 0), "", {"fortify"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json worn = std::string(c.wornBy) == "me" ? Json{{"1", "x"}} : Json::object();
        Json other = std::string(c.wornBy) == "other" ? Json{{"1", "x"}} : Json::object();
        open(Json::array({c.record}), worn, other);
        bag.setCurrentItem(*net->inventory().getItemByIDX("x"));
        bag.setState("selected");
        bag.refresh();
        std::vector<std::string> shown;
        // Only the first entry names its type; the braced ones after it take theirs from it. Names
        // are collected in this order, so the want lists must follow it too.
        for (const auto& [name, button] : {std::pair{"fortify", b.fortify},
                                           {"evolve", b.evolve},
                                           {"transcend", b.transcend},
                                           {"equip", b.equip},
                                           {"unequip", b.unequip}}) {
            if (button->isVisible()) shown.push_back(name);
        }
        EXPECT_EQ(shown, c.want);
        // Sell is offered in each of these cases, even for worn items.
        EXPECT_TRUE(b.sell->isVisible());
    }
}

TEST_F(InventoryTest, PagesAndTheirArrowsAndNumbers) {
    struct Case {
        int items;
        int lastPage;
        std::size_t onLastPage;
    };
    // Ten items fill a page: 10 give one page, 11 a second page with a single item. An empty bag
    // has last page 0, yet its current page is 1.
    for (const Case& c : {Case{0, 0, 0}, Case{10, 1, 10}, Case{11, 2, 1}}) {
        SCOPED_TRACE(c.items);
        open(swords(c.items));
        EXPECT_EQ(bag.lastPage(), c.lastPage);
        EXPECT_EQ(bag.currentPage(), 1);
        EXPECT_FALSE(bag.widgets().leftArrow()->isVisible());
        EXPECT_EQ(bag.widgets().rightArrow()->isVisible(), c.lastPage > 1);
        // The index is a place in the row of numbers, not a page: place 2 is shown even with a
        // single page, and on page 2 it is place 1 that reads "1".
        EXPECT_EQ(bag.widgets().pageNumber(2)->isVisible(), c.lastPage >= 1);
        EXPECT_FALSE(bag.widgets().pageNumber(3)->isVisible() && c.lastPage < 2);
        // On the last page this must change nothing, hence the max below: 0 and 10 items stay on
        // page 1, 11 items move to page 2.
        bag.pageRight();
        EXPECT_EQ(pageIds().size(), c.onLastPage);
        EXPECT_EQ(bag.currentPage(), std::max(1, c.lastPage));
    }
    // Eleven: page 2 holds the eleventh alone, behind a left arrow.
    EXPECT_EQ(pageIds(), (std::vector<std::string>{"w11"}));
    EXPECT_TRUE(bag.widgets().leftArrow()->isVisible());
    EXPECT_FALSE(bag.widgets().rightArrow()->isVisible());
    EXPECT_EQ(bag.widgets().pageNumber(1)->text(), "1");
    EXPECT_TRUE(bag.widgets().pageNumber(1)->isVisible());
}

TEST_F(InventoryTest, SellingTheLastPageMovesBackAndTheCountFalls) {
    open(swords(11));
    EXPECT_EQ(bag.widgets().countText()->text(), "11/100");
    bag.pageRight();
    bag.onSell();
    tap("w11");
    ASSERT_TRUE(bag.widgets().buttons().sellConfirm->isVisible());
    bag.onSellConfirm();
    // The price is read from the record, so the test follows the price data and fixes only the
    // wording and the count.
    EXPECT_EQ(ui.shown.back(), "yesno:총 " +
                                   plat::numberToText(net->inventory().getItemByIDX("w11")->value("sellPrice", 0.0)) +
                                   " 골드 획득 가능!|1개의 장비를 판매합니다. \n정말로 판매하시겠습니까?");
    ui.pressYes();
    EXPECT_EQ(lastBody()["equipIds"], Json::array({"w11"}));
    Json bagLeft = swords(10);
    // The reply carries the ten items that remain. They fill one page, so page 2 no longer exists
    // and the bag has to step back to page 1.
    answerResult({{"gold", 5000}, {"equipments", bagLeft}});
    EXPECT_EQ(bag.state(), "init");
    EXPECT_EQ(bag.currentPage(), 1);
    EXPECT_EQ(bag.lastPage(), 1);
    EXPECT_EQ(bag.widgets().countText()->text(), "10/100");
    EXPECT_TRUE(bag.selection().sellItems().empty());
}

TEST_F(InventoryTest, SelectingTheTenthOfFifteenShowsItsFrameOnPageOne) {
    open(swords(15));
    bag.setCurrentItem(*net->inventory().getItemByIDX("w10"));
    bag.setState("selected");
    bag.selectItemByIdx("w10");
    EXPECT_EQ(bag.currentPage(), 1);
    // Slots count from 0, so the tenth item is slot 9, the last one on page 1.
    EXPECT_EQ(bag.widgets().slot(9).record["objectId"], "w10");
    ASSERT_TRUE(bag.widgets().selectFrame()->isVisible());
    EXPECT_EQ(bag.widgets().selectFrame()->x(), bag.widgets().slot(9).group->x());
    bag.pageRight();
    // The selection survives the change of page; only its frame hides while the item is not on the
    // page shown.
    EXPECT_FALSE(bag.widgets().selectFrame()->isVisible());
    bag.pageLeft();
    EXPECT_TRUE(bag.widgets().selectFrame()->isVisible());
}

TEST_F(InventoryTest, TheCountTakesEverySlotTheHeroMayUseAndWornItemsAreGreyWithABadge) {
    open(Json::array({item("sword", 31999), item("cap", 32001), item("ring", 33001), item("mine", 31999),
                      item("theirs", 32001)}),
         {{"1", "mine"}}, {{"2", "theirs"}});
    // The ring is limited to 20002.
    EXPECT_EQ(bag.widgets().countText()->text(), "4/100");
    EXPECT_EQ(bag.widgets().shownUseBadges(), 1);
    // Tab 2 holds cap and theirs. The loop below finds out which is which by id, so it does not
    // depend on their order.
    bag.touchTab(2);
    EXPECT_EQ(bag.widgets().shownUseBadges(), 1);
    for (int i = 0; i < 2; ++i) {
        const bool theirs = bag.widgets().slot(i).record["objectId"] == "theirs";
        EXPECT_EQ(bag.widgets().slot(i).picture->filter(),
                  theirs ? plat::FilterKind::Grayscale : plat::FilterKind::None);
        EXPECT_DOUBLE_EQ(bag.widgets().slot(i).group->alpha(), theirs ? 0.5 : 1);
    }
    // Another hero's item offers only Sell and cannot be marked.
    tap("theirs");
    EXPECT_FALSE(bag.widgets().buttons().equip->isVisible());
    EXPECT_TRUE(bag.widgets().buttons().sell->isVisible());
    bag.onSell();
    tap("theirs");
    EXPECT_TRUE(bag.selection().sellItems().empty());
}

TEST_F(InventoryTest, TheLevelBadgeReadsMaxAtTheFullCap) {
    EXPECT_EQ(bagLevelBadge(Json{{"level", 0}, {"maxLevel", 13}}), "");
    EXPECT_EQ(bagLevelBadge(Json{{"level", 5}, {"maxLevel", 13}}), "+5");
    // Level 20 is past maxLevel 13 but is still shown as a number, since the transcend level
    // raises the cap; MAX appears at 33, which is 13 + 20.
    EXPECT_EQ(bagLevelBadge(Json{{"level", 20}, {"maxLevel", 13}, {"transcendLevel", 8}}), "+20");
    EXPECT_EQ(bagLevelBadge(Json{{"level", 33}, {"maxLevel", 13}, {"transcendLevel", 20}}), "MAX");
}

// A sale marked before the item was worn never reaches the backend.
TEST_F(InventoryTest, AnItemMarkedForSaleThenEquippedIsNotSent) {
    open(Json::array({item("a", 31999, 2), item("b", 31999, 1)}));
    bag.onSell();
    tap("a");
    tap("b");
    ASSERT_EQ(bag.selection().sellItems().size(), 2u);
    // The stats panel's worn-slot tap: "selected" with the marks kept, then a, and Equip.
    bag.setCurrentItem(*net->inventory().getItemByIDX("a"));
    bag.setState("selected");
    bag.refresh();
    EXPECT_EQ(bag.selection().sellItems().size(), 2u);
    bag.onEquip();
    EXPECT_EQ(lastBody()["equipId"], "a");
    answerResult(net->getChar());
    // While an item is worn, "using" holds the number of the hero who wears it; once it is free it
    // holds false.
    EXPECT_EQ(bag.selection().currentItemData().value("using", Json(false)), 20001);
    bag.onSell();
    // Wearing a does not remove its mark, so both are still in the list. It is left out only when
    // the request is put together, as the body below shows.
    EXPECT_EQ(bag.selection().sellItems().size(), 2u);
    ASSERT_TRUE(bag.widgets().buttons().sellConfirm->isVisible());
    bag.onSellConfirm();
    ui.pressYes();
    EXPECT_EQ(lastBody()["equipIds"], Json::array({"b"}));
    answerResult({{"gold", 5000}, {"equipments", Json::array({item("a", 31999, 2)})}});
    EXPECT_TRUE(bag.selection().sellItems().empty());

    // Marked in sale mode and worn by a reply meanwhile: only the free one goes.
    bag.onSellCancel();
    loadBag(Json::array({item("a", 31999, 2), item("b", 31999, 1)}));
    bag.onSell();
    tap("a");
    tap("b");
    // Replaces the records under the running bag without opening it again, so the marks made above
    // stay while a is now worn in slot 1.
    loadBag(Json::array({item("a", 31999, 2), item("b", 31999, 1)}), {{"1", "a"}});
    bag.onSellConfirm();
    // Counted just before the Yes, so that exactly one request is shown to come from it.
    const std::size_t before = http.sent.size();
    ui.pressYes();
    ASSERT_EQ(http.sent.size(), before + 1);
    EXPECT_EQ(lastBody()["equipIds"], Json::array({"b"}));
}

TEST_F(InventoryTest, EquipAndUnequipTakeTheRebuiltRecord) {
    open(Json::array({item("a", 31999, 2)}));
    tap("a");
    bag.onEquip();
    EXPECT_EQ(lastBody()["equipSlot"], 1);
    answerResult(net->getChar());
    EXPECT_EQ(bag.state(), "selected");
    EXPECT_TRUE(bag.widgets().buttons().unequip->isVisible());
    bag.onUnequip();
    EXPECT_EQ(lastBody(), (Json{{"equipSlot", 1}, {"version", net->getClientVersion()}}));
    Json hero = net->getChar();
    // The reply to taking an item off is the hero without that slot's key.
    hero.erase("equipSlot1");
    answerResult(hero);
    // The default is true, so a record rebuilt without the key would fail here.
    EXPECT_EQ(bag.selection().currentItemData().value("using", Json(true)), false);
    EXPECT_TRUE(bag.widgets().buttons().equip->isVisible());
}

TEST_F(InventoryTest, ExpansionAsksWithThePriceOrRefusesWithoutOne) {
    open(Json::array({item("a")}));
    bag.onExpand();
    // The price row is found by the present size: 100 slots cost 50 diamonds and lead to 110.
    EXPECT_EQ(ui.shown.back(),
              "styled:가방확장!|110칸까지 확장합니다.\n     50개가 필요합니다.\n\n 확장하시겠습니까?|dia");
    ui.pressYes();
    EXPECT_EQ(sentCalls("expandInventory"), 1);
    answerResult({{"maxInventoryCount", 110}, {"cash", 450}});
    EXPECT_EQ(bag.widgets().countText()->text(), "1/110");

    // Too few diamonds: the shortage popup, nothing sent.
    net->data()["user"]["cash"] = 10;
    bag.onExpand();
    ui.pressYes();
    EXPECT_EQ(ui.shown.back(), "lack:dia");
    EXPECT_EQ(sentCalls("expandInventory"), 1);

    // No price row for the size: refused.
    open(Json::array({item("a")}), Json::object(), Json::object(), 120);
    bag.onExpand();
    EXPECT_EQ(ui.shown.back(), "popup:|더이상 확장할 수 없습니다.");
    // A refusal leaves no question open, so a Yes after it must not send anything.
    ui.pressYes();
    EXPECT_EQ(sentCalls("expandInventory"), 1);
    // At 500 the button is gone.
    open(Json::array({item("a")}), Json::object(), Json::object(), 500);
    EXPECT_FALSE(bag.widgets().buttons().expand->isVisible());
}

// An empty scene, enough to be registered under a name and entered.
class Room : public plat::Scene {};

TEST_F(InventoryTest, LeavingGoesBackExceptToTheBattleOrACutScene) {
    open(Json::array());
    struct Case {
        const char* previous;
        const char* want;
    };
    for (const char* name : {"scene.mapselect", "scene.playscene.playscene", "scene.eventscene", "scene.here"}) {
        rt.scenes().registerScene(name, [] { return std::make_unique<Room>(); });
    }
    // The case without a previous scene has to come first, since each later case leaves visited
    // scenes behind.
    for (const Case& c : {Case{"", "scene.villagescene.villagescene"}, Case{"scene.mapselect", "scene.mapselect"},
                          Case{"scene.playscene.playscene", "scene.villagescene.villagescene"},
                          Case{"scene.eventscene", "scene.villagescene.villagescene"}}) {
        SCOPED_TRACE(c.previous);
        if (*c.previous) {
            rt.scenes().gotoScene(c.previous);
            // A frame runs after each change of scene, so that the named scene is really entered
            // before scene.here follows it.
            rt.app().advanceFrames(1);
            rt.scenes().gotoScene("scene.here");
            rt.app().advanceFrames(1);
        }
        bag.onBack();
        EXPECT_EQ(ui.shown.back(), std::string("scene:") + c.want);
    }
}

}  // namespace
}  // namespace ov::testing
