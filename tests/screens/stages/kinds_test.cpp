// The four kinds of stage list: what each reports, lists and writes.

#include <gtest/gtest.h>

#include <memory>

#include "core/services/ga.h"
#include "screens/common/contentlock.h"
#include "screens/stages/advent.h"
#include "screens/stages/dungeon.h"
#include "screens/stages/weekday.h"
#include "tests/screens/stages/stages_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

constexpr double kTuesday = 1700000000;  // 2023-11-14, weekday 3 by the server clock (UTC)

class KindsTest : public StagesTest {
protected:
    // Day 1 is Sunday, since day 3 is Tuesday. Adding 7 before the remainder keeps the offset
    // between 0 and 6 whole days, so the clock never falls before kTuesday: day 4 adds one day,
    // while day 1 adds (1 - 3 + 7) % 7 = 5 and lands on the Sunday after.
    void setDay(int weekDay) { net->data()["time"] = kTuesday + 86400.0 * ((weekDay - 3 + 7) % 7); }
    std::vector<Json> shownIds(const MapSelectBase& list) const {
        std::vector<Json> ids;
        // Slots count from 1, and a hidden slot is passed over whatever row it holds, so the
        // result is what the current page shows, in slot order.
        for (int i = 1; i <= kSlotsPerPage; ++i)
            if (list.slot(i).picture->isVisible()) ids.push_back(list.slot(i).stage["stageID"]);
        return ids;
    }
};

TEST_F(KindsTest, WeekdayDungeonNames) {
    const char* const english[] = {"Magical Forest",       "Queen of Water",   "Monarch of Fire",
                                   "Goddess of Earth",     "Warrior of Light", "The Guide of Darkness",
                                   "Dream of the Princess"};
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(weekdayDungeonName(day, true), english[day - 1]);
    EXPECT_EQ(weekdayDungeonName(4, false), "대지의 여신");
    EXPECT_EQ(weekdayDungeonName(1, false), "마력의 숲");
}

TEST_F(KindsTest, TheWeeklyListOpensOnFreshRecordsWithTodaysDungeon) {
    // Tuesday's and Wednesday's dungeons hold two stages each, the Forest one.
    Json rows = Json::array();
    for (const Json& row : fixtureStages()) {
        rows.push_back(row);
        const int id = row["stageID"].get<int>();
        if (id != 813 && id != 814) continue;
        // The copy keeps unlockStageID -1, so 833 and 834 are open without any record. Today's act
        // needs this second stage because the tab of an act with a single stage is refused, and
        // pressTab(1) below has to succeed.
        Json second = row;
        second["stageID"] = id + 20;
        second["stageNum"] = 2;
        rows.push_back(second);
    }
    setTable("stageinfo", rows);
    auto list = std::make_shared<WeekDay>(listContext());
    list->initialize();
    EXPECT_EQ(list->tabLabel(1).text(), "Goddess of Earth");
    EXPECT_EQ(list->tabLabel(2).text(), "Forest of Evolution");
    list->show(std::nullopt);
    EXPECT_EQ(context->ga().getCurrentScene(), "mapselect/weekly/");
    // The list stays hidden while the request is pending, so the selection and the slots are
    // judged on the records of the answer.
    EXPECT_FALSE(list->display_obj()->isVisible());
    ASSERT_EQ(lastFunction(), "checkResetStages");
    answerResult({{"stages", Json::array({{{"stageId", 813}, {"clear_rank", 6}, {"reset", 0}, {"run_count", 0}}})}});
    EXPECT_TRUE(list->display_obj()->isVisible());
    EXPECT_EQ(list->weekDay(), 3);
    EXPECT_EQ(list->tabLabel(1).text(), "Monarch of Fire");
    // It opens at the last open stage, the Forest's; the first tab holds today's.
    EXPECT_EQ(list->currentAct(), 2);
    list->pressTab(1);
    EXPECT_EQ(shownIds(*list), (std::vector<Json>{813, 833}));
    EXPECT_TRUE(list->slot(1).grade->isVisible());
    EXPECT_TRUE(ContentLock(*net, rt.app().tweens()).getIfBeen("weeklyStage"));
    // Past midnight the next refresh lists the next day's stages.
    setDay(4);
    // No second answer is given here: the refresh alone takes the new day from the server clock
    // and changes both the first tab's label and the slots.
    list->refresh();
    EXPECT_EQ(list->tabLabel(1).text(), "Goddess of Earth");
    EXPECT_EQ(shownIds(*list), (std::vector<Json>{814, 834}));
    // The Forest's act holds a single stage: its tab refuses it, open as it is.
    list->pressTab(2);
    EXPECT_TRUE(ui.has("popup:Impossible entry|You must clear all scenes of the previous Act."));
    EXPECT_EQ(list->currentAct(), 1);
    list->removeAll();
}

TEST_F(KindsTest, TheWeeklyListOpensAtAGivenStage) {
    auto list = std::make_shared<WeekDay>(listContext());
    list->initialize();
    // 821 has unlockStageID -1, so it can be selected although the answer carries no records at
    // all. Its row has actNum 2, which gives the expected act.
    list->show(821);
    answerResult({{"stages", Json::array()}});
    EXPECT_EQ(list->currentAct(), 2);
    EXPECT_EQ(list->currentStageID(), 821);
    EXPECT_TRUE(list->selectFrame()->isVisible());
    list->removeAll();
}

TEST_F(KindsTest, TheSecretDungeonReportsOnlyItsOwnName) {
    context->ga().enterScene("village/");
    auto list = std::make_shared<Dungeon>(listContext());
    list->initialize();
    list->show(std::nullopt);
    list->refresh();
    EXPECT_EQ(context->ga().getCurrentScene(), "mapselect/dungeon/");
    list->onBack();
    EXPECT_EQ(context->ga().getCurrentScene(), "village/");
    EXPECT_EQ(list->tab(1).label->text(), "Secret");
    // 402 waits for 401, which nothing here clears; a locked stage is listed all the same.
    EXPECT_EQ(shownIds(*list), (std::vector<Json>{401, 402}));
    EXPECT_FALSE(list->difficultyButton(1)->isVisible());
    list->removeAll();
}

TEST_F(KindsTest, TheAdventListHoldsTheOpenAdventsStagesOnly) {
    net->setBox("adventopenno", 2);
    auto list = std::make_shared<Advent>(listContext());
    list->initialize();
    list->show(std::nullopt);
    list->refresh();
    EXPECT_EQ(context->ga().getCurrentScene(), "mapselect/advent/");
    // 502 holds its advent number as the text "2" and still matches the open number 2. 503 holds
    // "-" and 504 holds 1, so both stay out.
    EXPECT_EQ(shownIds(*list), (std::vector<Json>{501, 502}));
    EXPECT_EQ(list->des().parts().number->text(), "Advent Dungeon 2F");
    EXPECT_EQ(list->tab(1).label->text(), "Advent");
    net->setBox("adventopenno", 1);
    // The advent number is taken over before the redraw, so that the slots are filtered by 1 and
    // only 504 is left.
    list->refreshAdventNo();
    list->refresh();
    EXPECT_EQ(shownIds(*list), (std::vector<Json>{504}));
    list->removeAll();
}

}  // namespace
}  // namespace ov::test
