/*
 * Opens the sort popup over a bag of three items and checks that a choice is remembered while the
 * listing stays the same. The constructor fills and runs the bag, and the popup is then tied to it
 * by initialize before on, choose and off are called.
 */
#include "growth/equip/sortpopup.h"

#include "growth/equip/inventory.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "tests/growth/equip_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

class SortPopupTest : public EquipTest {
protected:
    SortPopupTest() {
        // Levels run against the grades: mid has level 9 but grade 2, high level 0 but grade 3.
        // The expected order can therefore come only from the grade.
        loadBag(Json::array({item("low", 31999, 1, 5), item("high", 31999, 3, 0), item("mid", 31999, 2, 9)}));
        bag.initialize(nullptr, nullptr, nullptr, nullptr);
        bag.run();
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> ids;
        for (int i = 0; i < 3; ++i) ids.push_back(bag.widgets().slot(i).record["objectId"].get<std::string>());
        return ids;
    }
    Inventory bag{*context, *net, rt.scenes()};
    SortPopup popup{*context};
};

TEST_F(SortPopupTest, AChoiceIsKeptAndRedrawsTheBagInItsFixedOrder) {
    const std::vector<std::string> fixed = {"high", "mid", "low"};
    ASSERT_EQ(listing(), fixed);
    popup.initialize(1, bag);
    EXPECT_FALSE(popup.options().applyWindow()->isVisible());
    popup.on();
    EXPECT_TRUE(popup.options().applyWindow()->isVisible());
    // The popup starts with choice 1, so 2 is a real change and 1 a change back.
    for (int choice : {2, 1}) {
        SCOPED_TRACE(choice);
        popup.choose(choice);
        EXPECT_EQ(popup.state(), choice);
        EXPECT_EQ(listing(), fixed);
    }
    popup.off();
    EXPECT_FALSE(popup.options().applyWindow()->isVisible());
}

}  // namespace
}  // namespace ov::testing
