// The older village overlays: nothing in the game opens them; their main paths.

#include "core/scenery/layersetter.h"
#include "screens/village_older/petshop.h"
#include "screens/village_older/questscene.h"
#include "screens/village_older/questui.h"
#include "screens/village_older/town.h"
#include "screens/village_older/villageinput.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {
namespace {

class Room : public plat::Scene {};

// One entry is added per call, so the length of the list shows how many frames an arrow was acted
// on.
class RecordingController : public VillageInputController {
public:
    void left() override { calls.push_back("left"); }
    void right() override { calls.push_back("right"); }
    void pcStop() override { calls.push_back("pcStop"); }
    std::vector<std::string> calls;
};

class OlderOverlaysTest : public ScreensTest {
protected:
    // The town's buttons go to these two scenes, so both names must be registered before a tap.
    OlderOverlaysTest() {
        loadPlayer();
        for (const char* name : {"scene.equipscene.equipscene", "scene.titlescene.titlescene"})
            rt.scenes().registerScene(name, [] { return std::make_unique<Room>(); });
    }
    // Touches the middle of the object's present bounds through the real input, so an object that
    // is still sliding has to settle first. The phase is separate, which lets a test hold a button
    // over several frames.
    void press(const plat::DisplayObject& object, plat::TouchPhase phase) {
        const plat::Bounds b = object.contentBounds();
        rt.input().touch(phase, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
};

TEST_F(OlderOverlaysTest, VillageInputDrivesItsControllerWhileAnArrowIsHeld) {
    layerSetter layers;
    layers.initialize();
    rt.stage().insert(layers.display_obj());
    RecordingController controller;
    villageinput input(*context);
    input.initialize(layers, controller);
    EXPECT_EQ(layers.findObjLayer(input.group()), "ui_bottom");
    EXPECT_FALSE(input.group().isVisible());
    input.show();
    input.run();
    frames(40);  // the slide-in
    press(input.rightButton(), plat::TouchPhase::Began);
    frames(3);
    // One call for each of the three frames held.
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"right", "right", "right"}));
    press(input.rightButton(), plat::TouchPhase::Ended);
    // Two frames pass but pcStop comes once, on the release, which makes the total 3 + 1 = 4.
    frames(2);
    EXPECT_EQ(controller.calls.back(), "pcStop");
    EXPECT_EQ(controller.calls.size(), 4u);
    press(input.leftButton(), plat::TouchPhase::Began);
    frames();
    EXPECT_EQ(controller.calls.back(), "left");
    // The finger lifts away from the arrow, and this must stop the walk too, or the controller
    // would be driven on with nothing held.
    rt.input().touch(plat::TouchPhase::Ended, 900, 100);  // released elsewhere
    frames();
    EXPECT_EQ(controller.calls.back(), "pcStop");

    std::string carried;
    // Each button keeps its own object name and hands it to the callback when tapped. objButton()
    // is the one shown last, so the tap below carries the sign and not the boy.
    input.showButton(
        "chat", [&](const std::string& object) { carried = object; }, "npc_boy01");
    input.showButton(
        "door", [&](const std::string& object) { carried = object; }, "rzsign_01");
    ASSERT_EQ(input.buttons().size(), 2u);
    tap(*input.objButton());
    EXPECT_EQ(carried, "rzsign_01");
    // Takes away the latest button, so objButton() falls back to the chat button that was shown
    // first.
    input.hideButton();
    EXPECT_EQ(input.objButton(), input.buttons().front());
    // Clears the buttons that are left, so none stays to be tapped after the input has stopped.
    input.stop();
    EXPECT_TRUE(input.buttons().empty());
    EXPECT_EQ(controller.calls.back(), "pcStop");
    input.removeAll();
    layers.removeAll();
}

TEST_F(OlderOverlaysTest, PetShopIsAStillPicture) {
    auto parent = std::make_shared<plat::Group>();
    petshop shop;
    shop.initialize(*context, *parent);
    // The group is filled by initialize() alone; no show or run is needed.
    EXPECT_EQ(shop.group().numChildren(), 8);
    shop.removeAll();
}

TEST_F(OlderOverlaysTest, TownFadesInAndItsButtonsLeave) {
    town overlay(*context);
    overlay.initialize();
    EXPECT_FALSE(overlay.display_obj()->isVisible());
    // The fade starts from alpha 0 and lasts 300 ms; the 20 frames below outlast it.
    overlay.show(300);
    EXPECT_EQ(overlay.display_obj()->alpha(), 0);
    frames(20);
    EXPECT_EQ(overlay.display_obj()->alpha(), 1);
    tap(overlay.button(0));
    EXPECT_TRUE(rt.scenes().currentName().empty()) << "the pet button does nothing";
    tap(overlay.button(1));
    // The scene change is finished by a frame, so the current name is read only after one has
    // passed.
    frames();
    EXPECT_EQ(rt.scenes().currentName(), "scene.equipscene.equipscene");
    // The overlay was made outside any scene, so it is still there to tap after the first change.
    tap(overlay.button(2));
    frames();
    EXPECT_EQ(rt.scenes().currentName(), "scene.titlescene.titlescene");
    overlay.removeAll();
}

TEST_F(OlderOverlaysTest, QuestOverlaysShowAndHide) {
    questscene quest{*context};
    quest.initialize();
    quest.run();
    EXPECT_EQ(quest.text().text(), "showQuest");
    quest.removeAll();

    questui overlay{*context};
    overlay.initialize();
    EXPECT_FALSE(overlay.display_obj()->isVisible());
    int nexts = 0;
    // The callback is kept until the overlay closes. The back button hides the overlay and runs
    // it; the hide() further down finds it already used, so the count stays at 1.
    overlay.show([&] { ++nexts; });
    EXPECT_TRUE(overlay.display_obj()->isVisible());
    EXPECT_STREQ(overlay.displayName(), "questUI");
    tap(overlay.backButton());
    EXPECT_FALSE(overlay.display_obj()->isVisible());
    EXPECT_EQ(nexts, 1);
    overlay.hide();
    EXPECT_EQ(nexts, 1) << "next runs once";
    overlay.removeAll();
}

}  // namespace
}  // namespace ov::test
