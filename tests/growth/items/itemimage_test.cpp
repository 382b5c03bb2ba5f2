/*
 * Checks which picture ItemImage shows for an equipment number: an animated figure, a dress sprite
 * or a plain icon, with the mode able to change the choice. The tests call getItem and then look
 * at the figures and sprites it switches on and off. One image serves all the cases of a test, so
 * a case also shows that the picture before it has gone.
 */
#include "growth/items/itemimage.h"

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "tests/growth/growth_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

class ItemImageTest : public GrowthTest {
protected:
    // The image member is already constructed when this body runs. The skeletons are written ahead
    // of initialize(), the first call made on it.
    ItemImageTest() {
        writeFigureSkeletons(rt);
        image.initialize();
    }
    // A shown figure adds 1, so a figure left over from an earlier item would turn the expected 1
    // into 2.
    int visibleFigures() const {
        int n = 0;
        for (int hero = 20001; hero <= 20004; ++hero) n += image.figure(hero).getObj()->isVisible();
        return n;
    }
    ItemImage image{*context, *net};
};

TEST_F(ItemImageTest, EachItemIsDrawnByItsSlot) {
    using K = ItemPicture::Kind;
    struct Case {
        int equipNo;
        std::string mode;
        K kind;
        int hero;  // figures
        std::string animation;  // figures
        std::string frame;  // icon and dress
        double scale;
    };
    // Item 35001 stands here twice: without a mode it is a dress at scale 1.4, and with "icon" the
    // same item is a plain icon at scale 2.
    const Case cases[] = {
        {31001, "", K::Figure, 20001, "ui_slotbox_weapon", "", 1},
        {31999, "", K::Figure, 20001, "ui_slotbox_weapon", "", 1},  // any hero: on the first
        {36002, "", K::Figure, 20003, "ui_slotbox_wing", "", 1},  // limited to the berserker
        {35001, "", K::Dress, 0, "", "item_35001_gacha", 1.4},
        {35001, "icon", K::Icon, 0, "", "item_35001", 2},
        {35002, "", K::Icon, 0, "", "dress_dummy", 2},  // "armour..." is an icon, missing here
        {33002, "", K::Icon, 0, "", "ring_dummy", 2},  // not a bare name
        {32001, "", K::Icon, 0, "", "hat_dummy", 2},  // no icon name at all
    };
    // The order helps: going from 31999 to 36002, figure 20001 has to go when 20003 comes.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.equipNo) + " " + c.mode);
        ItemPicture* picture = image.getItem(c.equipNo, c.mode);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->kind(), c.kind);
        EXPECT_TRUE(image.display_obj()->isVisible());
        EXPECT_EQ(visibleFigures(), c.kind == K::Figure ? 1 : 0);
        EXPECT_EQ(image.icon()->isVisible(), c.kind == K::Icon);
        EXPECT_EQ(image.dressIcon()->isVisible(), c.kind == K::Dress);
        if (c.kind == K::Figure) {
            SpineLoader& figure = image.figure(c.hero);
            EXPECT_TRUE(figure.getObj()->isVisible());
            ASSERT_TRUE(figure.spine()->sequenceOptions());
            EXPECT_EQ(figure.spine()->sequenceOptions()->name, c.animation);
            EXPECT_TRUE(figure.spine()->sequenceOptions()->loop);
            EXPECT_EQ(figure.spine()->sequenceOptions()->flip, true);
            EXPECT_TRUE(figure.spine()->isPlaying());
            // The picture hands out the figure's own object, so moving the picture moves the
            // figure.
            EXPECT_EQ(&picture->displayObject(), figure.getObj().get());
        } else {
            // Icon and dress have a sheet each, and a frame number means something only on the
            // sheet of its own sprite.
            const plat::Sprite& sprite = c.kind == K::Icon ? *image.icon() : *image.dressIcon();
            const plat::ImageSheet& sheet = c.kind == K::Icon ? *image.sheet() : *image.dressSheet();
            EXPECT_EQ(sheet.frame(sprite.sheetFrame()).name, c.frame);
            EXPECT_DOUBLE_EQ(sprite.xScale(), c.scale);
        }
    }
}

TEST_F(ItemImageTest, OnlyTheLatestPictureStaysAndTheReturnedOneCanBePlaced) {
    EXPECT_FALSE(image.display_obj()->isVisible());
    image.getItem(31001);
    ItemPicture* ring = image.getItem(33002);
    EXPECT_EQ(visibleFigures(), 0);
    EXPECT_TRUE(image.icon()->isVisible());
    // Position, alpha and hide() go through the returned picture and are read back on the icon
    // sprite.
    ring->setPosition(100, 50);
    ring->setAlpha(0.5);
    EXPECT_EQ(image.icon()->x(), 100);
    EXPECT_EQ(image.icon()->alpha(), 0.5);
    ring->hide();
    EXPECT_FALSE(image.icon()->isVisible());
}

TEST_F(ItemImageTest, ANumberWithNoRowShowsNothing) {
    // A figure is shown first, so the failed lookup has something to clear.
    image.getItem(31001);
    EXPECT_EQ(image.getItem(39999), nullptr);
    EXPECT_EQ(visibleFigures(), 0);
    EXPECT_FALSE(image.icon()->isVisible());
    EXPECT_FALSE(image.dressIcon()->isVisible());
}

}  // namespace
}  // namespace ov::testing
