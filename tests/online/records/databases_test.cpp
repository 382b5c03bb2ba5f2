// The item and hero databases and the bag helpers on small tables.

#include <gtest/gtest.h>

#include "core/console.h"
#include "online/records/agitdatadb.h"
#include "online/gateway/checkinventory.h"
#include "online/records/inventorydb.h"
#include "online/records/pcdatadb.h"
#include "online/records/useritemdb.h"
#include "online/records/vosteldb.h"
#include "tests/online/online_fixture.h"

namespace ov::test {
namespace {

using plat::Json;
using Shown = std::vector<std::string>;

class DatabasesTest : public OnlineTest {
protected:
    void SetUp() override {
        seedTables();
        loadPlayer();
    }
    InventoryDb& inventory() { return net->inventory(); }
    PcDataDb& pcdata() { return net->pcdata(); }
    // Builds the smallest server object that the tables can fill. The extra object is merged last,
    // so a key in it replaces one of the five base fields.
    Json item(const std::string& id, int equipNo, int grade, int level, int quality = 0, Json extra = Json::object()) {
        Json o = {{"objectId", id}, {"equipNo", equipNo}, {"grade", grade}, {"level", level}, {"quality", quality}};
        o.update(extra);
        return o;
    }
    void bag(const Json& objects) {
        net->data()["equipments"] = objects;
        net->initDB();
    }
};

// Record e1 is built from its own level and grade plus table rows, so the numbers below depend on
// the seeded rows as much as on the player data. A change to either fixture moves them.
TEST_F(DatabasesTest, AnItemRecordJoinsTheServerObjectAndTheTables) {
    // The lookup returns a pointer that is null for an unknown id. It is dereferenced straight
    // away here because e1 belongs to the seeded bag.
    const Json& e1 = *inventory().getItemByIDX("e1");
    EXPECT_EQ(e1["name"], "Old Sword");
    EXPECT_EQ(e1["description"], "A sword");
    EXPECT_EQ(e1["element"], 3);
    EXPECT_EQ(e1["maxLevel"], 6);
    EXPECT_EQ(e1["fortifyGoldNeeded"], 50);
    EXPECT_EQ(e1["expIncrease"], 0.5);  // from the quality row
    EXPECT_EQ(e1["sellPrice"], 113);  // floor(100 * 1 + 100 / 30 * 4)
    EXPECT_EQ(e1["materialExp"], 28);  // the last matching level row
    EXPECT_DOUBLE_EQ(e1["minDmg"].get<double>(), 11);  // percent bonus
    EXPECT_DOUBLE_EQ(e1["maxDmg"].get<double>(), 16.5);
    // The row gives 50 and the bonus adds a fixed 7, whereas the two damage values above grow by a
    // percentage.
    EXPECT_EQ(e1["hp"], 57);  // flat bonus
    EXPECT_EQ(e1["physicalDefense"], 0);  // no stat, no bonus
    EXPECT_EQ(e1["using"], 20001);  // worn by the current hero
    // Pins the total number of fields, so a field that is added, dropped or misspelled in the
    // built record fails here even when no other line names it.
    EXPECT_EQ(e1.size(), 65u + 3u);
}

TEST_F(DatabasesTest, KoreanKeepsTheKoreanName) {
    net->setLanguage(1);
    EXPECT_EQ(inventory().fillData(item("x", 31001, 1, 0))["name"], "낡은 검");
}

// Fields are laid down in order: the options, then the definition row over them, then the bonus on
// top. The option's hp of 5 is therefore lost under the row's 50, while criticalRate, which keeps
// its option value, ends as 3 + 1 = 4 and not 1 + 3 + 1 = 5. A later option replaces an earlier
// one and is not added to it.
TEST_F(DatabasesTest, OptionsTakeEveryFieldButTheDefinitionRowWins) {
    Json built = inventory().fillData(
        item("x", 31001, 1, 4, 0,
             {{"options", {{{"hp", 5}, {"criticalRate", 1}}, {{"criticalRate", 3}}}}, {"special", {{{"mp", -5}}}}}));
    EXPECT_EQ(built["hp"], 57);  // the row's 50, then +7
    EXPECT_EQ(built["criticalRate"], 4);  // the later option, then +1
    EXPECT_EQ(built["mp"], -5);  // negative: no bonus
}

// Each of the first three calls breaks one key of a build that otherwise works: the item number,
// then the grade, then the level. A missing row throws and no half-filled record comes back. The
// last check shows that the number may also be given as text.
TEST_F(DatabasesTest, MissingRowsStopTheBuild) {
    EXPECT_THROW(inventory().fillData(item("x", 39999, 1, 0)), plat::ScriptError);
    EXPECT_THROW(inventory().fillData(item("x", 31001, 5, 0)), plat::ScriptError);
    EXPECT_THROW(inventory().fillData(item("x", 31001, 1, 2)), plat::ScriptError);
    EXPECT_THROW(inventory().getItemInfoByNo(39999), plat::ScriptError);
    EXPECT_EQ(inventory().getItemInfoByNo("31001")["name_eng"], "Old Sword");
}

// The sink writes into a local vector by reference, so it is taken off again before the vector
// goes out of scope. The expected line also carries the bag size, which is 3 for the seeded
// player.
TEST_F(DatabasesTest, AnIdNotInTheBagIsReported) {
    std::vector<std::string> printed;
    setConsoleSink([&](const std::string& line) { printed.push_back(line); });
    EXPECT_EQ(inventory().getItemByIDX("nope"), nullptr);
    setConsoleSink({});
    EXPECT_EQ(printed, std::vector<std::string>{"could not find the item id:\tnope\t#itemS:\t3"});
}

TEST_F(DatabasesTest, FillDataLeavesTheBagAlone) {
    // This is a copy, not a reference, so a change made by fillData would show up as a difference
    // from it.
    Json before = inventory().equipments();
    inventory().fillData(item("x", 32001, 2, 0));
    EXPECT_EQ(inventory().equipments(), before);
    EXPECT_EQ(inventory().getItemByIDX("x"), nullptr);
}

// Slot 1 returns e first for its grade 2, then c before a, because both have grade 1 and c has
// level 4 against 0. The ring d is left out of its tab and also out of getCharInven, which is why
// that list has 4 of the 5 items.
TEST_F(DatabasesTest, TabItemsAreTheHerosItemsOfTheSlotBestFirst) {
    bag(Json::array({item("a", 31001, 1, 0), item("b", 32001, 2, 0), item("c", 31001, 1, 4), item("d", 33001, 1, 0),
                     item("e", 31001, 2, 0)}));
    auto ids = [](const Json& list) {
        Shown out;
        for (const Json& i : list) out.push_back(i["objectId"]);
        return out;
    };
    EXPECT_EQ(ids(inventory().getTabItems(1)), (Shown{"e", "c", "a"}));
    EXPECT_EQ(ids(inventory().getTabItems(2)), Shown{"b"});  // universal
    EXPECT_TRUE(inventory().getTabItems(3).empty());  // another hero's ring
    EXPECT_EQ(ids(inventory().getCharInven()).size(), 4u);
}

// The items are chosen so that both keys matter: d has the best grade but level 0, c and e share
// grade 1 and level 4, and a is the lowest in both. The pair c and e shows that equal items keep
// their bag order.
TEST_F(DatabasesTest, SortOrdersTheBagByLevelOrByGradeRank) {
    const Json objects = Json::array({item("a", 31001, 1, 0), item("b", 31001, 2, 0), item("c", 31001, 1, 4),
                                      item("d", 31001, 8, 0), item("e", 31001, 1, 4)});
    auto order = [this] {
        Shown out;
        for (const Json& i : inventory().equipments()) out.push_back(i["objectId"]);
        return out;
    };
    struct Case {
        const char* kind;
        Shown order;
    };
    const Case cases[] = {
        {"rank", {"d", "b", "c", "e", "a"}},  // best grade first, then highest level; ties keep their order
        {"level", {"c", "e", "d", "b", "a"}},  // highest level first, then best grade
        {"grade", {"a", "b", "c", "d", "e"}},  // no such order: the bag stays as it is
        {"element", {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        // The sort reorders the bag in place, so each case has to start from the original list
        // again.
        bag(objects);
        inventory().sort(c.kind);
        EXPECT_EQ(order(), c.order) << c.kind;
    }
    // The bag's listing sorts again in its own order.
    inventory().sort("rank");
    // Asking for a tab is not a pure read: it rearranges the bag. From d, b, c, e, a the bag
    // becomes lowest grade first, and within grade 1 the level 0 item a comes before c and e. Code
    // that relies on an earlier sort must sort again after this call.
    inventory().getTabItems(1);
    EXPECT_EQ(order(), (Shown{"a", "c", "e", "b", "d"}));
}

// Twelve entries at 10 a page make two pages. Asking for page 3 falls back to page 2, returns its
// two entries and writes the corrected number into the state object, so the caller's page display
// stays in step.
TEST_F(DatabasesTest, Pages) {
    Json list = Json::array();
    for (int i = 1; i <= 12; ++i) list.push_back({{"objectId", "i" + std::to_string(i)}});
    Json state = {{"currentPage", 3}};
    Json page = InventoryDb::getPageItems(list, 3, 10, state);
    EXPECT_EQ(page, Json::parse(R"([{"objectId": "i11"}, {"objectId": "i12"}])"));
    EXPECT_EQ(state["currentPage"], 2);
    Json untouched = {{"currentPage", 1}};
    EXPECT_TRUE(InventoryDb::getPageItems(Json::array(), 1, 10, untouched).empty());
    // Pages count from 1. Entry i10 has index 9 and is the last on page 1, and i11 has index 10
    // and opens page 2. An id that is not in the list gives no page.
    EXPECT_EQ(InventoryDb::getPageByIdx(list, "i10", 10), 1);
    EXPECT_EQ(InventoryDb::getPageByIdx(list, "i11", 10), 2);
    EXPECT_FALSE(InventoryDb::getPageByIdx(list, "nope", 10));
}

// A material needs the target's beyondNo and also its grade, so same7 drops out for its grade and
// other for its number. Number 37035 is accepted although it matches neither. The target itself
// stays in the result, so the function does not filter it out by objectId.
TEST_F(DatabasesTest, TranscendMaterials) {
    Json target = {{"objectId", "t"}, {"beyondNo", 31001}, {"grade", 8}};
    Json list = Json::array({target,
                             {{"objectId", "same7"}, {"beyondNo", 31001}, {"grade", 7}},
                             {{"objectId", "same8"}, {"beyondNo", 31001}, {"grade", 8}},
                             {{"objectId", "universal"}, {"beyondNo", 37035}, {"grade", 1}},
                             {{"objectId", "other"}, {"beyondNo", 32001}, {"grade", 8}}});
    Json got = InventoryDb::getTranscendMaterials(list, target);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]["objectId"], "t");
    EXPECT_EQ(got[1]["objectId"], "same8");
    EXPECT_EQ(got[2]["objectId"], "universal");
}

// The final values are the hero's own row, the passive bonuses and the worn item added together.
// In the sums below the last term of minDmg, maxDmg and hp comes from e1: 11, 16.5 and 57.
TEST_F(DatabasesTest, TheCurrentHerosFinalStats) {
    Json final = pcdata().getFinalData();
    EXPECT_EQ(final["level"], 2);  // items' levels never reach it
    EXPECT_EQ(final["exp"], 5);
    EXPECT_EQ(final["needExp"], 200);
    EXPECT_DOUBLE_EQ(final["minDmg"].get<double>(), 15 + 1 + 11);
    EXPECT_DOUBLE_EQ(final["maxDmg"].get<double>(), 21 + 2 + 16.5);
    EXPECT_EQ(final["normalAttackMinDmg"], 27);
    // The maximum damage is 21 + 2 + 16.5 = 39.5, and the attack value drops the fraction, while
    // maxDmg itself keeps it.
    EXPECT_EQ(final["normalAttackMaxDmg"], 39);
    EXPECT_EQ(final["hp"], 150 + 20 + 57);  // passive 1 at level 2
    EXPECT_EQ(final["mp"], 60 + 5);
    EXPECT_EQ(final["active_skill1_value"], 110);
    EXPECT_EQ(final["unique_skill_value_2"], 2);
    EXPECT_EQ(final["attackElement"], 1);
    EXPECT_EQ(final["defenseElement"], 2);
    EXPECT_EQ(final["basePrice"], 100);
    EXPECT_EQ(final["expIncrease"], 0.5);
    EXPECT_EQ(final["isLocked"], false);
    EXPECT_EQ(pcdata().getAddStats()["level"], 0);
    EXPECT_EQ(pcdata().getEquips()["1"]["objectId"], "e1");
    EXPECT_EQ(net->data()["chars"]["20001"]["equipSlot1"]["equipNo"], 31001);  // the full record now
}

// A locked hero still gets usable stats, so a screen can show one before it is owned. The values
// come from level 1, and nothing is added for equipment.
TEST_F(DatabasesTest, AHeroNotOwnedStandsAtLevelOneWithNothingWorn) {
    Json stats = pcdata().getStats(20002);
    EXPECT_EQ(stats["isLocked"], true);
    EXPECT_EQ(stats["level"], 1);
    EXPECT_EQ(stats["hp"], 110 + 10);
    EXPECT_EQ(stats["active_skill1_value"], 110);
    EXPECT_TRUE(pcdata().getEquips(20002).empty());
    EXPECT_EQ(pcdata().getAddStats(20002)["hp"], 0);
}

// With bonuses of 1 and 2 the damage range is 100 to 150. The normal attack raises it by 10
// percent and 5 points, giving 115 and 170, and the skill attack by 20 percent, giving 120 and
// 180. Hit points are cut to a whole number, 802.7 + 10 becoming 812, but defence keeps its half:
// 79.5 + 1 = 80.5.
TEST_F(DatabasesTest, DamageRangesAndWholeHitPoints) {
    net->setBox("json_charlevelinfo_20004", {{"hash", "x"},
                                             {"data",
                                              {{{"level", 1},
                                                {"minDmg", 99},
                                                {"maxDmg", 148},
                                                {"normalAttIncrease", 10},
                                                {"normalAttAdd", 5},
                                                {"skillAttIncrease", 20},
                                                {"hp", 802.7},
                                                {"physicalDefense", 79.5}}}}});
    Json u = sampleUserData();
    // Hero 20004 borrows the skills of 20003, so the passive bonuses have something to come from
    // without a skill list of its own.
    u["user"]["char20004"] = {{"code", 20004}, {"level", 1}, {"skills", u["user"]["char20003"]["skills"]}};
    loadPlayer(u);
    Json final = pcdata().getFinalData(20004);
    EXPECT_EQ(final["normalAttackMinDmg"], 115);
    EXPECT_EQ(final["normalAttackMaxDmg"], 170);
    EXPECT_EQ(final["skillAttackMinDmg"], 120);
    EXPECT_EQ(final["skillAttackMaxDmg"], 180);
    EXPECT_EQ(final["hp"], 812);
    EXPECT_DOUBLE_EQ(final["physicalDefense"].get<double>(), 80.5);
}

// An unknown hero code does not throw, unlike an unknown item number. It yields zeroed stats and
// no equipment.
TEST_F(DatabasesTest, UnknownHeroCodesGiveTheLayout) {
    EXPECT_EQ(pcdata().getStats(12345)["hp"], 0);
    EXPECT_TRUE(pcdata().getEquips(12345).empty());
}

// A worn slot holds only an objectId until it is matched with the bag. When there is no match, the
// slot is missing from getEquips and the player data keeps the bare reference, so nothing is
// erased.
TEST_F(DatabasesTest, AWornReferenceNotInTheBagIsLeftAsItIs) {
    Json u = sampleUserData();
    u["user"]["char20001"]["equipSlot2"] = {{"objectId", "gone"}};
    loadPlayer(u);
    EXPECT_FALSE(pcdata().getEquips().contains("2"));
    EXPECT_EQ(net->data()["chars"]["20001"]["equipSlot2"], (Json{{"objectId", "gone"}}));
}

// Five free places are required, so 95 items pass and 96 do not. The third case holds 105 objects
// and still passes, because the 10 items of another hero are not counted.
TEST_F(DatabasesTest, BagSpaceCheck) {
    struct Case {
        int usable;
        int otherHeros;
        bool passes;
    };
    for (Case c : {Case{95, 0, true}, Case{96, 0, false}, Case{95, 10, true}}) {
        SCOPED_TRACE(c.usable);
        Json objects = Json::array();
        for (int i = 0; i < c.usable; ++i) objects.push_back(item("u" + std::to_string(i), 32001, 2, 0));
        for (int i = 0; i < c.otherHeros; ++i) objects.push_back(item("o" + std::to_string(i), 33001, 1, 0));
        bag(objects);
        // Starts a run of battles so that both outcomes can be seen: a pass leaves its count at
        // 60, and a full bag sets it to 0 as soon as the question is shown.
        net->session().setConsecutiveBattle();
        ui.shown.clear();
        std::vector<bool> answers;
        CheckInventory(*net).check("play", [&](bool ok) { answers.push_back(ok); });
        if (c.passes) {
            EXPECT_EQ(answers, std::vector<bool>{true});
            EXPECT_EQ(net->session().getConsecutiveBattleCount(), 60);
        } else {
            // A full bag gives no answer until the player replies. Pressing yes opens the
            // equipment scene and only then reports false, so the caller must not expect an
            // immediate callback.
            EXPECT_TRUE(answers.empty());
            EXPECT_EQ(ui.shown, Shown{"yesno:Your Equip bag is full !!|A minimum of 5 spaces is required.\n"
                                      "Would you like to organize your Equip Bag?"});
            EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
            ui.pressYes();
            EXPECT_EQ(ui.shown.back(), "scene:scene.equipscene.equipscene");
            EXPECT_EQ(answers, std::vector<bool>{false});
        }
    }
}

// The number may be given as text or as an integer. An unknown number returns null here, where the
// inventory's lookup by number throws, so callers of this one have to test the pointer.
TEST_F(DatabasesTest, TheEvolutionStoneIsTheOnlyUserItem) {
    UserItemDb items;
    ASSERT_NE(items.getItemInfoByNo("10004"), nullptr);
    EXPECT_EQ((*items.getItemInfoByNo(10004))["name_eng"], "Evolution Stone");
    EXPECT_EQ(items.getItemInfoByNo(10001), nullptr);
}

TEST_F(DatabasesTest, OneHubDataLayerServesTheDailyResetTheRollBookAndTheHideout) {
    VostelDb vostel(*net);
    // The daily reset writes its counters into it, on the gateway's clock.
    vostel.purchases().goldBoughtTime = net->getCurrentTime() - 2 * 86400;
    vostel.purchases().buyGoldUsedCount = 7;
    systemevent::resets(vostel);
    EXPECT_EQ(vostel.purchases().buyGoldUsedCount, 0);
    EXPECT_EQ(vostel.purchases().canBuyGoldCount, 99);
    EXPECT_EQ(vostel.purchases().goldBoughtTime, net->getCurrentTime());
    // The roll book reads and writes its attendance there too.
    Attendance& attendance = vostel.attendance();
    // The values are written through a new call and read through the reference taken before it,
    // which shows that both reach the same object and not a copy.
    vostel.attendance().rolledToday = true;
    vostel.attendance().rolledCount = 4;
    EXPECT_TRUE(attendance.rolledToday);
    EXPECT_EQ(attendance.rolledCount, 4);
    // The hideout helper reads its items: the hideout of the player state.
    EXPECT_EQ(vostel.items(), (plat::Json{{"agitLevel", 1}, {"agitExp", 10}}));
    EXPECT_EQ(vostel.getAgitUploadTable(), vostel.items());
}

// These rows name the requirement needExp instead of maxExp, and both spellings must give the same
// climb. After the level rises, needExp() answers from the new level's row, 50 instead of 40.
TEST_F(DatabasesTest, TheOlderHideoutRowsGiveTheirNeedExp) {
    net->setBox("json_azitlevelinfo",
                plat::Json{{"hash", "h"},
                           {"data", {{{"agitLevel", 1}, {"needExp", 40}}, {{"agitLevel", 2}, {"needExp", 50}}}}});
    VostelDb vostel(*net);
    AgitDataDb agit(*net, vostel);
    agit.initialize();
    EXPECT_EQ(agit.needExp(), 40);
    AgitDataDb::Progress p = agit.earnExp(30);  // 10 + 30 reaches level 1's 40
    EXPECT_EQ(p.level, 2);
    EXPECT_EQ(p.exp, 0);
    EXPECT_EQ(agit.needExp(), 50);
}

// The fixture's hideout rows have the shape the game's table has: level,
// maxExp, maxFate.
TEST_F(DatabasesTest, HideoutExperienceClimbsLevelByLevel) {
    VostelDb vostel(*net);
    AgitDataDb agit(*net, vostel);
    agit.initialize();
    EXPECT_EQ(agit.level(), 1);
    EXPECT_EQ(agit.exp(), 10);
    EXPECT_EQ(agit.needExp(), 100);
    // The hero starts with 10, so 90 more makes exactly 100. Reaching the requirement is enough to
    // rise, and 0 is left over.
    AgitDataDb::Progress p = agit.earnExp(90);  // exactly the requirement
    EXPECT_EQ(p.level, 2);
    EXPECT_EQ(p.exp, 0);
    p = agit.earnExp(260);  // level 2 needs 200; level 3 has no row, so it stops there
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.exp, 60);
}

}  // namespace
}  // namespace ov::test
