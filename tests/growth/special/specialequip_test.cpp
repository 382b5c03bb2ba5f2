// The special equipment list and its detail pop-up on the real gateway:
// which rows the list keeps, what a box shows of its materials, the make
// button that sends nothing, and the pop-up's drop stages and shortcut.

#include "growth/special/specialequip.h"

#include "growth/items/itemui.h"
#include "growth/special/specialequipbox.h"
#include "growth/special/specialequippopup.h"
#include "growth/special/specialrows.h"
#include "online/gateway/module_network.h"
#include "platform/scene/scene_manager.h"
#include "tests/core/test_fonts.h"
#include "tests/growth/growth_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

// Turns the sprite's current frame index into the frame's name through the owner's sheet, so a
// test can compare names instead of index numbers. The sprite has to take its frames from that
// same sheet.
std::string frameName(const plat::Sprite& sprite, const UIBase& owner) {
    return owner.sheet()->frame(sprite.sheetFrame()).name;
}

// A scene that keeps the parameters it was entered with.
class MapScene : public plat::Scene {
public:
    // Holds a reference because the scene manager owns the scene once it is created. The test
    // reads the parameters from its own Json, which has to exist whenever show() runs.
    explicit MapScene(Json& params) : params_(params) {}
    void show(plat::ScenePhase phase, const Json& params) override {
        // The parameters are copied in the Did phase alone, so a filled Json means that the scene
        // was really entered and not just about to be.
        if (phase == plat::ScenePhase::Did) params_ = params;
    }

private:
    Json& params_;
};

// Fixture whose constructor installs the tables before a window exists. Tests then either call
// build() or construct the window themselves to stop halfway through the set-up.
class SpecialEquipTest : public GrowthTest {
protected:
    SpecialEquipTest() {
        // The font gets glyphs for the digits and the slash alone, which is enough for counts of
        // the form 0/3.
        registerTestBitmapFonts({"num_make"}, "0123456789/");
        // 31999 any hero, 36002 only 20003, 35001 only 20001, 33001 only 20002.
        setTable("json_specialequipsinfo", Json::parse(R"([
          {"equipNo": 31999, "grade": 2, "materialCount": 3, "getStageID1": 5001, "getStageID2": 5002, "getStageID3": 5999},
          {"equipNo": 36002, "grade": 4, "materialCount": 2, "getStageID1": 5002, "getStageID2": 5001, "getStageID3": 5001},
          {"equipNo": 35001, "grade": 1, "materialCount": 4, "getStageID1": 5002, "getStageID2": 5001, "getStageID3": 5001},
          {"equipNo": 33001, "grade": 3, "materialCount": 1, "getStageID1": 5001, "getStageID2": 5001, "getStageID3": 5001}])"));
        // Two gaps here drive the drop list tests: stage 5999, named by item 31999, has no row,
        // and the map nowhere has no row in json_bginfo below. One gives a stage that cannot be
        // found, the other a stage without a preview picture.
        setTable("json_stageinfo", Json::parse(R"([
          {"stageID": 5001, "difficult": 1, "actNum": 1, "stageNum": 1, "map": "forest", "stageName": "숲"},
          {"stageID": 5002, "difficult": 3, "actNum": 2, "stageNum": 3, "map": "nowhere", "stageName": "동굴"}])"));
        setTable("json_bginfo", Json::parse(R"([{"folderName": "forest", "mapPreviewFileName": "forest_preview"}])"));
    }
    // This body runs before the members and the base fixture are destroyed, so the window is taken
    // down while the runtime and gateway it was built on still exist. The check covers a test that
    // never made a window.
    ~SpecialEquipTest() override {
        if (window) window->removeAll();
    }

    // Wraps the rows as a gateway box with a hash and data. The hash is derived from the key
    // alone, so setting the same key again with other rows gives the same hash.
    void setTable(const std::string& key, const Json& rows) {
        net->setBox(key, Json{{"hash", key + "_1"}, {"data", rows}});
    }

    // The hero code is written first because initializeData() picks the rows by hero. The window
    // is prepared but not shown. On a repeated call the new window is constructed before the old
    // one is destroyed, so a test that builds in a loop calls removeAll() in between.
    SpecialEquip& build(int hero = 20001) {
        net->data()["char"]["code"] = hero;
        window = std::make_unique<SpecialEquip>(*context, *net, rt.input(), rt.scenes());
        window->initialize();
        window->initializeData();
        return *window;
    }

    // A press and release at the middle of an object on the screen.
    void tap(const plat::DisplayObject& object, double dragY = 0) {
        const plat::Bounds b = object.contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        touch(plat::TouchPhase::Began, x, y);
        // A drag sends its move before the release, and the release lands at the moved point. With
        // dragY at zero no Moved event is sent, which keeps the gesture a plain tap.
        if (dragY != 0) touch(plat::TouchPhase::Moved, x, y + dragY);
        touch(plat::TouchPhase::Ended, x, y + dragY);
    }

    // Null until a test builds it, since the hero has to be chosen before the rows are prepared.
    std::unique_ptr<SpecialEquip> window;
};

TEST_F(SpecialEquipTest, RowsAreMergedWithTheirBaseRowsAndKeptForTheHero) {
    struct Case {
        int hero;
        std::vector<int> equipNos;
    };
    // Item 31999 has the limit 20000 and passes for all four heroes, while hero 20004 matches none
    // of the other limits and keeps that item alone. The rows stay in table order, so 31999 is row
    // 0 for each hero, and later tests index the rows by this.
    const Case cases[] = {{20001, {31999, 35001}}, {20003, {31999, 36002}}, {20002, {31999, 33001}}, {20004, {31999}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        build(c.hero);
        std::vector<int> shown;
        for (const Json& row : window->specialEquipsData()) shown.push_back(row["equipNo"].get<int>());
        EXPECT_EQ(shown, c.equipNos);
        window->removeAll();
    }
    // The base row's fields join the special row's own.
    const Json& sword = window->specialEquipsData()[0];
    // The row comes from the last window, built for hero 20004. Its rows can still be read
    // although removeAll() has already run on it.
    EXPECT_EQ(sword["name"], "공용 검");
    EXPECT_EQ(sword["equipSlot"], 1);
    EXPECT_EQ(sword["charLimit"], 20000);
    EXPECT_EQ(sword["bornGrade"], 1);
    // The special row's own values survive the merge: grade 2 stands beside the base row's
    // bornGrade 1.
    EXPECT_EQ(sword["grade"], 2);
    EXPECT_EQ(sword["materialCount"], 3);
    EXPECT_EQ(sword["getStageID2"], 5002);
}

TEST_F(SpecialEquipTest, NothingShowsBeforeTheRowsArePrepared) {
    net->data()["char"]["code"] = 20001;
    window = std::make_unique<SpecialEquip>(*context, *net, rt.input(), rt.scenes());
    // initializeData() is left out on purpose, so the window has its objects but no rows.
    window->initialize();
    EXPECT_FALSE(window->display_obj()->isVisible());
    EXPECT_FALSE(window->popup().isShown());
    // Showing without rows is allowed and leaves each box hidden.
    window->show();
    for (int i = 0; i < SpecialEquip::kBoxes; ++i) EXPECT_FALSE(window->box(i).group()->isVisible());
}

TEST_F(SpecialEquipTest, BoxesShowTheirRowsInTwoColumnsAndHideTheRest) {
    build().show();
    EXPECT_TRUE(window->display_obj()->isVisible());
    EXPECT_EQ(frameName(*window->tab(), *window), "tap_season1_press");
    struct Case {
        int box;
        std::string name, label;
        int grade;
        double x, y;
    };
    // The two boxes share y 78 and differ in x, so the boxes fill a line from left to right before
    // the next line starts.
    const Case cases[] = {{0, "공용 검", "text_list_weapon", 2, 211, 78},
                          {1, "여행자의 옷", "text_list_dress", 1, 639, 78}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        SpecialEquipBox& box = window->box(c.box);
        EXPECT_TRUE(box.group()->isVisible());
        EXPECT_EQ(box.group()->x(), c.x);
        EXPECT_EQ(box.group()->y(), c.y);
        EXPECT_EQ(box.nameText()->text(), c.name);
        EXPECT_EQ(frameName(*box.slotLabel(), *window), c.label);
        // Stops the test here if the slot was not filled, because the next lines dereference the
        // icon's data.
        ASSERT_TRUE(box.slot()->iconInfo());
        EXPECT_EQ(box.slot()->iconInfo()->name, c.name);
        EXPECT_EQ(box.slot()->iconInfo()->grade, c.grade);
        EXPECT_FALSE(box.slot()->bgBox()->isVisible());
        EXPECT_FALSE(box.slot()->countBg()->isVisible());
    }
    for (int i = 2; i < SpecialEquip::kBoxes; ++i) EXPECT_FALSE(window->box(i).group()->isVisible());
    // Hidden boxes are placed too. Index 7 is in the right column of the fourth line: 7 / 2 gives
    // 3, and 78 + 3 x 156 is 546.
    EXPECT_EQ(window->box(7).group()->y(), 78 + 3 * 156);

    // The slot's touch is gone: holding its icon shows no bubble.
    const ItemUi& slot = *window->box(0).slot();
    const plat::Bounds icon = slot.icon()->contentBounds();
    touch(plat::TouchPhase::Began, (icon.xMin + icon.xMax) / 2, (icon.yMin + icon.yMax) / 2);
    EXPECT_FALSE(slot.equipInfo()->display_obj()->isVisible());
    // The touch is cancelled rather than ended, so it is not left open and does not count as a tap
    // on the box.
    touch(plat::TouchPhase::Cancelled, (icon.xMin + icon.xMax) / 2, (icon.yMin + icon.yMax) / 2);
}

TEST_F(SpecialEquipTest, TheGaugeFillsWithTheMaterialsHeldUntilTheMakeButtonShows) {
    struct Case {
        const char* what;
        Json held;  // null: the row has no count at all
        int needed;
        double fillWidth;  // 0: the full gauge instead
        std::string count;
    };
    // The full gauge is 128 wide, so 1 of 4 gives 128 x 0.25 = 32. With nothing held the fill
    // keeps a scale of 0.00001 instead of zero. A missing count reads as 0, and holding more than
    // needed counts as complete.
    const Case cases[] = {
        {"no count recorded", Json(), 3, 128 * 0.00001, "0/3"},
        {"none held", 0, 3, 128 * 0.00001, "0/3"},
        {"a quarter", 1, 4, 32, "1/4"},
        {"all held", 3, 3, 0, ""},
        {"more than needed", 5, 3, 0, ""},
    };
    build().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A reference into the window's own rows, so the edits below reach the box on the next
        // refreshBoxes().
        Json& row = window->specialEquipsData()[0];
        // Removes the count left by the previous case, so that a null case really has no field.
        row.erase(kMaterialsHeldField);
        if (!c.held.is_null()) row[kMaterialsHeldField] = c.held;
        row["materialCount"] = c.needed;
        window->refreshBoxes();
        const SpecialEquipBox& box = window->box(0);
        // A fill width of 0 marks the complete cases, where the full gauge and the make button
        // replace the fill and the count text.
        const bool complete = c.fillWidth == 0;
        EXPECT_EQ(box.gaugeFull()->isVisible(), complete);
        EXPECT_EQ(box.makeButton()->isVisible(), complete);
        EXPECT_EQ(box.countText()->isVisible(), !complete);
        EXPECT_EQ(box.gaugeFill()->isVisible(), !complete);
        if (!complete) {
            // The drawn width is the content width times the scale, so the check holds however the
            // two are divided.
            EXPECT_NEAR(box.gaugeFill()->contentWidth() * box.gaugeFill()->xScale(), c.fillWidth, 1e-9);
            EXPECT_EQ(box.countText()->text(), c.count);
        }
    }
}

TEST_F(SpecialEquipTest, TheMakeButtonOnlyPreparesItsMessage) {
    build();
    // Row 0 needs 3 materials, so 3 held makes the button visible. The count is set before show(),
    // which fills the boxes from the rows.
    window->specialEquipsData()[0][kMaterialsHeldField] = 3;
    window->show();
    // Both counters are read after show(), so that only what the tap causes is compared.
    const std::size_t sent = http.sent.size(), shown = ui.shown.size();
    tap(*window->box(0).makeButton());
    EXPECT_EQ(window->preparedMessage(), SpecialEquip::kMadeMessage);
    EXPECT_EQ(http.sent.size(), sent);
    EXPECT_EQ(ui.shown.size(), shown);
    // The button takes the tap for itself: the box's detail stays closed.
    EXPECT_FALSE(window->popup().isShown());
    EXPECT_TRUE(window->box(0).makeButton()->isVisible());
}

TEST_F(SpecialEquipTest, AReleaseOnABoxOpensItsDetailAndADragScrollsInstead) {
    build().show();
    // A move of 30 between press and release is enough to make this a scroll, so the release opens
    // nothing.
    tap(*window->box(1).frame(), 30);
    EXPECT_FALSE(window->popup().isShown());
    rt.app().advanceMs(1000);  // the list settles back
    tap(*window->box(1).frame());
    ASSERT_TRUE(window->popup().isShown());
    EXPECT_EQ(window->popup().nameText()->text(), "여행자의 옷 [D]");
    // The two ways out are separate: the close button hides the pop-up and leaves the list
    // visible, and the back button then hides the list.
    tap(*window->popup().closeButton());
    EXPECT_FALSE(window->popup().isShown());
    EXPECT_TRUE(window->display_obj()->isVisible());
    tap(*window->backButton());
    EXPECT_FALSE(window->display_obj()->isVisible());
}

TEST_F(SpecialEquipTest, ThePopupShowsTheRowsItemGradeAndMaterials) {
    build();
    SpecialEquipPopup& popup = window->popup();
    struct Case {
        std::size_t row;
        int held;
        std::string name, label, count;
        int grade;
        plat::Color colour;
    };
    // Grade 2 gives the letter C and grade 1 the letter D, each with its own text colour. The
    // count is the number held over the row's materialCount, so row 1 with none held reads 0/4.
    const Case cases[] = {
        {0, 1, "공용 검 [C]", "text_list_weapon", "1/3", 2, plat::Color::rgb255(69, 135, 94)},
        {1, 0, "여행자의 옷 [D]", "text_list_dress", "0/4", 1, plat::Color::rgb255(172, 143, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so the count set for the pop-up does not reach the window's rows. showInfo()
        // takes the row it is given, and the list itself need not be shown.
        Json row = window->specialEquipsData()[c.row];
        row[kMaterialsHeldField] = c.held;
        popup.showInfo(row);
        EXPECT_TRUE(popup.isShown());
        EXPECT_EQ(popup.nameText()->text(), c.name);
        const plat::Color colour = popup.nameText()->fillColor();
        EXPECT_NEAR(colour.r, c.colour.r, 1e-6);
        EXPECT_NEAR(colour.g, c.colour.g, 1e-6);
        EXPECT_NEAR(colour.b, c.colour.b, 1e-6);
        // The slot is filled from the row's equipNo.
        ASSERT_TRUE(popup.slot()->icon()->isVisible());
        ASSERT_TRUE(popup.slot()->iconInfo());
        // The slot carries the bare item name, so the grade suffix from " [" onwards is cut off
        // before comparing.
        EXPECT_EQ(popup.slot()->iconInfo()->name, c.name.substr(0, c.name.find(" [")));
        EXPECT_EQ(popup.slot()->iconInfo()->grade, c.grade);
        EXPECT_FALSE(popup.slot()->bgBox()->isVisible());
        EXPECT_EQ(frameName(*popup.slotLabel(), popup), c.label);
        EXPECT_EQ(popup.countText()->text(), c.count);
    }
    for (const auto& stat : popup.statTexts()) EXPECT_EQ(stat->text(), "HP");
}

TEST_F(SpecialEquipTest, DropStagesAreListedOnePerFoundStageAndBuiltAnew) {
    build();
    SpecialEquipPopup& popup = window->popup();
    popup.showInfo(window->specialEquipsData()[0]);  // stages 5001, 5002 and a missing 5999
    // Kept beyond the second showInfo(), which has to build another list and take this one off its
    // parent.
    const auto firstList = popup.scrollView();
    struct Case {
        Json stageID;
        std::string text;
        bool preview;
    };
    // The first line joins the difficulty word with actNum and stageNum: stage 5002 has difficulty
    // 3, act 2 and stage 3, which reads 악몽 2-3. There are two entries for three stage IDs because
    // 5999 is skipped.
    const Case cases[] = {{5001, "일반 1-1\n숲\n(3/3)", true}, {5002, "악몽 2-3\n동굴\n(3/3)", false}};
    ASSERT_EQ(popup.stageEntries().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const SpecialEquipPopup::StageEntry& entry = popup.stageEntries()[i];
        EXPECT_EQ(entry.stageID, cases[i].stageID);
        EXPECT_EQ(entry.text->text(), cases[i].text);
        EXPECT_EQ(entry.frame->y(), 47 + 94 * static_cast<double>(i));
        EXPECT_EQ(entry.preview != nullptr, cases[i].preview);
        EXPECT_EQ(entry.frame->parent(), &firstList->content());
    }
    EXPECT_EQ(frameName(*popup.stageEntries()[0].preview, popup), "forest_preview");
    EXPECT_EQ(popup.stageEntries()[0].preview->xScale(), 0.4);

    popup.showInfo(window->specialEquipsData()[1]);  // 5002, then 5001 twice
    // Repeated stage IDs are not merged: 5002, 5001 and 5001 give three entries, the last at 47 +
    // 2 x 94 = 235.
    ASSERT_EQ(popup.stageEntries().size(), 3u);
    EXPECT_NE(popup.scrollView(), firstList);
    EXPECT_EQ(firstList->parent(), nullptr);
    EXPECT_EQ(popup.stageEntries()[0].stageID, 5002);
    EXPECT_EQ(popup.stageEntries()[2].frame->y(), 47 + 2 * 94);
}

TEST_F(SpecialEquipTest, AShortcutEntersTheWorldMapAtItsStage) {
    Json entered;
    // The map scene has to be registered under the pop-up's scene name before the shortcut is
    // tapped. The factory passes on the local Json that the checks read.
    rt.scenes().registerScene(SpecialEquipPopup::kMapScene, [&entered] { return std::make_unique<MapScene>(entered); });
    build().show();
    window->popup().showInfo(window->specialEquipsData()[0]);
    // Entry 1 of item 31999 is stage 5002, so a shortcut that took the first stage instead would
    // fail.
    tap(*window->popup().stageEntries()[1].shortcut);
    rt.app().advanceFrames(1);
    EXPECT_EQ(rt.scenes().currentName(), SpecialEquipPopup::kMapScene);
    // Compares the whole object, so an additional parameter would fail as well as a wrong stage.
    EXPECT_EQ(entered, (Json{{"stageID", 5002}}));
}

}  // namespace
}  // namespace ov::testing
