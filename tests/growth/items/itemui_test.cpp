/*
 * Drives one item slot, ItemUi, through item numbers, item views, scaling and touches, and reads
 * the result from its sprites and from its EquipInfo bubble. A test calls makeSlot() first, then
 * fills the slot, and where the bubble matters begins a touch at the slot's position. Most cases
 * reuse a slot that already shows something, because a fill also has to clear what the former item
 * left. Icon and element frames are looked up on the icon sheet, grade and quality frames on the
 * slot's own sheet.
 */
#include "growth/items/itemui.h"

#include "online/gateway/module_network.h"
#include "platform/input/input.h"
#include "tests/growth/growth_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

// Turns a sprite's frame number into the frame's name, which the tests can compare; the sheet has
// to be the one the sprite was made from.
std::string frameName(const plat::Sprite& sprite, const plat::ImageSheet& sheet) {
    return sheet.frame(sprite.sheetFrame()).name;
}

class ItemUiTest : public GrowthTest {
protected:
    // A slot built after the language is chosen (the bubble takes it then).
    ItemUi& makeSlot() {
        // The new slot is built before the assignment destroys the old one, so for a moment both
        // exist on the same input.
        slot = std::make_unique<ItemUi>(*context, *net, rt.input());
        slot->initialize();
        // The touches in the tests below begin at this same point, 300, 500.
        slot->display_obj()->setPosition(300, 500);
        return *slot;
    }
    std::string iconFrame() const { return frameName(*slot->icon(), *slot->iconSheet()); }
    std::string frameOf(const plat::Sprite& sprite) const { return frameName(sprite, *slot->sheet()); }

    std::unique_ptr<ItemUi> slot;
};

TEST_F(ItemUiTest, ANewSlotShowsOnlyItsEmptyFrame) {
    makeSlot();
    EXPECT_TRUE(slot->bgBox()->isVisible());
    for (const auto* part : {slot->icon().get(), slot->qualityBox().get(), slot->grade().get(),
                             slot->elementIcon().get(), slot->countBg().get()}) {
        EXPECT_FALSE(part->isVisible());
    }
    EXPECT_FALSE(slot->equipInfo()->display_obj()->isVisible());
    EXPECT_EQ(slot->equipInfo()->display_obj()->x(), -500);
    EXPECT_EQ(slot->equipInfo()->display_obj()->y(), -460);
}

TEST_F(ItemUiTest, ItemNumbersResolveToIconGradeAndElement) {
    // An absent grade falls back to the item's own: 31001 reads 1 and shows grade d. A given 8
    // wins over that 1 in both the icon and the info.
    struct Case {
        int itemNo;
        std::optional<int> grade;
        std::string icon;
        std::string gradeFrame;  // "" = no grade icon
        std::string element;  // "" = no element icon
        EquipInfoView info;
    };
    const Case cases[] = {
        // The evolution stone: born grade 0, no element, any hero.
        {10004, std::nullopt, "item_evolutionstone", "", "", {0, "진화석", 0, 20000}},
        {31001, std::nullopt, "item_31001", "texticon_grade_d", "icon_property_ground", {3, "낡은 검", 1, 20001}},
        {31001, 8, "item_31001", "texticon_grade_orv", "icon_property_ground", {3, "낡은 검", 8, 20001}},
        // An explicit 0 hides the grade even though the item is born at 1.
        {31001, 0, "item_31001", "", "icon_property_ground", {3, "낡은 검", 0, 20001}},
        // No icon frame on the sheet, or a name that is not a bare name: the slot's stand-in.
        {32001, std::nullopt, "hat_dummy", "texticon_grade_d", "", {0, "모자", 1, 20000}},
        {36002, std::nullopt, "wings_dummy", "texticon_grade_b", "", {0, "날개", 3, 20003}},
        {33002, std::nullopt, "ring_dummy", "texticon_grade_c", "icon_property_fire", {5, "반지", 2, 20000}},
    };
    // One slot takes all the rows, so the row with grade 0 also has to remove the grade icon that
    // the 8 before it put up.
    makeSlot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemNo);
        slot->setNewItemByID(c.itemNo, c.grade);
        EXPECT_TRUE(slot->icon()->isVisible());
        EXPECT_EQ(iconFrame(), c.icon);
        EXPECT_EQ(slot->grade()->isVisible(), !c.gradeFrame.empty());
        if (!c.gradeFrame.empty()) {
            EXPECT_EQ(frameOf(*slot->grade()), c.gradeFrame);
        }
        EXPECT_EQ(slot->elementIcon()->isVisible(), !c.element.empty());
        if (!c.element.empty()) {
            EXPECT_EQ(frameName(*slot->elementIcon(), *slot->iconSheet()), c.element);
        }
        // Stops the test here if there is no info, as the checks below dereference it.
        ASSERT_TRUE(slot->iconInfo());
        EXPECT_EQ(slot->iconInfo()->element, c.info.element);
        EXPECT_EQ(slot->iconInfo()->name, c.info.name);
        EXPECT_EQ(slot->iconInfo()->grade, c.info.grade);
        EXPECT_EQ(slot->iconInfo()->charLimit, c.info.charLimit);
    }
}

TEST_F(ItemUiTest, TheCountBadgeShowsOnlyAboveOne) {
    makeSlot();
    slot->setNewItemByID(10004, std::nullopt, 3);
    EXPECT_TRUE(slot->countBg()->isVisible());
    EXPECT_TRUE(slot->countText()->isVisible());
    EXPECT_EQ(slot->countText()->text(), "3");
    // Each count comes right after a 3, so an explicit 1 and an absent count both have to take a
    // visible badge away.
    for (std::optional<int> count : {std::optional<int>(1), std::optional<int>()}) {
        slot->setNewItemByID(10004, std::nullopt, 3);
        slot->setNewItemByID(10004, std::nullopt, count);
        EXPECT_FALSE(slot->countBg()->isVisible());
        EXPECT_FALSE(slot->countText()->isVisible());
    }
}

TEST_F(ItemUiTest, QualityFramesComeFromTheViewOnly) {
    makeSlot();
    struct Case {
        Json quality;
        std::string frame;  // "" = hidden
    };
    // The text "3" has to work like a number. The 1 follows a 5 and the 0 follows a 7, so each of
    // them has a frame to hide.
    const Case cases[] = {{5, "bg_box_grade_a"},
                          {1, ""},
                          {"3", "bg_box_grade_bblue"},
                          {2, "bg_box_grade_c"},
                          {7, "bg_box_grade_orv"},
                          {0, ""},
                          {nullptr, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality.dump());
        Json view = {{"itemNo", 31001}, {"grade", 2}, {"count", 1}};
        // For the null case the key is left out altogether, rather than sent as null.
        if (!c.quality.is_null()) view["quality"] = c.quality;
        slot->setItemView(view);
        EXPECT_EQ(slot->qualityBox()->isVisible(), !c.frame.empty());
        if (!c.frame.empty()) {
            EXPECT_EQ(frameOf(*slot->qualityBox()), c.frame);
        }
    }
    // A fill by number alone keeps the frame the view set.
    slot->setItemView({{"itemNo", 31001}, {"quality", 5}});
    slot->setNewItemByID(10004);
    EXPECT_TRUE(slot->qualityBox()->isVisible());
    EXPECT_EQ(frameOf(*slot->qualityBox()), "bg_box_grade_a");
    EXPECT_EQ(slot->qualityBox()->xScale(), 2);
}

TEST_F(ItemUiTest, ACurrencyHasNoRowKeepsTheEmptyFrameAndShowsNoBubble) {
    makeSlot();
    // The sword with a count of 4 fills icon, grade and badge, so the currency has something to
    // clear.
    slot->setNewItemByID(31001, std::nullopt, 4);
    slot->setNewItemByID(10001);
    EXPECT_TRUE(slot->bgBox()->isVisible());
    EXPECT_FALSE(slot->icon()->isVisible());
    EXPECT_FALSE(slot->grade()->isVisible());
    EXPECT_FALSE(slot->countBg()->isVisible());
    // The info has to be emptied too, or it would still describe the sword.
    EXPECT_FALSE(slot->iconInfo());
}

TEST_F(ItemUiTest, AnEquipmentNumberWithoutARowIsAProgrammingError) {
    makeSlot();
    // Unlike the currency 10001, which is accepted without a row, an equipment number must have
    // one. The type of the exception is left open.
    EXPECT_ANY_THROW(slot->setNewItemByID(39999));
}

TEST_F(ItemUiTest, SetScaleShrinksTheElementIconTowardTheCentreAndLiftsTheBubble) {
    makeSlot();
    slot->setNewItemByID(31001);
    // Read before setScale(), which overwrites the position.
    const double ex = slot->elementIcon()->x(), ey = slot->elementIcon()->y();
    slot->setScale(1.1);
    EXPECT_DOUBLE_EQ(slot->icon()->xScale(), 1.1);
    EXPECT_DOUBLE_EQ(slot->grade()->yScale(), 1.1);
    // The element icon takes half the slot's scale, 1.1 / 2 = 0.55, and its offset is multiplied
    // by the same factor: an x of 40 would become 22.
    EXPECT_DOUBLE_EQ(slot->elementIcon()->xScale(), 0.55);
    EXPECT_DOUBLE_EQ(slot->elementIcon()->x(), ex * 0.55);
    EXPECT_DOUBLE_EQ(slot->elementIcon()->y(), ey * 0.55);
    // The bubble starts at -460, so a scale of 1.1 lifts it by 1.
    EXPECT_DOUBLE_EQ(slot->equipInfo()->display_obj()->y(), -461);
}

TEST_F(ItemUiTest, TheBubbleShowsWhileTheFingerIsDownWhereverItIsLifted) {
    makeSlot();
    slot->setNewItemByID(31001);
    touch(plat::TouchPhase::Began, 300, 500);
    EXPECT_TRUE(slot->equipInfo()->display_obj()->isVisible());
    EXPECT_EQ(slot->equipInfo()->nameObj()->text(), "낡은 검");
    // The finger is now far from the slot, yet the bubble stays until the touch ends. The end also
    // has to give the input focus back.
    touch(plat::TouchPhase::Moved, 700, 100);
    EXPECT_TRUE(slot->equipInfo()->display_obj()->isVisible());
    touch(plat::TouchPhase::Ended, 900, 50);
    EXPECT_FALSE(slot->equipInfo()->display_obj()->isVisible());
    EXPECT_EQ(rt.input().focus(), nullptr);

    slot->disableTouch();
    touch(plat::TouchPhase::Began, 300, 500);
    EXPECT_FALSE(slot->equipInfo()->display_obj()->isVisible());
    // Ended although the slot took no part in it, so that no press stays open in the input.
    touch(plat::TouchPhase::Ended, 300, 500);
}

TEST_F(ItemUiTest, TheLimitLineFollowsTheHeroAndTheLanguage) {
    struct Case {
        int language, itemNo;
        std::string name, limit;  // limit "" = hidden
    };
    // The limit follows the item's hero number: 20000, as the stone has, gives no line, 20003
    // names the berserker and 20001 Dadazed.
    const Case cases[] = {
        {kLanguageKorean, 10004, "진화석", ""},
        {kLanguageEnglish, 10004, "Evolution Stone", ""},
        {kLanguageKorean, 36002, "날개", "버서커 전용"},
        {kLanguageEnglish, 36002, "Wing", "Berserker Only"},
        {kLanguageEnglish, 31001, "Old Sword", "Dadazed Only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setLanguage(c.language);
        makeSlot();
        slot->setNewItemByID(c.itemNo);
        touch(plat::TouchPhase::Began, 300, 500);
        const EquipInfo& bubble = *slot->equipInfo();
        EXPECT_EQ(bubble.nameObj()->text(), c.name);
        EXPECT_EQ(bubble.limitObj()->isVisible(), !c.limit.empty());
        if (!c.limit.empty()) {
            EXPECT_EQ(bubble.limitObj()->text(), c.limit);
        }
        // The touch ends before the next round replaces the slot, so no slot is destroyed while a
        // finger is down on it.
        touch(plat::TouchPhase::Ended, 300, 500);
    }
}

TEST_F(ItemUiTest, TheBubbleIsSizedByTheMeasuredNameAndTheIconWidth) {
    makeSlot();
    // The stone has no element and the sword has one, which covers both layouts of the name.
    for (int itemNo : {10004, 31001}) {
        SCOPED_TRACE(itemNo);
        slot->setNewItemByID(itemNo);
        touch(plat::TouchPhase::Began, 300, 500);
        const EquipInfo& bubble = *slot->equipInfo();
        // The icon's width counts even for the stone, whose icon is hidden. A name 100 wide with
        // an icon 22 wide gives 100 + 22 + 6 = 128, which is a middle scale of exactly 1.
        const double width = bubble.nameObj()->contentWidth() + bubble.attributeImage()->contentWidth() + 6;
        for (int n : {2, 5, 8}) EXPECT_DOUBLE_EQ(bubble.piece(n)->xScale(), width / 128);
        const auto& middle = *bubble.piece(2);
        // Half the scaled width on either side of the centre gives the edges that the outer
        // columns must meet.
        const double middleLeft = middle.x() - middle.contentWidth() * middle.xScale() / 2;
        const double middleRight = middle.x() + middle.contentWidth() * middle.xScale() / 2;
        // Pieces 1, 4 and 7 form the left column and 3, 6 and 9 the right one. Their inner edges
        // have to fall on the middle's edges, without a gap or an overlap at any name length.
        for (int n : {1, 4, 7}) {
            const auto& left = *bubble.piece(n);
            EXPECT_DOUBLE_EQ(left.x() + left.contentWidth() * left.xScale() / 2, middleLeft);
        }
        for (int n : {3, 6, 9}) {
            const auto& right = *bubble.piece(n);
            EXPECT_DOUBLE_EQ(right.x() - right.contentWidth() * right.xScale() / 2, middleRight);
        }
        if (itemNo == 10004) {
            // No element: no icon and the name on the centre line.
            EXPECT_FALSE(bubble.attributeImage()->isVisible());
            EXPECT_EQ(bubble.nameObj()->x(), 480);
        } else {
            const auto& icon = *bubble.attributeImage();
            EXPECT_TRUE(icon.isVisible());
            // With a name 100 wide and an icon 20 wide this is 500 - 50 - 10 - 6 = 434. The icon's
            // right edge is then at 444, 6 short of the left edge of a name centred on 500.
            EXPECT_DOUBLE_EQ(icon.x(), 500 - bubble.nameObj()->contentWidth() / 2 - icon.contentWidth() / 2 - 6);
            EXPECT_EQ(icon.y(), 340);
        }
        touch(plat::TouchPhase::Ended, 300, 500);
    }
}

TEST_F(ItemUiTest, RemovingTheSlotRemovesItsBubble) {
    makeSlot();
    // Taken before removeAll(), so the group can still be examined afterwards.
    auto bubbleGroup = slot->equipInfo()->display_obj();
    slot->removeAll();
    EXPECT_TRUE(bubbleGroup->isRemoved() || bubbleGroup->parent() == nullptr);
    // The slot and its bubble object live on after removeAll(); the bubble just has to report that
    // its display parts are gone.
    EXPECT_FALSE(slot->equipInfo()->uiinitialized());
}

}  // namespace
}  // namespace ov::testing
