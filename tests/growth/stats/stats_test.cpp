/*
 * Drives a character panel against a recording bag and figure, then checks what it draws and what
 * it reports back. The fixture's constructor wires the bag in and runs the panel, so a test body
 * starts with the first drawing done and its figure entries already in the log. The summary test
 * works out its expected numbers from the player's stat records, while the detail test edits a
 * copy of one. The detail view's row table is also loaded by itself, without the fixture.
 */
#include "growth/stats/stats.h"

#include "core/globals.h"
#include "growth/items/description.h"
#include "online/gateway/module_network.h"
#include "online/records/pcdatadb.h"
#include "tests/growth/fake_figure.h"
#include "tests/growth/growth_fixture.h"
#include "tests/online/online_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

// Selecting and refreshing share one list, so their order can be compared; setting the item or the
// state leaves no entry there. The state starts as "sell", so finding "selected" later proves a
// change.
class FakeBag : public BagView {
public:
    // A null record means no current item. Otherwise the pointer leads to the member itself, so
    // the next setCurrentItem changes what it points to.
    const Json* currentItem() const override { return current.is_null() ? nullptr : &current; }
    void setCurrentItem(const Json& record) override { current = record; }
    void selectItemByIdx(const std::string& id) override { calls.push_back("select " + id); }
    void setState(const std::string& s) override { state = s; }
    void refresh() override { calls.push_back("refresh"); }
    Json current;
    std::string state = "sell";
    std::vector<std::string> calls;
};

class StatsTest : public GrowthTest {
protected:
    StatsTest() {
        stats.initialize(&bag, nullptr);
        stats.run();
    }
    void reload(const Json& userData) {
        net->player().setUserData(userData);
        net->initDB();
        stats.refresh();
    }
    // Declared before the panel because members are destroyed in reverse order: the figures write
    // into this log and the panel holds the bag's address, so both must outlive it.
    std::vector<std::string> figureLog;
    FakeBag bag;
    Stats stats{*context, *net, [this](int hero) {
                    figureLog.push_back("new " + std::to_string(hero));
                    return std::make_unique<FakeFigure>(figureLog);
                }};
};

TEST_F(StatsTest, TheFigureIsBuiltPlacedAndDressedOnEveryRefresh) {
    EXPECT_EQ(figureLog, (std::vector<std::string>{"new 20001", "setPos 250 200", "hideShadow", "refreshLook",
                                                   "setPos 250 200", "hideShadow", "run runRight"}));
    // The rebuilt group is put into the panel again.
    EXPECT_EQ(stats.pc()->imageGroup()->parent(), stats.display_obj().get());
    stats.hide();
    stats.show();
    EXPECT_EQ(figureLog[figureLog.size() - 2], "hide");
    EXPECT_EQ(figureLog.back(), "show");
}

TEST_F(StatsTest, WornSlotsShowTheirItemsAndEmptySlotsTheirIcon) {
    // The sample hero wears e1 (31001, level 4, quality 1, grade 1) in slot 1 only.
    const WornBox& weapon = stats.box(1);
    EXPECT_TRUE(weapon.picture->isVisible());
    EXPECT_FALSE(weapon.emptyIcon->isVisible());
    EXPECT_EQ(stats.iconSheet()->frame(weapon.picture->sheetFrame()).name, "item_31001");
    EXPECT_EQ(weapon.badge->text(), "+4");
    EXPECT_TRUE(weapon.badge->isVisible());
    EXPECT_FALSE(weapon.qualityFrame->isVisible());
    EXPECT_TRUE(weapon.elementIcon->isVisible());
    EXPECT_TRUE(weapon.grade->isVisible());
    EXPECT_EQ(weapon.record["element"], 3);
    for (int slot = 2; slot <= Stats::kSlots; ++slot) {
        EXPECT_FALSE(stats.box(slot).picture->isVisible()) << slot;
        EXPECT_TRUE(stats.box(slot).emptyIcon->isVisible()) << slot;
    }
    // Tapping an empty slot does nothing.
    touch(plat::TouchPhase::Began, stats.box(2).picture->x(), stats.box(2).picture->y());
    touch(plat::TouchPhase::Ended, stats.box(2).picture->x(), stats.box(2).picture->y());
    EXPECT_TRUE(bag.calls.empty());
}

TEST_F(StatsTest, TheBadgeReadsMaxFromTheBaseCapWhateverTheTranscendLevels) {
    struct Case {
        Json record;
        std::string badge;
    };
    // Level 0 gives no badge and reaching maxLevel gives MAX. In the last row 15 is past 13 but
    // below 13 + 4 = 17, and still reads MAX.
    const Case cases[] = {
        {{{"level", 0}, {"maxLevel", 6}}, ""},
        {{{"level", 5}, {"maxLevel", 6}}, "+5"},
        {{{"level", 6}, {"maxLevel", 6}}, "MAX"},
        {{{"level", 15}, {"maxLevel", 13}, {"transcendLevel", 4}}, "MAX"},
    };
    for (const auto& c : cases) EXPECT_EQ(wornLevelBadge(c.record), c.badge) << c.record.dump();
}

TEST_F(StatsTest, TappingAWornItemSelectsItInTheBag) {
    // Used again after the refresh below, so refresh must keep this picture object and not build a
    // new one.
    const auto& picture = *stats.box(1).picture;
    const plat::Point at = picture.localToContent({0, 0});
    touch(plat::TouchPhase::Began, at.x, at.y);
    touch(plat::TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(bag.current["objectId"], "e1");
    EXPECT_EQ(bag.state, "selected");
    EXPECT_EQ(bag.calls, (std::vector<std::string>{"select e1", "refresh"}));
    // The bag's current item carries the selection frame.
    stats.refresh();
    EXPECT_TRUE(stats.selectIcon()->isVisible());
    EXPECT_EQ(stats.selectIcon()->x(), picture.x());
}

TEST_F(StatsTest, TheSummaryFollowsItsFormulas) {
    const Json base = net->pcdata().getStats(), add = net->pcdata().getAddStats(), final = net->pcdata().getFinalData();
    auto n = [](const Json& r, const char* k) { return r.value(k, 0.0); };
    // Both bounds are floored before they are averaged, and the average is floored again: 10.9 and
    // 13.9 give (10 + 13) / 2 = 11, where averaging first would give 12.
    const double lo = std::floor(n(final, "normalAttackMinDmg")), hi = std::floor(n(final, "normalAttackMaxDmg"));
    EXPECT_EQ(stats.value(0, 0)->text(), plat::numberToText(std::floor((lo + hi) / 2)));
    EXPECT_EQ(stats.value(0, 1)->text(),
              plat::numberToText(std::floor(n(base, "physicalDefense") + n(add, "physicalDefense"))));
    EXPECT_EQ(stats.value(0, 2)->text(), plat::numberToText(n(base, "hp") + n(add, "hp")));
    EXPECT_EQ(stats.value(1, 0)->text(), plat::numberToText(lo) + "~" + plat::numberToText(hi));
    EXPECT_EQ(stats.value(1, 2)->text(), plat::numberToText(n(base, "autoGuard") + n(add, "autoGuard")) + "%");
    EXPECT_EQ(stats.value(2, 0)->text(), plat::numberToText(n(base, "criticalRate") + n(add, "criticalRate")) + "%");
    // These two cells carry no stat and stay empty instead of showing 0.
    EXPECT_EQ(stats.value(2, 2)->text(), "");
    EXPECT_EQ(stats.value(3, 2)->text(), "");
}

TEST_F(StatsTest, TheDetailShowsTheFinalStatsAndGivesTheBackKeyBack) {
    int villageBacks = 0;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&] { ++villageBacks; }));
    StatDetail& detail = stats.detail();
    EXPECT_EQ(detail.value(2)->text(), "0.00%");
    Json final = net->pcdata().getFinalData();
    final["criticalRate"] = 12.5;
    final["skillCoolReduce"] = 40;
    detail.show(final);
    EXPECT_TRUE(detail.display_obj()->isVisible());
    EXPECT_EQ(detail.value(2)->text(), "12.5%");
    EXPECT_EQ(detail.value(0)->text(), plat::numberToText(final["hp"].get<double>()));
    // Rows 28 to 30 have no text at all.
    for (int i = 0; i < StatDetail::kShownRows; ++i) {
        // Row 28 is given 40 above, so finding "40%" in a visible row would mean a value was drawn
        // in the wrong place.
        EXPECT_NE(detail.value(i)->text(), "40%") << i;
    }
    EXPECT_EQ(detail.rows().size(), 30u);
    EXPECT_EQ(detail.rows()[27].field, "skillCoolReduce");
    // The handler is copied before it is called, because closing the detail takes it off the stack
    // while its action is still running.
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(detail.display_obj()->isVisible());

    final["criticalRate"] = 3;
    // Showing twice must leave one handler to undo: the first press closes the detail and the
    // second reaches the screen's handler. With two handlers stacked, villageBacks would stay 0.
    detail.show(final);
    detail.show(final);
    EXPECT_EQ(detail.value(2)->text(), "3%");
    BackHandler(globals().backKeys.top()).action()();
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(villageBacks, 1);
}

TEST(StatDetailRows, TheShippedTableHasThirtyRowsInItsFormats) {
    struct Case {
        int row;
        std::string field;
        bool percent;
    };
    const Case cases[] = {{0, "hp", false},
                          {3, "criticalDamage", true},
                          {8, "physicalDefense", false},
                          {26, "bossAttIncrease", true},
                          {29, "autoGuardBreak", true}};
    plat::TestRuntime rt;
    const auto rows = loadStatDetailRows(rt.device());
    // Stops the test on a short table, since the loop below indexes up to row 29.
    ASSERT_EQ(rows.size(), 30u);
    for (const auto& c : cases) {
        EXPECT_EQ(rows[static_cast<std::size_t>(c.row)].field, c.field);
        EXPECT_EQ(rows[static_cast<std::size_t>(c.row)].percent, c.percent);
    }
    EXPECT_EQ(statDetailValue(12.5, true), "12.5%");
    EXPECT_EQ(statDetailValue(150, false), "150");
}

}  // namespace
}  // namespace ov::testing
