/*
 * Follows the older fortify screen from choosing an item to the store's answer, together with the
 * level table that supplies prices, success rates and next values. An item is first touched, then
 * fixed as the base; the choice popup then leads either to a material item or to stones, and
 * fortify() sends the request. Fake store, bag and success views write down what they are told, so
 * the tests can compare those records with the screen's state and texts. The store's reply waits
 * until a test gives it.
 */
#include "growth/older/fortifyleft.h"

#include "growth/older/fortifyeff.h"
#include "growth/older/selectfortifypopup.h"
#include "tests/growth/growth_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

// Writes each request as "base|material", or "base|stones" when no material is given, and keeps
// the callback. The test calls answer itself, so it can look at the screen while the request is
// still open.
class FakeStore : public FortifyStore {
public:
    Json items() override { return Json::array(); }
    void fortifyItem(const std::string& base, const std::optional<std::string>& material,
                     std::function<void(bool)> done) override {
        calls.push_back(base + "|" + material.value_or("stones"));
        answer = std::move(done);
    }
    Json getAssetConsumeItems() override { return {{"fortifyGem", gems}}; }
    std::vector<std::string> calls;
    std::function<void(bool)> answer;
    double gems = 5;
};

// Records the marks it is given; "none" means that the base was released.
class FakeBag : public FortifyBag {
public:
    void setOnSelectIcon(std::function<void(const Json&)>) override {}
    void setFortifyItem(const std::optional<std::string>& sec) override { marks.push_back(sec.value_or("none")); }
    void refreshTab() override { ++tabRefreshes; }
    void run() override {}
    void removeAll() override {}
    std::shared_ptr<plat::DisplayObject> displayObject() override { return nullptr; }
    std::vector<std::string> marks;
    int tabRefreshes = 0;
};

// Lists the itemSec of each item it is asked to celebrate and otherwise only supplies two empty
// groups.
class FakeSuccess : public FortifySuccessView {
public:
    void initialize() override {}
    void run() override {}
    void showPopup(const Json& item) override { shown.push_back(item["itemSec"].get<std::string>()); }
    void removeAll() override {}
    std::shared_ptr<plat::DisplayObject> bgGroup() override { return bg; }
    std::shared_ptr<plat::DisplayObject> display_obj() override { return group; }
    std::vector<std::string> shown;
    std::shared_ptr<plat::Group> bg = std::make_shared<plat::Group>(), group = std::make_shared<plat::Group>();
};

// Step L: +5 L %, 1000 L gold, stones ceil(L / 3), rates 100 - 6 L, 80 - 6 L, 60 - 6 L.
Json levelRows() {
    Json rows = Json::array();
    for (int level = 1; level <= 10; ++level) {
        rows.push_back({{"increaseAttributePercent", 5 * level},
                        {"gold", 1000 * level},
                        {"needStone", (level + 2) / 3},
                        {"fortifyStoneSuccessRate", 100 - 6 * level},
                        {"materialSuccessRate1", 80 - 6 * level},
                        {"materialSuccessRate2", 60 - 6 * level}});
    }
    return rows;
}

// Each stat has a current value and a base value, and the next values are worked out from the
// base. A "-" marks a stat the item does not have. The stats are the same whatever level is passed
// in.
Json olderItem(const std::string& sec, const std::string& grade, int level, int cap = 10) {
    return {{"itemSec", sec},         {"fileName", "item_31001"},
            {"grade", grade},         {"itemLevel", level},
            {"maxEnchantLevel", cap}, {"hp", 120},
            {"basehp", 100},          {"mp", "-"},
            {"minDmg", 22},           {"baseminDmg", 20},
            {"maxDmg", 33},           {"basemaxDmg", 30},
            {"defense", 5},           {"basedefense", 4},
            {"autoGuard", "-"},       {"criticalRate", 2},
            {"basecriticalRate", 2}};
}

class FortifyLeftTest : public GrowthTest {
protected:
    FortifyLeftTest() {
        auto popup = std::make_unique<FakeSuccess>();
        // The pointer is taken before the popup is moved into the screen, which owns it from then
        // on, so success is valid as long as left lives.
        success = popup.get();
        left = std::make_unique<FortifyLeft>(*context, *net, store, std::move(popup), FortifyLevelTable(levelRows()));
        left->initialize(bag);
        left->run();
    }
    // Two steps, as on the screen: the first shows the item, the second makes it the base.
    void fixBase(const Json& item) {
        left->onSelectIcon(item);
        left->onSelect();
    }
    // Store and bag are declared before left and so are destroyed after it, since the screen is
    // handed both of them.
    FakeStore store;
    FakeBag bag;
    FakeSuccess* success = nullptr;
    std::unique_ptr<FortifyLeft> left;
};

TEST_F(FortifyLeftTest, TheNextLevelRaisesTheBaseValuesByTheNextRow) {
    FortifyLevelTable table(levelRows());
    const Json next = table.withNextValues(olderItem("a", "B", 3));
    // Row 4: +20 % of the base values, floored.
    EXPECT_EQ(next["nexthp"], 120);
    EXPECT_EQ(next["nextminDmg"], 24);
    EXPECT_EQ(next["nextdefense"], 4);
    EXPECT_FALSE(next.contains("nextmp"));
    EXPECT_EQ(table.price(olderItem("a", "B", 3)), 4000);
    // At the cap the row of its own level again.
    EXPECT_EQ(table.withNextValues(olderItem("a", "B", 10))["nexthp"], 150);
    // The attack text joins the two damage ends, with 30 * 1.2 = 36 as the upper one. Without the
    // "next" prefix the current values are read.
    EXPECT_EQ(olderStatText(next, "attack", "next"), "+24~+36");
    EXPECT_EQ(olderStatText(next, "mp", "next"), "-");
    EXPECT_EQ(olderStatText(next, "criticalRate"), "2%");
    EXPECT_EQ(olderStatText(next, "hp"), "+120");
}

TEST_F(FortifyLeftTest, TheRateFollowsTheGradeGap) {
    FortifyLevelTable table(levelRows());
    struct Case {
        const char* base;
        const char* material;
        double rate;  // step 3
    };
    // A base at level 2 uses row 3, whose rates are 82, 62 and 42. A material of the same or a
    // higher grade gets the first, one grade lower the second, two lower the third. S with D is a
    // wider gap still and stays at 42.
    for (const Case& c :
         {Case{"B", "S", 82}, Case{"B", "B", 82}, Case{"B", "C", 62}, Case{"B", "D", 42}, Case{"S", "D", 42}}) {
        SCOPED_TRACE(std::string(c.base) + " with " + c.material);
        EXPECT_EQ(table.materialRate(olderItem("a", c.base, 2), olderItem("b", c.material, 0)), c.rate);
    }
    EXPECT_EQ(table.stoneRate(olderItem("a", "D", 2)), 82);
}

TEST_F(FortifyLeftTest, ABaseAtItsCapCannotBeFixed) {
    fixBase(olderItem("a", "B", 10));
    EXPECT_EQ(left->state(), "itemTouched");
    EXPECT_EQ(ui.shown.back(), "popup:|강화 최고 레벨입니다.");
    // The preview is filled although the item is refused as a base.
    EXPECT_EQ(left->next(0)->text(), "+150");
}

TEST_F(FortifyLeftTest, AStoneFortifyAfterAMaterialOneSendsNoMaterial) {
    const Json base = olderItem("a", "B", 2);
    fixBase(base);
    EXPECT_EQ(left->state(), "selectedBase");
    EXPECT_EQ(bag.marks.back(), "a");
    EXPECT_EQ(left->choicePopup().page(), 1);
    left->choicePopup().onSelectEquip();
    EXPECT_EQ(left->state(), "selectedEquip");
    // The button stays hidden until a material is chosen, since there is nothing to send yet.
    EXPECT_FALSE(left->fortifyButton()->isVisible());
    left->onSelectIcon(olderItem("m", "D", 0));
    EXPECT_EQ(left->rateText()->text(), "42%");
    EXPECT_TRUE(left->fortifyButton()->isVisible());
    left->fortify();
    left->fortify();  // one answer per press
    ASSERT_EQ(store.calls, (std::vector<std::string>{"a|m"}));
    // On failure the screen returns to its first state, and the failure image stays until the
    // message is confirmed.
    store.answer(false);
    EXPECT_EQ(left->state(), "init");
    EXPECT_TRUE(left->failImage()->isVisible());
    EXPECT_EQ(ui.shown.back(), "popup:|강화에 사용된 아이템은 사라집니다.");
    ui.pressOk();
    EXPECT_FALSE(left->failImage()->isVisible());

    // The second round uses stones, and the request must not carry the material "m" over from the
    // first.
    fixBase(base);
    left->choicePopup().onUseStones();
    // Row 3 needs (3 + 2) / 3 = 1 stone and the store holds 5, so there is no shortage notice.
    EXPECT_EQ(left->choicePopup().needText()->text(), "1");
    EXPECT_FALSE(left->choicePopup().notice()->isVisible());
    left->choicePopup().onStonesConfirm();
    EXPECT_EQ(left->state(), "selectedStone");
    EXPECT_EQ(left->rateText()->text(), "82%");
    EXPECT_EQ(left->priceText()->text(), "3,000");
    left->fortify();
    EXPECT_EQ(store.calls.back(), "a|stones");
    store.answer(true);
    EXPECT_EQ(success->shown, (std::vector<std::string>{"a"}));
    EXPECT_GE(bag.tabRefreshes, 2);
}

TEST_F(FortifyLeftTest, TooFewStonesAreRefusedAndBackOnPageOneClearsTheBase) {
    // Set before the popup opens, so one needed stone meets none owned.
    store.gems = 0;
    fixBase(olderItem("a", "B", 2));
    left->choicePopup().onUseStones();
    EXPECT_TRUE(left->choicePopup().notice()->isVisible());
    EXPECT_EQ(left->choicePopup().ownedText()->fillColor(), plat::Color::rgb255(177, 0, 0));
    left->choicePopup().onStonesConfirm();
    EXPECT_EQ(ui.shown.back(), "lack:stone");
    // The refusal keeps the base, so the player can still go back and choose a material.
    EXPECT_EQ(left->state(), "selectedBase");
    // The first step back goes from the stones page to page one; the second releases the base and
    // clears its mark in the bag.
    left->choicePopup().onStonesBack();
    EXPECT_EQ(left->choicePopup().page(), 1);
    left->choicePopup().onBack();
    EXPECT_EQ(left->state(), "itemTouched");
    EXPECT_TRUE(left->baseItem().is_null());
    EXPECT_EQ(bag.marks.back(), "none");
    // Cancel does nothing outside the three chosen states.
    left->onCancel();
    EXPECT_EQ(left->state(), "itemTouched");
}

TEST_F(FortifyLeftTest, TheStubOverlayOnlySwallowsTouches) {
    FortifyEff eff{*context};
    eff.initialize();
    // This checks the make-up alone: a single child at a tenth of full opacity.
    ASSERT_EQ(eff.display_obj()->numChildren(), 1);
    EXPECT_DOUBLE_EQ(eff.display_obj()->child(0)->alpha(), 0.1);
}

}  // namespace
}  // namespace ov::testing
