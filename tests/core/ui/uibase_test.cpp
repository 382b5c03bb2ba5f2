/*
 * Checks the base of the UI objects: loading image sheets, making images, icons, toggles and
 * texts, and taking it all down again. initialize picks the descriptors by language and hero and
 * loads the sheets through a cache that belongs to the run's context and does not keep them alive;
 * images made afterwards look up their frames in those sheets. Small recording subclasses reach
 * the inherited lists of texts, children and timers, so the tests can see the order of teardown.
 * After removeAll the same object can be initialised anew.
 */
#include <filesystem>
#include <fstream>

#include "core/ui/uibase.h"
#include "platform/app/error.h"
#include "tests/core/ui_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

SheetFields commonSheet() { return {"images/ui/common.png", "imageAtlases.common", true}; }

// Returns the message of a ScriptError, or an empty string if fn throws nothing. Another kind of
// exception passes through and fails the test.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const plat::ScriptError& e) {
        return e.what();
    }
    return "";
}

class UIBaseTest : public testing::UiTest {};

TEST_F(UIBaseTest, ASecondInitializeChangesNothing) {
    UIBase ui(context, commonSheet());
    ui.initialize();
    auto root = ui.display_obj();
    auto sheet = ui.sheet();
    ui.initialize();
    EXPECT_EQ(ui.display_obj(), root);
    EXPECT_EQ(ui.sheet(), sheet);
    EXPECT_EQ(root->parent(), &runtime.stage());
}

TEST_F(UIBaseTest, EnglishLoadsTheEngDescriptorWithTheSamePng) {
    gateway.language = kLanguageEnglish;
    UIBase ui(context, commonSheet());
    ui.initialize();
    // English adds _eng to the descriptor names of both sheets; the image path stays the same.
    EXPECT_EQ(ui.sheetInfoName(), "imageAtlases.common_eng");
    EXPECT_EQ(ui.sheet()->imagePath(), globals().resourceDirectory + "/images/ui/common.png");
    EXPECT_EQ(ui.iconSheetInfoName(), "imageAtlases.itemicons_20001_eng");
}

TEST_F(UIBaseTest, RemoveAllThenInitializeAfterAHeroChangeLoadsTheNewIcons) {
    UIBase ui(context, commonSheet());
    ui.initialize();
    EXPECT_TRUE(ui.iconSheet()->hasFrame("item_31001"));
    ui.removeAll();
    EXPECT_FALSE(ui.uiinitialized());
    EXPECT_EQ(ui.display_obj(), nullptr);
    // The hero is changed after removeAll, since a second initialize on a live object does
    // nothing. The new id ends up in the descriptor name: 20003 gives itemicons_20003.
    gateway.hero = 20003;
    ui.initialize();
    EXPECT_EQ(ui.iconSheetInfoName(), "imageAtlases.itemicons_20003");
    EXPECT_TRUE(ui.iconSheet()->hasFrame("item_31201"));
    EXPECT_FALSE(ui.iconSheet()->hasFrame("item_31001"));
}

TEST_F(UIBaseTest, ASheetIsParsedOnceWhileAnyoneHoldsIt) {
    UIBase first(context, commonSheet()), second(context, commonSheet());
    first.initialize();
    second.initialize();
    EXPECT_EQ(first.sheet(), second.sheet());
    EXPECT_EQ(first.iconSheet(), second.iconSheet());
    auto english = loadSheet(context, "imageAtlases.common_eng", "images/ui/common.png");
    EXPECT_NE(english, first.sheet()) << "another descriptor, another sheet";

    // A weak pointer, so that the test does not hold the sheet itself. The english sheet, still
    // alive, is a different object and has no effect here.
    const std::weak_ptr<plat::ImageSheet> held = first.sheet();
    first.removeAll();
    second.removeAll();
    EXPECT_TRUE(held.expired()) << "the cache holds nobody's sheet alive";
    UIBase third(context, commonSheet());
    third.initialize();
    EXPECT_NE(third.sheet()->frameIndex("btn_yes_out"), 0) << "made again from its descriptor";
}

TEST_F(UIBaseTest, ARunStartsWithoutTheSheetsOfTheRunBefore) {
    UIBase before(context, commonSheet());
    before.initialize();
    const auto held = before.sheet();
    // The next run's context starts from a fresh shared record.
    const std::string art = context.resourceDirectory();
    GameContext next = testing::freshContext(runtime, gateway);
    // The fresh record needs the art folder, copied beforehand from the old context, so that both
    // runs load the same files.
    next.state().resourceDirectory = art;
    UIBase after(next, commonSheet());
    after.initialize();
    EXPECT_NE(after.sheet(), held) << "parsed anew, though the old run still holds its sheet";
    EXPECT_EQ(loadSheet(next, "imageAtlases.common", "images/ui/common.png"), after.sheet());
}

TEST_F(UIBaseTest, AssertionTexts) {
    UIBase ui(context, commonSheet());
    ui.initialize();
    EXPECT_EQ(errorOf([&] { ui.newImage("nope"); }), "nope is not exits!");
    EXPECT_EQ(errorOf([&] { ui.newIcon(""); }), "filename is missing!");
    EXPECT_EQ(errorOf([&] { ui.newIcon("nope"); }), "nope is not exits!");
    auto image = ui.newImage("btn_yes_out");
    EXPECT_EQ(errorOf([&] { ui.setImage(*image, "nope"); }), "nope is not exits!");

    std::filesystem::remove(globals().resourceDirectory + "/images/ui/common.png");
    // ui still holds this sheet, yet initialize fails: the image file is looked for even when the
    // sheet is already loaded. The message joins path and text without a space.
    UIBase missing(context, commonSheet());
    EXPECT_EQ(errorOf([&] { missing.initialize(); }),
              globals().resourceDirectory + "/images/ui/common.pngis not exist!");
}

TEST_F(UIBaseTest, SetIconToleratesUnknownNames) {
    testing::ConsoleCapture console;
    UIBase ui(context, commonSheet());
    ui.initialize();
    auto icon = ui.newIcon("item_31001");
    int before = icon->frame();
    // Unlike newIcon, setIcon throws nothing for an unknown or empty name: it prints a line and
    // leaves the frame as it was.
    ui.setIcon(*icon, "item_99999");
    ui.setIcon(*icon, "");
    EXPECT_EQ(icon->frame(), before);
    EXPECT_EQ(console.lines, (std::vector<std::string>{"item_99999 is no found! on setIcon!", "filename is nil!!"}));
    ui.setIcon(*icon, "item_32001");
    EXPECT_EQ(icon->frame(), ui.iconSheet()->frameIndex("item_32001"));
}

TEST_F(UIBaseTest, WithoutIconSheetNoIcons) {
    SheetFields fields = commonSheet();
    fields.initIcon = false;
    UIBase ui(context, fields);
    ui.initialize();
    EXPECT_EQ(ui.iconSheet(), nullptr);
    // With initIcon false no icon sheet is loaded, so even a name that exists among the icons
    // fails.
    EXPECT_THROW(ui.newIcon("item_31001"), plat::ScriptError);
}

TEST_F(UIBaseTest, AnyImageCanShowAnyFrameOfItsSheet) {
    UIBase ui(context, commonSheet());
    ui.initialize();
    auto image = ui.newImage("btn_yes_out");
    EXPECT_EQ(image->frame(), ui.sheet()->frameIndex("btn_yes_out"));
    ui.setImage(*image, "icon_dia");
    EXPECT_EQ(image->frame(), ui.sheet()->frameIndex("icon_dia"));
    EXPECT_EQ(image->parent(), ui.display_obj().get());
}

TEST_F(UIBaseTest, ToggleFlipsOnTapAndSetOffIsQuiet) {
    UIBase ui(context, commonSheet());
    ui.initialize();
    std::vector<bool> seen;
    auto below = ui.newWhite();
    int belowTaps = 0;
    below->addTapListener([&](const plat::TapEvent&) { return ++belowTaps, true; });
    auto toggle =
        ui.newToggle("btn_yes_out", "btn_yes_press", [&](const plat::TapEvent&, bool on) { seen.push_back(on); });
    // Placed where tap touches. The toggle was made after below, so it lies above it.
    toggle.image->setPosition(480, 320);
    auto tap = [&] {
        runtime.input().touch(plat::TouchPhase::Began, 480, 320);
        runtime.input().touch(plat::TouchPhase::Ended, 480, 320);
    };
    tap();
    EXPECT_EQ(toggle.image->frame(), ui.sheet()->frameIndex("btn_yes_press"));
    tap();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(belowTaps, 2);  // the toggle lets the tap through
    tap();
    // The third tap turned it on and logged a third entry. setOff restores the out frame without
    // calling the listener, so the count stays 3.
    toggle.setOff();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(toggle.image->frame(), ui.sheet()->frameIndex("btn_yes_out"));
}

TEST_F(UIBaseTest, TheBackdropSwallowsEveryTouch) {
    UIBase ui(context, commonSheet());
    ui.initialize();
    auto below = ui.newWhite();
    int reached = 0;
    // Both kinds of listener count into reached, because a press and release at one point can
    // yield touches as well as a tap. The backdrop, made later, has to stop all of them.
    below->addTouchListener([&](const plat::TouchEvent&) { return ++reached, true; });
    below->addTapListener([&](const plat::TapEvent&) { return ++reached, true; });
    auto bg = ui.newBlackBg();
    EXPECT_DOUBLE_EQ(bg->width(), 1152);
    EXPECT_DOUBLE_EQ(bg->alpha(), 0.8);
    runtime.input().touch(plat::TouchPhase::Began, 100, 100);
    runtime.input().touch(plat::TouchPhase::Ended, 100, 100);
    EXPECT_EQ(reached, 0);
}

struct Child : Removable {
    Child(std::vector<std::string>& into, std::string called) : log(into), name(std::move(called)) {}
    void off() override { log.push_back("off " + name); }
    void removeAll() override { log.push_back("removeAll " + name); }
    std::vector<std::string>& log;
    std::string name;
};

struct Text : Deletable {
    Text(std::vector<std::string>& into, std::string called) : log(into), name(std::move(called)) {}
    void removeSelf() override { log.push_back("delete " + name); }
    std::vector<std::string>& log;
    std::string name;
};

class Owner : public UIBase {
public:
    Owner(GameContext& context, std::vector<std::string>& into) : UIBase(context, commonSheet()), log(into) {}
    void build() {
        // Two texts and two children, so the log can show that teardown runs from last to first.
        texts.push_back(std::make_shared<Text>(log, "t1"));
        texts.push_back(std::make_shared<Text>(log, "t2"));
        removes.push_back(std::make_shared<Child>(log, "c1"));
        removes.push_back(std::make_shared<Child>(log, "c2"));
        timers["blink"] =
            plat::performWithDelay(scope(), 100, [this](const plat::TimerEvent&) { log.push_back("timer"); });
    }
    std::size_t timerCount() const { return timers.size(); }
    std::vector<std::string>& log;
};

TEST_F(UIBaseTest, WhatASubclassStartsForItsScopeEndsWithTheInstance) {
    std::vector<std::string> log;
    auto owner = std::make_unique<Owner>(context, log);
    owner->initialize();
    plat::App& app = runtime.app();
    auto outside = std::make_shared<plat::Group>();  // outlives the instance
    app.performWithDelay(owner->scope(), 50, [&log](const plat::TimerEvent&) { log.push_back("timer"); });
    app.addEnterFrame(owner->scope(), [&log](const plat::FrameEvent&) { log.push_back("frame"); });
    plat::TweenParams slide;
    slide.values = {{plat::TweenProperty::X, 100}};
    slide.time = 50;
    slide.onComplete = [&log] { log.push_back("tween"); };
    app.tweens().to(owner->scope(), outside, slide);
    // Destroying the owner without stop or removeAll must end the timer, the frame listener and
    // the tween. The clock then runs 200 ms, past both 50 ms spans, and outside is still alive, so
    // an x of 0 shows that the tween was cancelled and did not merely lose its target.
    owner.reset();
    app.advanceMs(200);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(outside->x(), 0);
}

TEST_F(UIBaseTest, TeardownOrderTextsThenChildrenThenRoot) {
    std::vector<std::string> log;
    Owner owner(context, log);
    owner.initialize();
    owner.build();
    owner.off();
    EXPECT_FALSE(owner.display_obj()->isVisible());
    owner.stop();
    EXPECT_EQ(owner.timerCount(), 0u);
    // Runs past the 100 ms timer; an entry "timer" in the log would mean that stop did not cancel
    // it.
    runtime.app().advanceMs(200);
    auto root = owner.display_obj();
    owner.removeAll();
    EXPECT_EQ(log,
              (std::vector<std::string>{"off c2", "off c1", "delete t2", "delete t1", "removeAll c2", "removeAll c1"}));
    EXPECT_EQ(root->parent(), nullptr);
    // Not initialised: all three do nothing.
    owner.stop();
    owner.off();
    owner.removeAll();
    // Two off, two delete and two removeAll entries; the repeated calls added none.
    EXPECT_EQ(log.size(), 6u);
}

TEST(Grades, TextsAndColours) {
    EXPECT_EQ(UIBase::getGradeString(1), "D");
    EXPECT_EQ(UIBase::getGradeString(8), "ORV");
    // Grades run from 1 to 8, so the values just outside, 9 and 0, give no text. Ranks below count
    // the other way: grade 8 is first and grade 1 eighth.
    EXPECT_FALSE(UIBase::getGradeString(9));
    EXPECT_FALSE(UIBase::getGradeString(0));
    EXPECT_EQ(UIBase::getGradeRank(8), 1);  // "ORV" heads the list
    EXPECT_EQ(UIBase::getGradeRank(1), 8);
    EXPECT_FALSE(UIBase::getGradeRank(9));
    plat::Group text;
    UIBase::setGradeColor(text, 4);
    EXPECT_EQ(text.fillColor(), plat::Color::rgb255(255, 77, 77));
}

}  // namespace
}  // namespace ov

namespace ov {
namespace {

// Reports how many texts the base keeps, to show that newCandyText adds to the list and removeAll
// empties it.
class CandyOwner : public UIBase {
public:
    explicit CandyOwner(GameContext& context)
        : UIBase(context, {"images/ui/common.png", "imageAtlases.common", true}) {}
    std::size_t textCount() const { return texts.size(); }
};

TEST_F(UIBaseTest, BitmapTextsAreKeptAndDeletedBeforeTheRoot) {
    plat::BmFont font;
    font.lineHeight = 10;
    plat::BitmapFonts::shared().registerFont("ui_test_digits", font, {});
    CandyOwner ui(context);
    ui.initialize();
    auto text = ui.newCandyText("ui_test_digits", "123");
    EXPECT_EQ(text->parent(), ui.display_obj().get());
    EXPECT_EQ(ui.textCount(), 1u);
    ui.removeAll();
    // The test's own pointer keeps the text alive, so it can be seen to be detached and not just
    // forgotten.
    EXPECT_EQ(text->parent(), nullptr);
    EXPECT_EQ(ui.textCount(), 0u);
}

TEST_F(UIBaseTest, AKitFontIsReadFromTheArtFolderTheFirstTimeATextUsesIt) {
    plat::BmFont font;
    font.lineHeight = 12;
    font.scaleW = font.scaleH = 16;
    font.pages = {"text_level.png"};
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before newCandyText reads it.
    std::ofstream(globals().resourceDirectory + "/text_level.fnt") << plat::formatBmFont(font);
    CandyOwner ui(context);
    ui.initialize();
    // The registry is shared by the process; if the font were already there, the next call would
    // prove nothing about reading the file.
    ASSERT_FALSE(plat::BitmapFonts::shared().has("text_level"));
    EXPECT_NO_THROW(ui.newCandyText("text_level", "1"));
    EXPECT_TRUE(plat::BitmapFonts::shared().has("text_level"));
    // A name the kit does not know is never looked up on disk.
    std::ofstream(globals().resourceDirectory + "/not_a_kit_font.fnt") << plat::formatBmFont(font);
    EXPECT_ANY_THROW(ui.newCandyText("not_a_kit_font", "1"));
}

}  // namespace
}  // namespace ov
