/*
 * Drives the combo counter by hits and virtual time and checks its text, its flash and the
 * conditions it puts on the hero. RecordingHero stands in as the target and stores each record it
 * is given, while everyTwentieth() builds the entry that the tests register. Entries have to be
 * registered after initialize(), because initializing drops them, though the count and the maximum
 * survive it.
 */
#include <gtest/gtest.h>

#include "battle/effects/combocheck.h"
#include "tests/battle/effects/effects_fixture.h"

namespace ov {
namespace {

class RecordingHero : public ConditionTarget {
public:
    void setCondition(const conditionRecord& record) override { records.push_back(record); }
    std::vector<conditionRecord> records;
};

comboCheckEntry everyTwentieth(std::vector<int> kinds = {6, 7}) {
    comboCheckEntry entry;
    entry.eventType = "condition";
    entry.skillId = 2;
    entry.multiple = 20;
    entry.info.criticalRateInc = 10;
    entry.duration = 5000;
    entry.conditions = std::move(kinds);
    return entry;
}

class Combo : public testing::EffectsTest {
protected:
    Combo() { combo.initialize(&hero); }
    ~Combo() override { combo.removeAll(); }
    void hits(int n) {
        for (int i = 0; i < n; ++i) combo.addCombo();
    }
    // Declared before combo, which goes on calling the hero after initialize(), so it is destroyed
    // later.
    RecordingHero hero;
    comboCheck combo{context};
};

TEST_F(Combo, ScaleRisesToOneAtFifty) {
    const std::pair<int, double> cases[] = {
        {1, 0.7}, {25, 0.7 + 24 * 0.3 / 49}, {49, 0.7 + 48 * 0.3 / 49}, {50, 1}, {80, 1}};
    for (const auto& [count, scale] : cases) {
        EXPECT_DOUBLE_EQ(comboCheck::scaleFor(count), scale) << count;
    }
    hits(25);
    EXPECT_EQ(combo.mainText()->text(), "25 h");
    EXPECT_DOUBLE_EQ(combo.mainText()->xScale(), 0.7 + 24 * 0.3 / 49);
    // x is the text's centre, so adding half the scaled width to 20 keeps the left edge at 20 at
    // any scale.
    EXPECT_DOUBLE_EQ(combo.mainText()->x(), 20 + combo.mainText()->contentWidth() * combo.mainText()->xScale() / 2);
}

TEST_F(Combo, DrawFlashesAndRestsTenPointsUp) {
    combo.addCombo();
    EXPECT_EQ(combo.mainText()->alpha(), 1);
    EXPECT_EQ(combo.flashText()->alpha(), 0);
    ms(100);
    EXPECT_NEAR(combo.mainText()->alpha(), 0, 1e-6);
    EXPECT_NEAR(combo.flashText()->alpha(), 1, 1e-6);
    EXPECT_NEAR(combo.mainText()->y(), 176, 1e-6);
    ms(120);
    EXPECT_NEAR(combo.mainText()->alpha(), 1, 1e-6);
    EXPECT_NEAR(combo.flashText()->alpha(), 0, 1e-6);
    EXPECT_NEAR(combo.mainText()->y(), 171, 1e-6);
    EXPECT_NEAR(combo.flashText()->y(), 171, 1e-6);
}

TEST_F(Combo, EveryTwentiethHitPutsTheEntrysConditionsOnTheHero) {
    combo.setComboCheck(everyTwentieth());
    hits(19);
    EXPECT_TRUE(hero.records.empty());
    hits(1);
    ASSERT_EQ(hero.records.size(), 2u);
    EXPECT_EQ(hero.records[0].skillId, 2);
    EXPECT_EQ(hero.records[0].condition.id, 6);
    EXPECT_EQ(hero.records[1].condition.id, 7);
    EXPECT_EQ(hero.records[0].condition.duration, 5000);
    EXPECT_EQ(hero.records[0].condition.info->criticalRateInc, 10);
    hits(20);
    EXPECT_EQ(hero.records.size(), 4u);
    // These bring the count to 45, which stays the maximum because the runs after the reset reach
    // 20 at most.
    hits(5);
    combo.resetCombo();
    hits(19);
    EXPECT_EQ(hero.records.size(), 4u);  // counting starts again after a reset
    hits(1);
    EXPECT_EQ(hero.records.size(), 6u);
    EXPECT_EQ(combo.getMaxCombo(), 45);
}

// The 40 hits pass two multiples of 20, yet neither the wrong skill nor the wrong event type acts.
TEST_F(Combo, OnlyConditionEntriesOfSkillTwoAct) {
    auto other = everyTwentieth();
    other.skillId = 3;
    auto event = everyTwentieth();
    event.eventType = "sound";
    combo.setComboCheck(other);
    combo.setComboCheck(event);
    hits(40);
    EXPECT_TRUE(hero.records.empty());
    combo.setComboCheck(everyTwentieth({6}));
    combo.setComboCheck(everyTwentieth({6}));
    hits(20);
    EXPECT_EQ(hero.records.size(), 2u);  // registered twice, acts twice
}

TEST_F(Combo, ResetLeavesTheCountVisible300msUnlessANewHitComes) {
    hits(3);
    ms(300);
    combo.resetCombo();
    EXPECT_EQ(combo.count(), 0);
    ms(250);
    EXPECT_EQ(combo.mainText()->alpha(), 1);
    // 330 ms after the reset the 300 ms are over; at 250 ms the text still stood.
    ms(80);
    EXPECT_EQ(combo.mainText()->alpha(), 0);

    combo.resetCombo();
    ms(100);
    // The hit comes 100 ms into the wait and must cancel the pending hide, or the new count would
    // vanish.
    combo.addCombo();
    ms(500);
    EXPECT_EQ(combo.mainText()->text(), "1 h");
    EXPECT_NEAR(combo.mainText()->alpha(), 1, 1e-6);
}

TEST_F(Combo, InitializeKeepsTheCountAndTheMaximumButDropsEntries) {
    combo.setComboCheck(everyTwentieth());
    hits(7);
    combo.removeAll();
    combo.initialize(&hero);
    // 7 + 13 = 20 would trigger the entry if it had survived initialize().
    hits(13);
    EXPECT_EQ(combo.count(), 20);
    EXPECT_TRUE(hero.records.empty());
    EXPECT_EQ(combo.getMaxCombo(), 20);
}

}  // namespace
}  // namespace ov
