/*
 * Drives the skill panel with touches against sample player records and checks prices, texts,
 * requests and back-key handling. uiRows supplies the rows to draw, loadHero the levels, points
 * and currency, and open shows the panel and refreshes it from both. A level-up or a reset goes
 * out as one request and disables its button; answerResult then delivers the reply, from which the
 * panel redraws and enables the button again. Tests that load new data while the panel is open
 * refresh it before the next press.
 */
#include "growth/skills/skill.h"

#include "core/services/ga.h"
#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "screens/common/contentlock.h"
#include "platform/input/input.h"
#include "tests/growth/growth_fixture.h"
#include "tests/online/online_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

// Builds one row of the panel's table. var and var2 name the values that replace the %s marks in
// the description. The English text has two marks when var2 is given, so the shared row reads
// "From 4 to 8" at level 4, while the Korean text has one mark in either case.
Json uiRow(int character, int tab, const std::string& variable, const std::string& var = "",
           const std::string& var2 = "") {
    return {{"character", character},
            {"tabNum", tab},
            {"variable", variable},
            {"fileName", "icon_" + variable},
            {"skillName", variable + " 한"},
            {"skillName_eng", variable + " en"},
            {"skillDescription", "%s 증가"},
            {"skillDescription_eng", var2.empty() ? "Up by %s" : "From %s to %s"},
            {"var", var},
            {"var2", var2}};
}

// Tab 1 holds one own row, one row of another hero and one row for every
// hero; tab 2 holds eight rows of the hero, the last with no level stored.
Json uiRows() {
    Json rows = Json::array({uiRow(20001, 1, "active_skill1_lv", "active_skill1"),
                             uiRow(20002, 1, "active_skill2_lv", "active_skill2"),
                             uiRow(20000, 1, "hyper_skill_lv", "passive_skill3_min", "passive_skill3_max")});
    for (int n = 1; n <= 7; ++n) {
        const std::string key = "passive_skill" + std::to_string(n);
        // Skill 3 has a minimum and a maximum instead of a single value, so its row names the
        // minimum.
        rows.push_back(uiRow(20001, 2, key + "_lv", key == "passive_skill3" ? "passive_skill3_min" : key));
    }
    rows.push_back(uiRow(20001, 2, "passive_skill8_lv", "passive_skill8"));
    return rows;
}

class SkillPanelTest : public GrowthTest {
protected:
    SkillPanelTest() {
        // The table has to be in place before open initializes the panel.
        net->setBox("json_skilluiinfo", Json{{"hash", "ui_1.json"}, {"data", uiRows()}});
        context->ga().reset();
        // Starts from a known scene, so closing the panel can be checked to return to "village/".
        context->ga().enterScene("village/");
        screenKey = globals().backKeys.push(BackHandler([this] { ++villageBacks; }));
    }

    // The sample player with these skill levels, skill points and gold.
    void loadHero(const Json& levels, double skillPoint, double gold, double cash = 500) {
        Json user = test::sampleUserData();
        // The record holds the hero twice, as the current character and under its own key. Both
        // get the same values, or readers of the two would disagree. Skills not named in levels
        // keep their sample values.
        for (const char* pointer : {"currentCharacterPointer", "char20001"}) {
            Json& hero = user["user"][pointer];
            for (const auto& [key, level] : levels.items()) hero["skills"][key] = level;
            hero["skill_point"] = skillPoint;
        }
        user["user"]["gold"] = gold;
        user["user"]["cash"] = cash;
        net->player().setUserData(user);
        // Runs after setUserData, so that it works from the new record.
        net->initDB();
    }

    SkillPanel& open(CurrencyBar* bar = nullptr) {
        // Initializes once, so a currency bar passed to a later call has no effect. The refresh
        // comes last and draws the current character's data.
        if (!panel.uiinitialized()) panel.initialize(bar);
        panel.show();
        panel.refresh(net->getCurrentCharacter());
        return panel;
    }

    // Tests compare this with a count taken earlier, since requests made during the setup stay in
    // the list.
    std::size_t sent() const { return http.sent.size(); }

    int villageBacks = 0;
    // Declared before the panel, and so destroyed after it, because the panel's callback uses it.
    ContentLock contentLock{*net, rt.app().tweens()};
    SkillPanel panel{*context, *net, [this](const std::string& key) { contentLock.setIfBeen(key); }};
    BackKeyScope screenKey;
};

TEST_F(SkillPanelTest, PricesAndPlusFollowTheLevelTheGoldAndThePoints) {
    struct Case {
        const char* what;
        Json level;  // null: not stored
        double skillPoint, gold;
        int shownLevel;
        double needGold, needSp;
        bool plus;
        UpAble upAble;
        bool goldRed, spRed;
    };
    // The fixture prices reaching level n at 100 n gold and 1 point.
    const Case cases[] = {
        {"level 98 pays for 99", 98, 5, 10000, 98, 9900, 1, true, UpAble::Yes, false, false},
        {"level 99 is the top", 99, 5, 10000, 99, 0, 0, false, UpAble::Yes, false, false},
        {"level 0 is shown as 1", 0, 5, 10000, 1, 200, 1, true, UpAble::Yes, false, false},
        {"gold equal to the price", 1, 5, 200, 1, 200, 1, true, UpAble::Yes, false, false},
        {"one gold short", 1, 5, 199, 1, 200, 1, true, UpAble::Gold, true, false},
        {"points short", 1, 0, 10000, 1, 200, 1, true, UpAble::SkillPoint, false, true},
        {"both short: the points win", 1, 0, 0, 1, 200, 1, true, UpAble::SkillPoint, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadHero({{"active_skill1_lv", c.level}}, c.skillPoint, c.gold);
        open();
        SkillBox& b = panel.box(0);
        EXPECT_EQ(b.view().variable, "active_skill1_lv");
        EXPECT_EQ(b.levelText()->text(), "Lv." + std::to_string(c.shownLevel));
        EXPECT_EQ(b.view().needGold, c.needGold);
        EXPECT_EQ(b.view().needSp, c.needSp);
        EXPECT_EQ(b.plus()->isVisible(), c.plus);
        EXPECT_EQ(b.upAble(), c.upAble);
        EXPECT_EQ(b.goldRedText()->isVisible(), c.goldRed);
        // Gold has two text objects that take turns being visible, while the points use one text
        // that changes colour.
        EXPECT_EQ(b.goldText()->isVisible(), !c.goldRed);
        EXPECT_EQ(b.spText()->fillColor(),
                  c.spRed ? plat::Color::rgb255(205, 0, 0) : plat::Color::rgb255(255, 240, 170));
        // The description takes the values of the shown level.
        EXPECT_EQ(b.descriptionText()->text(), std::to_string(10 * c.shownLevel) + " 증가");
        // Closes the panel so that the next case opens it anew and the back handlers do not pile
        // up.
        panel.onBack();
    }
}

TEST_F(SkillPanelTest, ASkillWithNoStoredLevelShowsLevelOneAndNoPlus) {
    loadHero(Json::object(), 3, 1000);
    open();
    panel.selectTab(2);
    SkillBox& last = panel.box(6);
    EXPECT_EQ(last.view().variable, "passive_skill7_lv");
    // The eighth row is counted in the scroll height but has no box.
    EXPECT_EQ(panel.scrollView()->scrollHeight(), 4 * 196);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(panel.box(i).group()->isVisible()) << i;

    Json rows = uiRows();
    // The hero has no skill of this name, so no level can be found: the box falls back to level 1
    // and offers no plus.
    rows[0]["variable"] = "not_a_skill_lv";
    net->setBox("json_skilluiinfo", Json{{"hash", "ui_2.json"}, {"data", rows}});
    // A new panel is used because the fixture's one is already initialized with the earlier table.
    // It is not shown, so it needs no visit callback.
    SkillPanel fresh(*context, *net, nullptr);
    fresh.initialize(nullptr);
    fresh.refresh(20001);
    EXPECT_EQ(fresh.box(0).levelText()->text(), "Lv.1");
    EXPECT_FALSE(fresh.box(0).plus()->isVisible());
}

TEST_F(SkillPanelTest, RowsForEveryHeroShowForEachHeroAndOwnRowsOnlyForTheirs) {
    struct Case {
        int hero;
        std::vector<std::string> variables;
    };
    const Case cases[] = {{20001, {"active_skill1_lv", "hyper_skill_lv"}},
                          {20002, {"active_skill2_lv", "hyper_skill_lv"}},
                          {20003, {"hyper_skill_lv"}}};
    loadHero(Json::object(), 3, 1000);
    panel.initialize(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hero);
        panel.refresh(c.hero);
        EXPECT_EQ(panel.curCharacter(), c.hero);
        for (int i = 0; i < SkillPanel::kBoxes; ++i) {
            const bool used = i < static_cast<int>(c.variables.size());
            // Boxes beyond the hero's rows must be hidden again: going from two rows to one would
            // otherwise leave the second box of the hero before.
            EXPECT_EQ(panel.box(i).group()->isVisible(), used) << i;
            if (used) {
                EXPECT_EQ(panel.box(i).view().variable, c.variables[static_cast<std::size_t>(i)]);
            }
        }
        // One or two boxes fit on a single line, so the height is the same for all three heroes.
        EXPECT_EQ(panel.scrollView()->scrollHeight(), 196);
    }
    // A refresh without a hero keeps the last one.
    panel.refresh();
    EXPECT_EQ(panel.curCharacter(), 20003);
}

TEST_F(SkillPanelTest, TheSharedRowFillsBothValuesOfItsLevel) {
    loadHero({{"hyper_skill_lv", 4}}, 3, 1000);
    // The language is set before this panel is made, so its texts are loaded in English from the
    // start.
    setLanguage(kLanguageEnglish);
    SkillPanel english(*context, *net, nullptr);
    english.initialize(nullptr);
    english.refresh(20001);
    EXPECT_EQ(english.box(1).nameText()->text(), "hyper_skill_lv en");
    // In the fixture's table the minimum equals the level and the maximum is twice the level, so
    // level 4 gives 4 and 8.
    EXPECT_EQ(english.box(1).descriptionText()->text(), "From 4 to 8");
    EXPECT_EQ(english.heroNameText()->text(), "Dadazed");
    EXPECT_EQ(english.heroLevelText()->text(), "Lv. 2");
    EXPECT_EQ(english.skillPointText()->text(), "3");
}

TEST_F(SkillPanelTest, ADescriptionIsFilledAsTextNeverAsAFormat) {
    Json rows = uiRows();
    rows[0]["skillDescription"] = "%d%n%x %s%s%s";
    net->setBox("json_skilluiinfo", Json{{"hash", "ui_3.json"}, {"data", rows}});
    loadHero({{"active_skill1_lv", 3}}, 3, 1000);
    open();
    // Level 3 gives the value 30, which replaces the first %s. With no second value the other
    // marks stay as they are, and %d, %n and %x are plain text; a printf-style call would look for
    // arguments that do not exist.
    EXPECT_EQ(panel.box(0).descriptionText()->text(), "%d%n%x 30%s%s");
}

TEST_F(SkillPanelTest, ALevelUpSendsOnceAndRedrawsFromTheReply) {
    loadHero({{"active_skill1_lv", 98}}, 5, 10000);
    test::CountingBar bar;
    open(&bar);
    const std::size_t before = sent();
    panel.box(0).plus()->setEnabled(true);
    // Press and release on the plus.
    const plat::Point at = panel.box(0).plus()->localToContent({0, 0});
    touch(plat::TouchPhase::Began, at.x, at.y);
    touch(plat::TouchPhase::Ended, at.x, at.y);
    ASSERT_EQ(sent(), before + 1);
    EXPECT_NE(http.last().request.url.find("/functions/skillLvUp"), std::string::npos);
    EXPECT_EQ(lastBody()["skill"], "active_skill1_lv");
    // Disabled as soon as the request goes out, which is what makes the second press below send
    // nothing.
    EXPECT_FALSE(panel.box(0).plus()->isEnabled());
    // A second press while the call runs sends nothing.
    touch(plat::TouchPhase::Began, at.x, at.y);
    touch(plat::TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(sent(), before + 1);

    Json skills = net->getChar()["skills"];
    skills["active_skill1_lv"] = 99;
    // The reply matches the price of level 99: 10000 less 9900 leaves 100 gold, and one of the 5
    // points is spent. It carries the whole skill set, hence the copy changed in one place.
    answerResult({{"gold", 100}, {"skill_point", 4}, {"skills", skills}});
    EXPECT_TRUE(panel.box(0).plus()->isEnabled());
    EXPECT_EQ(panel.box(0).levelText()->text(), "Lv.99");
    EXPECT_EQ(panel.box(0).view().needGold, 0);
    EXPECT_EQ(panel.box(0).view().needSp, 0);
    // The hero went from 98 to the top level, so the redraw must also take the plus away.
    EXPECT_FALSE(panel.box(0).plus()->isVisible());
    EXPECT_EQ(panel.skillPointText()->text(), "4");
    EXPECT_GE(bar.refreshes, 1);
}

TEST_F(SkillPanelTest, ShortagesAreToldAndNothingIsSent) {
    struct Case {
        double skillPoint, gold;
        std::string shown;
    };
    // Level 2 costs 200 gold and 1 point, so 199 is one short. With both missing, the notice about
    // points is expected.
    const Case cases[] = {{5, 199, "lack:gold"},
                          {0, 10000, "popup:|스킬포인트가 부족합니다. "},
                          {0, 0, "popup:|스킬포인트가 부족합니다. "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        loadHero({{"active_skill1_lv", 1}}, c.skillPoint, c.gold);
        open();
        // Cleared after opening, so a message from the case before cannot satisfy the check below.
        ui.shown.clear();
        const std::size_t before = sent();
        const plat::Point at = panel.box(0).plus()->localToContent({0, 0});
        touch(plat::TouchPhase::Began, at.x, at.y);
        touch(plat::TouchPhase::Ended, at.x, at.y);
        EXPECT_EQ(sent(), before);
        EXPECT_TRUE(ui.has(c.shown)) << (ui.shown.empty() ? "" : ui.shown.back());
        panel.onBack();
    }
}

TEST_F(SkillPanelTest, ADragThatStartsOnAPlusScrollsTheList) {
    loadHero(Json::object(), 5, 10000);
    open();
    panel.selectTab(2);
    // Choosing a tab scrolls to the top a frame later. Waiting for that first keeps it from
    // undoing the drag.
    rt.app().advanceFrames(2);
    const std::size_t before = sent();
    const plat::Point at = panel.box(2).plus()->localToContent({0, 0});
    touch(plat::TouchPhase::Began, at.x, at.y);
    touch(plat::TouchPhase::Moved, at.x, at.y - 40);
    // The finger has moved 80 in two steps, so the release no longer counts as a press on the plus
    // and the content moves up instead.
    touch(plat::TouchPhase::Moved, at.x, at.y - 80);
    touch(plat::TouchPhase::Ended, at.x, at.y - 80);
    EXPECT_EQ(sent(), before);
    EXPECT_LT(panel.scrollView()->contentPosition().y, 0);
    // Another tab scrolls back to the top one frame later.
    panel.selectTab(1);
    rt.app().advanceFrames(2);
    EXPECT_EQ(panel.scrollView()->contentPosition().y, 0);
}

TEST_F(SkillPanelTest, ResetAsksFirstAndChecksWhatItCan) {
    // Every skill at 1: only the notice.
    loadHero({{"passive_skill1_lv", 1}}, 0, 1000);
    open();
    const std::size_t before = sent();
    panel.resetButton()->setEnabled(true);
    // The button stays where it is, so this point serves all three presses of the test.
    const plat::Point at = panel.resetButton()->localToContent({0, 0});
    touch(plat::TouchPhase::Began, at.x, at.y);
    touch(plat::TouchPhase::Ended, at.x, at.y);
    EXPECT_TRUE(ui.has("popup:|초기화할 스킬이 없습니다."));
    // No question was asked, so there is no action that a yes could run.
    EXPECT_FALSE(ui.yesAction);
    EXPECT_EQ(sent(), before);

    // 99 diamonds: the question, then the diamond shortage.
    loadHero({{"active_skill1_lv", 3}}, 0, 1000, 99);
    // loadHero changed the record under an open panel, so the panel has to be refreshed before the
    // next press.
    panel.refresh();
    touch(plat::TouchPhase::Began, at.x, at.y);
    touch(plat::TouchPhase::Ended, at.x, at.y);
    ASSERT_TRUE(ui.has("yesno:|다이아 100개를 사용하여 \n스킬을 초기화하시겠습니까?"));
    // The diamonds are checked after the yes, so the player sees the question even with 99 of the
    // 100 needed.
    ui.pressYes();
    EXPECT_TRUE(ui.has("lack:dia"));
    EXPECT_EQ(sent(), before);

    // Enough diamonds: one reset call, redrawn from its reply.
    loadHero({{"active_skill1_lv", 3}}, 0, 1000, 100);
    panel.refresh();
    touch(plat::TouchPhase::Began, at.x, at.y);
    touch(plat::TouchPhase::Ended, at.x, at.y);
    // Exactly 100 diamonds meet the price, so this time the yes sends the request.
    ui.pressYes();
    ASSERT_EQ(sent(), before + 1);
    EXPECT_NE(http.last().request.url.find("/functions/skillReset"), std::string::npos);
    EXPECT_FALSE(panel.resetButton()->isEnabled());
    Json skills = net->getChar()["skills"];
    skills["active_skill1_lv"] = 1;
    // Going from level 3 back to 1 returns the two points spent, and the 100 diamonds are gone.
    answerResult({{"gold", 1000}, {"cash", 0}, {"skill_point", 2}, {"skills", skills}});
    EXPECT_TRUE(panel.resetButton()->isEnabled());
    EXPECT_EQ(net->getCash(), 0);
    EXPECT_EQ(panel.box(0).levelText()->text(), "Lv.1");
    EXPECT_EQ(panel.skillPointText()->text(), "2");
}

TEST_F(SkillPanelTest, ShowTakesTheBackKeyAndCloseGivesItBack) {
    loadHero(Json::object(), 3, 1000);
    EXPECT_FALSE(contentLock.getIfBeen("skill"));
    open();
    EXPECT_EQ(context->ga().getCurrentScene(), "skill/");
    EXPECT_TRUE(contentLock.getIfBeen("skill"));
    EXPECT_TRUE(panel.display_obj()->isVisible());
    // Stops the test here if no handler is set, since calling an empty function would throw.
    ASSERT_TRUE(globals().backKeys.top().action());
    // Runs a copy of the handler, because closing the panel takes the original off the stack
    // during the call.
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(panel.display_obj()->isVisible());
    EXPECT_EQ(context->ga().getCurrentScene(), "village/");
    ASSERT_TRUE(globals().backKeys.top().action());
    // The village handler is on top again, so this second press reaches it and is counted once.
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(villageBacks, 1);

    // The tab survives closing and opening again.
    open();
    panel.selectTab(3);
    panel.onBack();
    // The panel is not initialized a second time, so the chosen tab is kept.
    open();
    EXPECT_EQ(panel.currentTab(), 3);
    // The chosen tab carries its pressed picture, and the first tab must be back to its unpressed
    // one.
    EXPECT_EQ(panel.tab(3)->sheetFrame(), panel.sheet()->frameIndex("tap_highper_press"));
    EXPECT_EQ(panel.tab(1)->sheetFrame(), panel.sheet()->frameIndex("tap_active_out"));
}

}  // namespace
}  // namespace ov::testing
