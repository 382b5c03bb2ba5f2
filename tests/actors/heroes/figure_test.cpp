// Heroes outside battle: placing, walking keys and the two status tables,
// stepping, tweened walks, and the look refresh.

#include <gtest/gtest.h>

#include <set>

#include "actors/heroes/berserker.h"
#include "tests/actors/heroes/hero_fixture.h"
#include "tests/core/console_capture.h"

namespace ov {
namespace {

using testing::HeroTest;
using Figure = HeroTest;

// Reads the pose last requested of the skeleton, not a figure key: runLeft gives move or
// opening_move depending on the status.
std::string poseOf(PlayerCharacter& hero) { return hero.image()->spine()->sequenceOptions()->name; }

// The images of the skin the hero wears.
std::set<std::string> wornImages(PlayerCharacter& hero) {
    // A set, because several entries of a skin may share one image path.
    std::set<std::string> images;
    for (const auto& [key, attachment] : hero.image()->spine()->skeleton().skin()->entries()) {
        images.insert(attachment->path);
    }
    return images;
}

TEST_F(Figure, KeysPlayThePoseOfTheStatusTable) {
    struct Case {
        int charNo;
        const char* status;
        const char* key;
        const char* pose;  // nothing: the pose stays
        bool flipped;
    } cases[] = {
        {20001, "normal", "standRight", "std_01", true},
        {20001, "normal", "runLeft", "move", false},
        {20001, "hurt", "runLeft", "opening_move", false},
        {20001, "hurt", "standRight", "opening_std", true},
        {20003, "normal", "azit_deactivate_diary", "azit_deactivate_diary", true},
        {20003, "hurt", "azit_deactivate_diary", nullptr, false},  // the hurt table has no such key
        {20002, "hurt", "runLeft", nullptr, false},  // only Zuzur has hurt poses
        {20002, "normal", "azit_deactivate_diary", nullptr, false},
        {20004, "normal", "azit_unselect", "azit_unselect", false},
    };
    for (const Case& c : cases) {
        auto hero = makeFigure(c.charNo);
        // Every case starts from standLeft with the pose std_01, so a key missing from the status
        // table can be recognised by both staying as they are.
        hero->figure().stand("left");
        hero->figure().setStatus(c.status, 4);
        EXPECT_EQ(hero->figure().getWalkSpeed(), 4);
        hero->figure().runVillageActions(c.key);
        if (c.pose) {
            EXPECT_EQ(poseOf(*hero), c.pose) << c.charNo << " " << c.key;
            EXPECT_EQ(hero->figure().figureAction(), c.key);
            // An unset flip counts as not flipped. The keys to the right mirror the art, those to
            // the left show it as drawn.
            EXPECT_EQ(hero->image()->spine()->sequenceOptions()->flip.value_or(false), c.flipped) << c.key;
        } else {
            EXPECT_EQ(poseOf(*hero), "std_01") << c.charNo << " " << c.key;
            EXPECT_EQ(hero->figure().figureAction(), "standLeft");
        }
    }
}

TEST_F(Figure, TheSameKeyAgainDoesNotRestartThePose) {
    auto hero = makeFigure(20001);
    hero->figure().stand("right");
    ms(500);
    hero->figure().stand("right");
    EXPECT_EQ(hero->figure().figureAction(), "standRight");
    // A restart would have gone back to the start of the animation.
    EXPECT_GT(hero->image()->spine()->display_obj()->state().time(), 0.4);
}

TEST_F(Figure, PlacingAndSteppingCarryTheShadow) {
    auto hero = makeFigure(20001);
    hero->figure().setPosFoot(316, 396);
    EXPECT_EQ(hero->figure().getPos().x, 316);
    // The foot position becomes the figure's centre by taking off half the height: 396 - 100 = 296
    // here, and 396 - 105 = 291 for the berserker of height 210. The shadow keeps the foot's y.
    EXPECT_EQ(hero->figure().getPos().y, 296);
    EXPECT_EQ(hero->nodes().shadow->y(), 396);
    // An empty x leaves that coordinate alone. The shadow follows x only, so it stays on the
    // ground at 396 while the figure is lifted to 200.
    hero->setPos(std::nullopt, 200);
    EXPECT_EQ(hero->figure().getPos().x, 316);
    EXPECT_EQ(hero->nodes().shadow->x(), 316);
    EXPECT_EQ(hero->nodes().shadow->y(), 396);
    // Steps are relative and also set the walking key: 316 - 10 = 306, then 306 + 30 = 336.
    hero->figure().left(10);
    EXPECT_EQ(hero->figure().getPos().x, 306);
    EXPECT_EQ(hero->nodes().shadow->x(), 306);
    EXPECT_EQ(hero->figure().figureAction(), "runLeft");
    hero->figure().move("right", 30);
    EXPECT_EQ(hero->figure().getPos().x, 336);

    auto berserker = makeFigure(20003);
    berserker->figure().setPosFoot(316, 396);
    EXPECT_EQ(berserker->figure().getPos().y, 291) << "height 210";
}

TEST_F(Figure, MoveToWalksWithATweenAndLeavesTheKey) {
    auto hero = makeFigure(20001);
    hero->figure().setPosFoot(480, 396);
    hero->figure().stand("left");
    // moveTo plays the walking pose without going through a key, which is why figureAction still
    // says standLeft while the figure walks.
    hero->figure().moveTo(480, std::nullopt, 2000);
    EXPECT_EQ(poseOf(*hero), "move");
    EXPECT_TRUE(hero->image()->spine()->sequenceOptions()->flip.value_or(false)) << "equal counts as to the right";
    EXPECT_EQ(hero->figure().figureAction(), "standLeft");
    hero->figure().moveTo(280, 300, 1000);  // replaces the walk under way
    // Long enough for the second walk but not for the first of 2000 ms, so arriving at 280 shows
    // that the old tween no longer pulls.
    ms(1000 + 1000.0 / 60);
    EXPECT_EQ(hero->figure().getPos().x, 280);
    EXPECT_EQ(hero->figure().getPos().y, 300);
    EXPECT_EQ(hero->nodes().shadow->x(), 280);
    hero->figure().moveTo(480, std::nullopt, 1000);
    ms(500);
    hero->stop();
    // By now 1500 ms have passed since a walk of 1000 ms began, so only the cancelling can keep x
    // short of 480.
    ms(1000);
    EXPECT_LT(hero->figure().getPos().x, 480) << "stop cancels the walk";
}

TEST_F(Figure, GreyScaleReachesTheSkeleton) {
    auto hero = makeFigure(20002);
    const auto& parts = hero->image()->spine()->display_obj()->parts();
    // With no parts, both loops below would pass without checking anything.
    ASSERT_FALSE(parts.empty());
    hero->figure().setGrayScale(true);
    for (const auto& part : parts) EXPECT_EQ(part->filter(), plat::FilterKind::Grayscale);
    hero->figure().setGrayScale(false);
    for (const auto& part : parts) EXPECT_EQ(part->filter(), plat::FilterKind::None);
}

TEST_F(Figure, RefreshLookWearsTheItemsAndRebuildsForANewDress) {
    auto hero = makeFigure(20001);
    int heard = 0;
    // Registered before the rebuild on purpose. The count of exactly 1 further down shows that the
    // listener is neither lost nor attached twice when the image is replaced.
    hero->hudFeed().addListener("hp", [&](const PlayerCharacter::HudEvent&) { ++heard; });
    hero->dress().refreshLook();
    EXPECT_EQ(hero->dress().beforeDress(), "elfarcher") << "no dress worn";
    auto firstImage = hero->image();

    // Entry 5 is the dress. Its spineFile picks the skeleton file and its imageFile the sheet,
    // with 01 added: skindress_traveller becomes skindress_traveller01.png.
    data.worn[20001] = plat::Json::parse(R"({"1": {"imageFile": "item_31001"},
        "5": {"imageFile": "skindress_traveller", "spineFile": "ch_zuzur_traveller"}})");
    hero->dress().refreshLook();
    EXPECT_NE(hero->image(), firstImage) << "rebuilt around the dress's own skeleton";
    EXPECT_EQ(hero->image()->spine()->options().jsonFile, "images/character/ch_zuzur_traveller.json");
    EXPECT_EQ(hero->image()->spine()->options().imageSheet, "images/character/skindress_traveller01.png");
    EXPECT_EQ(hero->dress().beforeDress(), "skindress_traveller");
    hero->hudFeed().setHp(5);
    EXPECT_EQ(heard, 1) << "HUD listeners carried over to the new group";

    // A dress whose names are no bare names wears the base dress.
    data.worn[20001] = plat::Json::parse(R"({"5": {"imageFile": "../../etc/x", "spineFile": "a/b"}})");
    // Both names fall back together, so the base skeleton is not paired with the sheet of the
    // dress before it.
    hero->dress().refreshLook();
    EXPECT_EQ(hero->image()->spine()->options().jsonFile, "images/character/ch_zuzur.json");
    EXPECT_EQ(hero->image()->spine()->options().imageSheet, "images/character/zuzur.png");
}

TEST_F(Figure, TheLookWearsTheClassDefaultsWhereTheItemsLeaveAGap) {
    struct Case {
        int charNo;
        const char* worn;
        std::vector<std::string> shown;
        const char* notShown;  // nothing: no image left out
        const char* missingSkin;  // nothing: every skin of the look is in the skeleton
    } cases[] = {
        // Coil's default hat and weapon, and the basic dress.
        {20004, "{}", {"coil_hat_coil", "coil_gun_basic", "coil_dress_basic"}, nullptr, nullptr},
        // A worn weapon replaces the default; an earring is no hat; a dress that is no skin dress wears the basic.
        {20004,
         R"({"1": {"imageFile": "item_31301"}, "2": {"imageFile": "earring_gold"}, "5": {"imageFile": "armour_x"}})",
         {"weapon_item_31301", "coil_hat_coil", "coil_dress_basic"},
         "coil_gun_basic",
         nullptr},
        // A skin dress is worn as it is.
        {20001,
         R"({"5": {"imageFile": "skindress_traveller", "spineFile": "ch_zuzur_traveller"}})",
         {"traveller_dress", "traveller_weapon"},
         "traveller_body",
         nullptr},
        // Zuzur has no default hat: the earring stays in the look.
        {20001,
         R"({"2": {"imageFile": "earring_gold"}})",
         {"zuzur_doublesword_doublesword", "zuzur_dress_basic"},
         nullptr,
         "earring_gold"},
    };
    for (const Case& c : cases) {
        data.worn[c.charNo] = plat::Json::parse(c.worn);
        auto hero = makeFigure(c.charNo);
        // Capturing begins after the figure is built, so only messages from refreshLook are
        // counted.
        testing::ConsoleCapture console;
        hero->dress().refreshLook();
        const std::set<std::string> images = wornImages(*hero);
        for (const std::string& image : c.shown) {
            EXPECT_TRUE(images.count(image)) << c.worn << " " << image;
        }
        if (c.notShown) {
            EXPECT_FALSE(images.count(c.notShown)) << c.worn;
        }
        if (c.missingSkin) {
            // A skin the skeleton lacks is reported on the console and does not stop the refresh;
            // the images in shown must still be worn.
            EXPECT_TRUE(console.printed(std::string(c.missingSkin) + " skin is not Exitst!")) << c.worn;
        } else {
            // A gtest message is evaluated only when the check fails, so front() is not called on
            // an empty list.
            EXPECT_TRUE(console.lines.empty()) << c.worn << " " << console.lines.front();
        }
    }
}

TEST_F(Figure, SkinFixKeepsTheGivenSkeleton) {
    // Built by hand instead of with makeFigure, since fixImage has to come before initialize and
    // makeFigure initializes at once.
    auto hero = heroClassTable(20001, services, heroServices);
    HeroImage art = hero->initTable().image;
    art.skeletonOptions.jsonFile = "images/character/ch_zuzur_traveller.json";
    art.skeletonOptions.imageSheet = "images/character/skindress_traveller01.png";
    art.skeletonOptions.imageSheetAtlas = "imageAtlases.ch_zuzur_traveller";
    hero->dress().fixImage(art);
    // A worn dress that would otherwise call for the basic look; the fixed skeleton must win over
    // it, and no dress is recorded in beforeDress.
    data.worn[20001] = plat::Json::parse(R"({"5": {"imageFile": "armour_x"}})");
    hero->initialize(nullptr, nullptr);
    // Hands the hero to the fixture, whose destructor calls removeAll on it.
    heroes.push_back(hero);
    hero->setInit(std::nullopt);
    EXPECT_EQ(hero->image()->spine()->options().jsonFile, "images/character/ch_zuzur_traveller.json");
    EXPECT_FALSE(hero->dress().beforeDress().has_value());
}

}  // namespace
}  // namespace ov
