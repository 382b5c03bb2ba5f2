// What init records build: kinds in their order, tags, shadows, the black
// screen, texts, first poses and the hero.

#include "tests/story/cutscene_fixture.h"

namespace ov {
namespace {

using testing::Rec;
using testing::scriptText;
using Objects = testing::StoryTest;

// Writes a small script for each case, plays it and inspects the objects its init records built.
// Most scripts end in this wait record, so the objects are still there when play() returns.
// Objects are then found by tag, and their display, sprite, skeleton or hero is compared with the
// options given. Records run in order, so one that refers to another object has to come after it.
const Rec kWait{"wait", "", "", "", 100000};

// The order of keys in the options does not decide: 'sprite' is written before 'pic' in the first
// case and still loses. Taken together, the cases put skeleton before pic, pic before sprite, and
// sprite, text and parallax before pc.
TEST_F(Objects, TheFirstKindKeyInTheTablesOrderWins) {
    struct Case {
        const char* options;
        EventObjectKind kind;
    } cases[] = {
        {"{'sprite':'ned','pic':'shadow','layer':'pc'}", EventObjectKind::Pic},
        {"{'pc':'zuzur','text':'hi','alpha':1,'layer':'pc'}", EventObjectKind::Text},
        {"{'pic':'shadow','skeleton':'zion','layer':'pc'}", EventObjectKind::Skeleton},
        {"{'pc':'zuzur','parallax':'graveyard'}", EventObjectKind::Parallax},
        {"{'sprite':'ned','pc':'zuzur','layer':'pc'}", EventObjectKind::Sprite},
    };
    for (const Case& c : cases) {
        // The script is written again under the same name in each round, so play("s") runs the
        // current case.
        writeScripts({{"s", scriptText({{"init", "o", c.options}, kWait})}});
        play("s");
        EXPECT_EQ(object("o").kind, c.kind) << c.options;
    }
}

TEST_F(Objects, ObjectsThatCannotBeBuiltStopTheModule) {
    const char* cases[] = {
        "{'colour':'red'}",  // no kind key
        "",  // no options
        "{'shadow':'later','adjustY':10}",  // its object comes later
        "{'pic':'no_such_frame','layer':'pc'}",
        "{'pic':'shadow','layer':'no_such_layer'}",
        "{'pic':'shadow'}",  // no layer
        "{'sprite':'nobody','layer':'pc'}",
        "{'skeleton':'nobody','layer':'pc'}",
        "{'skeleton':'zion'}",
        "{'pc':'elfarcher'}",
        "{'parallax':'../bg/graveyard'}",
        "{'text':'hi','layer':'pc'}",  // no alpha
    };
    for (const char* options : cases) {
        // The second record is valid and comes after "o", which makes the shadow case point at an
        // object not yet built. In each case the error has to come from the first record.
        writeScripts({{"s", scriptText({{"init", "o", options}, {"init", "later", "{'pic':'shadow','layer':'pc'}"}})}});
        // The error leaves play() itself, with no frame advanced by the test.
        EXPECT_THROW(play("s"), plat::ScriptError) << options;
    }
}

TEST_F(Objects, CommandsFindTheFirstObjectWithATag) {
    // A repeated tag is allowed and both objects are built. The different x values keep the two
    // apart on the stage.
    writeScripts({{"s", scriptText({{"init", "twin", "{'pic':'shadow','layer':'pc'}", "", std::nullopt, 100, 100},
                                    {"init", "twin", "{'pic':'shadow','layer':'pc'}", "", std::nullopt, 700, 100},
                                    {"visibleOff", "twin"},
                                    kWait})}});
    play("s");
    // The list keeps the order of the init records, so index 0 is the first twin, the one
    // visibleOff must have hidden.
    const auto& all = module().objects().objects();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FALSE(all[0]->display->isVisible());
    EXPECT_TRUE(all[1]->display->isVisible());
    // An unknown tag raises instead of giving back null.
    EXPECT_THROW(module().getObjByTag("nobody"), plat::ScriptError);
}

TEST_F(Objects, TheBlackScreenCoversTheContentAreaWhateverTheRecordSays) {
    writeScripts(
        {{"s", scriptText({{"init", "black", "{'pic':'black','layer':'ui_top','scale':3,'blendMode':'add','alpha':0.5}",
                            "", std::nullopt, 10, 20},
                           kWait})}});
    play("s");
    auto& black = *object("black").display;
    // The record's position 10, 20, scale 3 and blend mode are overridden: the object sits at 480,
    // 320, the middle of 960 by 640, and is scaled to those two sizes. Alpha and layer are still
    // taken from the record.
    EXPECT_DOUBLE_EQ(black.x(), 480);
    EXPECT_DOUBLE_EQ(black.y(), 320);
    EXPECT_DOUBLE_EQ(black.xScale(), 960);
    EXPECT_DOUBLE_EQ(black.yScale(), 640);
    EXPECT_EQ(black.blendMode(), plat::BlendMode::Normal);
    EXPECT_DOUBLE_EQ(black.alpha(), 0.5);
    EXPECT_EQ(black.parent(), module().layers()->getLayer("ui_top").get());
}

TEST_F(Objects, PicturesTextsAndShadowsTakeTheirOptions) {
    // "sh" comes after "plain" because a shadow's object must already exist when the shadow is
    // built.
    writeScripts(
        {{"s",
          scriptText(
              {{"init", "plain", "{'text':'hi','alpha':0.4,'layer':'pc','fontSize':30}", "", std::nullopt, 200, 100},
               {"init", "red", "{'text':'hi','alpha':1,'layer':'pc','r':255,'g':0,'b':0}"},
               {"init", "pic", "{'pic':'shadow','layer':'pc','scale':2,'blendMode':'add'}", "", std::nullopt, 300, 400},
               {"init", "sh", "{'shadow':'plain','adjustY':55}"},
               {"init", "room", "{'pic':'rovazoscene','layer':'background_1'}"},
               kWait})}});
    play("s");
    auto& plain = dynamic_cast<plat::Text&>(*object("plain").display);
    auto& red = dynamic_cast<plat::Text&>(*object("red").display);
    EXPECT_DOUBLE_EQ(plain.alpha(), 0.4);
    // The default colour is compared with a text set to 255, 0, 0: the same in red but different
    // in green.
    EXPECT_EQ(plain.fillColor().r, red.fillColor().r);  // white by default
    EXPECT_NE(plain.fillColor().g, red.fillColor().g);
    auto& pic = *object("pic").display;
    EXPECT_DOUBLE_EQ(pic.xScale(), 2);
    EXPECT_EQ(pic.blendMode(), plat::BlendMode::Add);
    EXPECT_DOUBLE_EQ(pic.x(), 300);
    auto& shadow = *object("sh").display;
    // A shadow takes its place from its object: x stays 200, and y is 100 plus the adjustY of 55,
    // so 155. It goes to the "shadow" layer although its record names none.
    EXPECT_DOUBLE_EQ(shadow.x(), 200);
    EXPECT_DOUBLE_EQ(shadow.y(), 155);
    EXPECT_EQ(shadow.parent(), module().layers()->getLayer("shadow").get());
    // Compared by address: the object must point at the very entry that the shadow's tag finds.
    EXPECT_EQ(object("plain").shadow, &object("sh"));
    auto& room = dynamic_cast<plat::Group&>(*object("room").display);
    // This picture name gives a group with three children, not a single image, hence the cast to
    // Group.
    EXPECT_EQ(room.children().size(), 3u);
}

TEST_F(Objects, SpritesAndSkeletonsStandStillOnTheirFirstPose) {
    writeScripts(
        {{"s", scriptText({{"init", "ned", "{'sprite':'ned','layer':'pc','scale':1.5}", "", std::nullopt, 400, 300},
                           {"init", "z", "{'skeleton':'zion','layer':'enemy_back'}", "", std::nullopt, 600, 400},
                           kWait})}});
    play("s");
    // Half a second passes before the checks, so an animation that had started by itself would be
    // noticed.
    runtime.app().advanceMs(500);
    auto& ned = *object("ned").sprite;
    EXPECT_EQ(ned.sequence(), "std");
    EXPECT_FALSE(ned.isPlaying());
    EXPECT_DOUBLE_EQ(ned.xScale(), 1.5);
    auto& zion = *object("z").skeleton;
    EXPECT_FALSE(zion.getIsPlaying());
    EXPECT_DOUBLE_EQ(zion.getPosition().x, 600);
    EXPECT_EQ(zion.display_obj()->parent(), module().layers()->getLayer("enemy_back").get());
    // The record gives no scale, so this 1.4 comes from the skeleton's own settings entry. The
    // sprite above has its scale from the record.
    EXPECT_DOUBLE_EQ(zion.scale(), 1.4);
}

TEST_F(Objects, TheHeroWearsTheRijetEntryAndWalksWithItsPoses) {
    writeScripts(
        {{"s", scriptText({{"init", "pc", "{'pc':'zuzur','layer':'enemy_front'}", "", std::nullopt, 250}, kWait})}});
    play("s");
    PlayerCharacter& hero = *object("pc").pc;
    EXPECT_TRUE(hero.initTable().skinFix);
    EXPECT_EQ(hero.initTable().image.skeletonOptions.jsonFile, "images/character_event/ch_zuzur_event.json");
    // The record leaves out y, so only x is compared, with a small tolerance.
    EXPECT_NEAR(hero.figure().getPos().x, 250, 0.01);
    EXPECT_EQ(hero.image()->display_obj()->parent(), module().layers()->getLayer("enemy_front").get());
    // The status and the action key choose the animation together: running while "normal" gives
    // "move", but running while "hurt" gives "opening_move".
    struct Case {
        const char* status;
        const char* key;
        const char* animation;
    } cases[] = {{"normal", "runLeft", "move"},
                 {"normal", "standRight", "std_01"},
                 {"hurt", "runRight", "opening_move"},
                 {"hurt", "standLeft", "opening_std"}};
    for (const Case& c : cases) {
        // The status is set before the action runs, because the same key leads to another
        // animation under another status.
        hero.figure().setStatus(c.status, 10);
        hero.figure().runVillageActions(c.key);
        EXPECT_EQ(hero.image()->spine()->sequenceOptions()->name, c.animation) << c.status << " " << c.key;
    }
}

}  // namespace
}  // namespace ov
