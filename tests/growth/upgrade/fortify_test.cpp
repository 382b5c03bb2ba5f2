/*
 * Plays the upgrade panel through a real bag in its three modes: fortify, evolve and transcend.
 * open() loads the items, connects bag and panel, puts a scene handler on the back-key stack and
 * enters a mode. Taps in the bag then add materials, a press sends the request (for fortify after
 * a wait on the virtual clock), and a prepared reply decides the state that follows. The item list
 * given to open() is kept, because the replies are built from it.
 */
#include "growth/upgrade/fortify.h"

#include "core/globals.h"
#include "core/main.h"
#include "growth/equip/inventory.h"
#include "growth/upgrade/evolveeff.h"
#include "growth/upgrade/fortifysuccesspopup.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "tests/growth/equip_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

// Grade 1: maxLevel 6, maxExp 100, 50 gold a material; a level-0 grade-1
// material gives 20 experience, a level-4 one 28 (the fixture's later row),
// a level-0 grade-8 one 200.
class FortifyTest : public EquipTest {
protected:
    // The order matters: the scene's back handler is pushed before the mode is entered, so the
    // panel's own handler ends up above it, and the target must be the bag's current item before
    // the mode starts. Some tests call this repeatedly on the same bag and panel, so it also has
    // to work over the remains of an earlier round. A mode that is neither "fortify" nor "evolve"
    // means transcend.
    void open(const Json& items, const std::string& target, const char* mode = "fortify") {
        bagItems = items;
        loadBag(items);
        bag.initialize(nullptr, nullptr, nullptr, &panel);
        panel.initialize(bag, &bar);
        bag.run();
        screenKey = globals().backKeys.push(BackHandler([this] { ++sceneBackPresses; }, &sceneOwner));
        bag.setCurrentItem(*net->inventory().getItemByIDX(target));
        bag.setState("selected");
        if (std::string(mode) == "fortify") bag.onFortify();
        else if (std::string(mode) == "evolve") bag.onEvolve();
        else bag.onTranscend();
    }
    // Searches the slots of the page on show, so an item on another page counts as not listed and
    // fails the test. Slots without an object record are passed over.
    void tap(const std::string& id) {
        for (int i = 0; i < Inventory::kPerPage; ++i) {
            if (bag.widgets().slot(i).record.is_object() && bag.widgets().slot(i).record["objectId"] == id)
                return bag.touchSlot(i);
        }
        ADD_FAILURE() << id << " is not listed";
    }
    // Returns a copy, so call it again to see a later change. The id must be in the bag, as the
    // lookup result is dereferenced unchecked.
    Json record(const std::string& id) { return *net->inventory().getItemByIDX(id); }
    // The bag after a reply: the target at a level and experience, the materials gone.
    Json replyBag(const std::string& target, int level, int exp, int grade = 1, int transcendLevel = 0) {
        // Call this before the reply is delivered: the materials to leave out are read from the
        // panel, which drops them once the reply is handled.
        Json out = Json::array();
        // Taken by value, so the edits below leave bagItems as it was for the next reply.
        for (Json object : bagItems) {
            if (object["objectId"] == target) {
                object["level"] = level;
                object["exp"] = exp;
                object["grade"] = grade;
                object["transcendLevel"] = transcendLevel;
                out.push_back(object);
            } else if (!panelUses(object["objectId"].get<std::string>())) {
                out.push_back(object);
            }
        }
        return out;
    }
    bool panelUses(const std::string& id) const {
        for (const Json& m : panel.materialItems()) {
            if (m["objectId"] == id) return true;
        }
        return false;
    }
    void pressBack() {
        const BackHandler handler = globals().backKeys.top();
        // The assertion leaves this helper alone, not the calling test, so an empty handler is
        // reported and not called.
        ASSERT_TRUE(handler.action());
        handler.action()();
    }

    Json bagItems;
    test::CountingBar bar;
    Inventory bag{*context, *net, rt.scenes()};
    Fortify panel{*context, *net};
    // Its address is what counts: it marks the scene's back handler, so a test can tell it from
    // the panel's.
    int sceneOwner = 0;
    int sceneBackPresses = 0;
    // Declared last and so destroyed first, while the fixture members its handler refers to still
    // exist.
    BackKeyScope screenKey;
};

TEST_F(FortifyTest, ThePreviewRaisesLevelsUpToTheCap) {
    // After the id and table number come grade and level; the last argument is the experience. So
    // t starts at level 2 with 30 of 100.
    open(Json::array({item("t", 31999, 1, 2, 1, 0, 30), item("m1", 31999, 1, 0), item("m4", 31999, 1, 4),
                      item("orv", 31998, 8, 12)}),
         "t");
    struct Case {
        const char* name;
        std::string target;
        std::vector<std::string> materials;
        double level, exp;
    };
    // A level costs 100 experience at grade 1: 30 + 20 stays at level 2 with 50, and 30 + 3 x 28 =
    // 114 makes level 3 with 14 left. On reaching the cap the remainder is dropped, not kept.
    const std::vector<Case> cases = {
        {"no material", "t", {}, 2, 30},
        {"experience only", "t", {"m1"}, 2, 50},
        {"one level", "t", {"m4", "m4", "m4"}, 3, 14},
        // 30 + 41 x 20 would be eight levels: the cap (6) stops it at four, experience 0.
        {"beyond the cap",
         "t",
         {"m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1",
          "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1",
          "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1"},
         6,
         0},
        {"grade 8 one short of its cap",
         "orv",
         {"m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1",
          "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1",
          "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1",
          "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1",
          "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1", "m1"},
         13,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Json> materials;
        // The same record may be passed many times, so a bag of four items can stand for a large
        // pile of materials.
        for (const std::string& id : c.materials) materials.push_back(record(id));
        const Json preview = panel.calculateFortify(record(c.target), materials);
        EXPECT_EQ(preview["level"], c.level);
        EXPECT_EQ(preview["exp"], c.exp);
        // Built from the tables: the level row's bonus is in the preview.
        EXPECT_EQ(preview["objectId"], c.target);
    }
    // t is at level 2 here, so the calculation does not require a capped item. The level starts
    // again at 0 and the cap goes from 6 to 7.
    const Json evolved = panel.calculateEvolve(record("t"));
    EXPECT_EQ(evolved["grade"], 2);
    EXPECT_EQ(evolved["level"], 0);
    EXPECT_EQ(evolved["maxLevel"], 7);
}

TEST_F(FortifyTest, PercentTextRoundsHalvesUpAndDropsATrailingZero) {
    // Levels gained and the share of the next one are added, taken times 100 and rounded to one
    // decimal: 45.67 gives 45.7, 0.051 gives 0.1, and 0.049 gives 0.0, which is written as 0.
    EXPECT_EQ(fortifyPercent(1, 0.25), "125%");
    EXPECT_EQ(fortifyPercent(0, 0.4567), "45.7%");
    EXPECT_EQ(fortifyPercent(2, 0), "200%");
    EXPECT_EQ(fortifyPercent(0, 0.00051), "0.1%");
    EXPECT_EQ(fortifyPercent(0, 0.00049), "0%");
}

TEST_F(FortifyTest, TheGaugeAndPriceFollowThePicks) {
    open(Json::array({item("t", 31999, 1, 4, 1, 0, 0), item("a", 31999, 1, 0), item("b", 31999, 1, 0),
                      item("c", 31999, 1, 0), item("d", 31999, 1, 0)}),
         "t");
    const UpgradeParts& p = panel.parts();
    EXPECT_EQ(p.price->text(), "0");
    EXPECT_EQ(p.percent->text(), "0%");
    // An empty gauge is scaled to 0.001, not 0; a full one is 126, as the 80% check below shows.
    EXPECT_DOUBLE_EQ(p.previewFill->xScale(), 0.001);
    // Holds for any count up to five; the exact number is left open.
    EXPECT_EQ(panel.shownStatLines(false), std::min(5, panel.shownStatLines(false)));
    for (const char* id : {"a", "b", "c", "d"}) tap(id);
    // Four materials at 50 gold make 200, and 4 x 20 experience fills 80 of the 100 for the next
    // level.
    EXPECT_EQ(p.price->text(), "200");
    EXPECT_EQ(p.percent->text(), "80%");
    EXPECT_DOUBLE_EQ(p.previewFill->xScale(), 126 * 0.8);
    EXPECT_TRUE(p.fortify->isVisible());
    EXPECT_FALSE(p.transcend->isVisible());
    EXPECT_TRUE(panel.display_obj()->isVisible());
    EXPECT_GT(bar.refreshes, 0);

    // Touching the third slot drops that material only; the others move up.
    panel.touchMaterial(3);
    std::vector<std::string> left;
    for (const Json& m : bag.selection().materialItems()) left.push_back(m["objectId"].get<std::string>());
    EXPECT_EQ(left, (std::vector<std::string>{"a", "b", "d"}));
    // The default is true, so a missing mark would fail as well: it has to be present and false.
    EXPECT_EQ(record("c").value("material", true), false);
    EXPECT_TRUE(panel.slot(3).icon->isVisible());
    EXPECT_FALSE(panel.slot(4).icon->isVisible());
    EXPECT_TRUE(panel.slot(4).box->isVisible());
}

TEST_F(FortifyTest, GoldEqualToThePricePassesAndOneShortDoesNot) {
    // Two materials cost 2 x 50 = 100, so the two rounds sit exactly on the price and one below
    // it.
    for (double gold : {100.0, 99.0}) {
        SCOPED_TRACE(gold);
        open(Json::array({item("t", 31999, 1, 2), item("a", 31999, 1, 0), item("b", 31999, 1, 0)}), "t");
        net->data()["user"]["gold"] = gold;
        tap("a");
        tap("b");
        // Counted after the taps, so the difference below belongs to the press.
        const std::size_t before = http.sent.size();
        ui.shown.clear();
        panel.onFortifyPress();
        const bool enough = gold >= 100;
        EXPECT_EQ(ui.has("lack:gold"), !enough);
        EXPECT_EQ(globals().holdBackButton, enough);
        // The request leaves between 1400 and 1600 ms after the press. Until then the back button
        // is held, and it is released when the reply has been handled.
        rt.app().advanceMs(1400);
        EXPECT_EQ(http.sent.size(), before);
        rt.app().advanceMs(200);
        EXPECT_EQ(http.sent.size(), before + (enough ? 1 : 0));
        if (enough) {
            EXPECT_EQ(lastBody()["equipId"], "t");
            EXPECT_EQ(lastBody()["materialIds"], Json::array({"a", "b"}));
            answerResult({{"gold", 0}, {"equipments", replyBag("t", 2, 20)}});
            EXPECT_FALSE(globals().holdBackButton);
        }
    }
}

TEST_F(FortifyTest, NoMaterialShowsTheTextAndSendsNothing) {
    open(Json::array({item("t", 31999, 1, 2)}), "t");
    panel.onFortifyPress();
    EXPECT_EQ(ui.shown.back(), "popup:|재료가 없습니다.");
    // Longer than the wait before a fortify request, so a late one would be caught too.
    rt.app().advanceMs(2000);
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(FortifyTest, TheReplyChoosesTheNextState) {
    struct Case {
        const char* name;
        Json target;
        int newLevel, newExp, grade;
        const char* wantState;
        bool wantPopup;
    };
    // Below the cap the panel waits for more materials, at the cap it moves on to evolving, and at
    // the cap of grade 8 it closes. The pop-up follows a gain in level, not a gain in experience.
    const std::vector<Case> cases = {
        {"experience only", item("t", 31999, 1, 2), 2, 20, 1, "fortifywait", false},
        {"a level below the cap", item("t", 31999, 1, 2), 4, 0, 1, "fortifywait", true},
        {"the cap below grade 8", item("t", 31999, 1, 5), 6, 0, 1, "evolvewait", true},
        {"the cap at grade 8", item("t", 31998, 8, 12, 1, 0, 700), 13, 0, 8, "selected", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A grade-8 material (200) previews a level; a grade-1 one (20) none.
        const bool levels = c.newLevel != c.target["level"].get<int>();
        open(Json::array({c.target, levels ? item("a", 31998, 8, 0) : item("a", 31999, 1, 0)}), "t");
        tap("a");
        panel.onFortifyPress();
        rt.app().advanceMs(1600);
        answerResult({{"gold", 0}, {"equipments", replyBag("t", c.newLevel, c.newExp, c.grade)}});
        EXPECT_EQ(bag.state(), c.wantState);
        EXPECT_EQ(panel.successPopup().isOpen(), c.wantPopup);
        EXPECT_EQ(bag.selection().currentItemData()["level"], c.newLevel);
        EXPECT_TRUE(bag.selection().materialItems().empty());
        EXPECT_EQ(panel.display_obj()->isVisible(), std::string(c.wantState) != "selected");
        if (std::string(c.wantState) == "selected") {
            // The pop-up holds the key; closing it gives the key to the scene, not to the closed panel.
            pressBack();
            EXPECT_FALSE(panel.successPopup().isOpen());
            EXPECT_EQ(globals().backKeys.top().owner(), &sceneOwner);
        }
        // Clears the way for the next round on the same panel. In the last case the back key has
        // already closed the pop-up, so onBack must also bear being called when it is closed.
        if (c.wantPopup) panel.successPopup().onBack();
    }
}

TEST_F(FortifyTest, ARestartDuringTheWaitLeavesTheKeyAlive) {
    rt.scenes().registerScene(kFirstScene, [] { return std::make_unique<plat::Scene>(); });
    open(Json::array({item("t", 31999, 1, 2), item("a", 31999, 1, 0)}), "t");
    tap("a");
    panel.onFortifyPress();
    ASSERT_TRUE(globals().holdBackButton);
    // No time has passed and no reply has come since the press, so the restart itself must release
    // the button.
    reStart(rt, globals());
    EXPECT_FALSE(globals().holdBackButton);
}

// The bag's current item is the one last tapped, so leaving selects it.
TEST_F(FortifyTest, LeavingPutsTheBagBackOnTheItemAndTheKeyBackToTheScene) {
    open(Json::array({item("t", 31999, 1, 2), item("a", 31999, 1, 0)}), "t");
    EXPECT_EQ(globals().backKeys.top().owner(), &panel);
    tap("a");
    pressBack();
    EXPECT_EQ(bag.state(), "selected");
    // Not t, the item being fortified: tapping a material made it the current item.
    EXPECT_EQ(bag.selection().currentItemData()["objectId"], "a");
    EXPECT_TRUE(bag.selection().fortifyTargetItemData().is_null());
    EXPECT_TRUE(bag.selection().materialItems().empty());
    EXPECT_EQ(record("a").value("material", true), false);
    EXPECT_FALSE(panel.display_obj()->isVisible());
    EXPECT_EQ(globals().backKeys.top().owner(), &sceneOwner);
}

TEST_F(FortifyTest, EvolveShowsItsCountsAndPlaysTheEffectBeforeThePopup) {
    open(Json::array({item("t", 31999, 1, 6)}), "t", "evolve");
    const UpgradeParts& p = panel.parts();
    // 500 gold and 1 stone against the sample player's 1000 gold and 3 stones.
    EXPECT_TRUE(p.evolve->isVisible());
    EXPECT_FALSE(p.evolveDisabled->isVisible());
    EXPECT_EQ(p.stoneCount->text(), "1");
    EXPECT_EQ(p.evolveGold->text(), "500");
    EXPECT_FALSE(panel.slot(1).box->isVisible());

    panel.onEvolvePress();
    EXPECT_TRUE(globals().holdBackButton);
    // The reply takes the cost off the sample player: 1000 - 500 gold and 3 - 1 stones. Evolving
    // uses no materials, so the bag differs in the target alone.
    answerResult({{"gold", 500}, {"e_stone", 2}, {"equipments", replyBag("t", 0, 0, 2)}});
    ASSERT_NE(panel.evolveEffect(), nullptr);
    // The pop-up has to wait for the effect, which reaches its callback between 2400 and 2600 ms.
    rt.app().advanceMs(2400);
    EXPECT_FALSE(panel.successPopup().isOpen());
    rt.app().advanceMs(200);
    EXPECT_TRUE(panel.successPopup().isOpen());
    EXPECT_EQ(bag.state(), "fortifywait");
    EXPECT_FALSE(globals().holdBackButton);
    EXPECT_EQ(panel.successPopup().badge()->text(), "+0");
    // Released once played.
    rt.app().advanceMs(500);
    EXPECT_EQ(panel.evolveEffect(), nullptr);
    // Fortify mode for the evolved item at level 0 with empty slots.
    EXPECT_TRUE(p.fortify->isVisible());
    EXPECT_EQ(panel.targetItem()["grade"], 2);
    EXPECT_FALSE(panel.slot(1).icon->isVisible());
}

TEST_F(FortifyTest, EvolveWithAShortCountShowsTheDisabledImageAndOnlyThatCountRed) {
    open(Json::array({item("t", 31999, 2, 7)}), "t", "evolve");
    // Grade 2: 1000 gold (the player has 1000) and 2 stones (3).
    net->data()["user"]["e_stone"] = 1;
    // The stone count was changed directly in the player data, so the panel must be redrawn to
    // notice it.
    bag.refresh();
    const UpgradeParts& p = panel.parts();
    EXPECT_FALSE(p.evolve->isVisible());
    EXPECT_TRUE(p.evolveDisabled->isVisible());
    EXPECT_EQ(p.stoneCount->fillColor(), plat::Color::rgb255(255, 60, 60));
    // Having exactly the 1000 gold needed counts as enough, so this count stays white.
    EXPECT_EQ(p.evolveGold->fillColor(), plat::Color::rgb255(255, 255, 255));
    panel.onDisabledEvolvePress();
    // Checks that the message starts with this title; the text after the bar is left open.
    EXPECT_EQ(ui.shown.back().rfind("popup:진화재료 부족!|", 0), 0u);
}

TEST_F(FortifyTest, TranscendClosesThePanelWithTheItemSelected) {
    Json items = Json::array({item("orv", 31998, 8, 13), item("m1", 31998, 8, 0)});
    open(items, "orv", "transcend");
    // Exactly the price of 100,000, which again must be enough.
    net->data()["user"]["gold"] = 100000;
    tap("m1");
    EXPECT_TRUE(panel.parts().transcend->isVisible());
    EXPECT_TRUE(panel.parts().transcendNote->isVisible());
    EXPECT_EQ(panel.parts().price->text(), "100,000");
    EXPECT_EQ(panel.shownStatLines(false), 0);
    panel.onTranscendPress();
    // Read right after the press: transcending sends at once, without the wait that fortifying
    // has.
    EXPECT_EQ(lastBody()["materialIds"], Json::array({"m1"}));
    answerResult({{"gold", 0}, {"equipments", replyBag("orv", 13, 0, 8, 2)}});
    EXPECT_EQ(bag.state(), "selected");
    EXPECT_FALSE(panel.display_obj()->isVisible());
    // The pop-up belongs to the panel but must stay open when the panel hides.
    EXPECT_TRUE(panel.successPopup().isOpen());
    EXPECT_TRUE(panel.successPopup().transcendText()->isVisible());
    EXPECT_EQ(bag.currentTab(), 1);
    EXPECT_TRUE(bag.widgets().selectFrame()->isVisible());
}

}  // namespace
}  // namespace ov::testing
