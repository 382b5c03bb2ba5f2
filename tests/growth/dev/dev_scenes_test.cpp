// The growth development scenes, drawn headless by the game on freshly
// painted placeholder art: named frames show their placeholder colours where
// the scenes put them.

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "growth/dev/devgacha.h"
#include "growth/dev/devitemviews.h"
#include "growth/dev/devrebirth.h"
#include "growth/dev/devoldfortify.h"
#include "growth/dev/devskill.h"
#include "growth/dev/devspecialequip.h"
#include "screens/dev/devequipscene.h"
#include "screens/dev/devequipshopscene.h"
#include "tools/placeholder/placeholder_color.h"

namespace ov {
namespace {

namespace fs = std::filesystem;

// The painted art is shared by the whole suite, while each test gets a fixture of its own. A test
// calls shoot, which runs the game as a separate process and loads its screenshot into image_, and
// then asks shows or grey about single points of that picture.
class DevScenesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the folder name keeps two test runs on one machine from painting into,
        // or deleting, each other's folder.
        root_ = new fs::path(fs::temp_directory_path() / ("ov-growth-dev-" + std::to_string(::getpid())));
        fs::create_directories(*root_);
        // The art goes into the ostravine folder below root_, because shoot hands root_ itself to
        // the game as XDG_DATA_HOME.
        const std::string paint = std::string(OV_PLACEHOLDER) + " --out " + (*root_ / "ostravine").string() +
                                  " --pass atlas --pass fonts --pass skeletons > /dev/null";
        ASSERT_EQ(std::system(paint.c_str()), 0) << paint;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }

    // Draws a scene and keeps its last frame.
    void shoot(const std::string& scene, int frames = 20) {
        // The old picture goes first, so a run that fails below leaves image_ null and no test can
        // read the previous scene's pixels by mistake.
        if (image_) SDL_FreeSurface(image_);
        image_ = nullptr;
        const std::string out = (*root_ / (scene + ".png")).string();
        const std::string command = "XDG_DATA_HOME=" + root_->string() + " " + OV_EXECUTABLE + " --headless --frames " +
                                    std::to_string(frames) + " --scene " + scene + " --screenshot " + out;
        // A fatal assertion returns only from shoot, not from the test that called it. That is why
        // the tests check image_ for null after each call.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Surface* loaded = IMG_Load(out.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 fixes the bytes of a pixel in the order red, green, blue, alpha on any machine,
        // which the reads of p[0] to p[2] rely on.
        image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~DevScenesTest() override {
        if (image_) SDL_FreeSurface(image_);
    }

    // Whether the pixel at a content point has the frame's placeholder colour.
    ::testing::AssertionResult shows(plat::Point at, const std::string& frame) const {
        // Content points are measured on a width of 960, and the same factor serves both axes. In
        // a picture 1920 wide the scale is 2, so the point (100, 50) reads the pixel (200, 100).
        const double scale = image_->w / 960.0;
        const int x = static_cast<int>(at.x * scale), y = static_cast<int>(at.y * scale);
        // The pitch is the length of a row in bytes and may include padding, so rows are stepped
        // by it and not by width times 4.
        const auto* p = static_cast<const std::uint8_t*>(image_->pixels) + y * image_->pitch + x * 4;
        const placeholder::Rgba want = placeholder::placeholderColor(frame);
        // Each channel may be off by up to 6: a wanted 100 accepts 94 to 106. Alpha is not
        // compared.
        auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
        if (near(p[0], want.r) && near(p[1], want.g) && near(p[2], want.b)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << frame << " at (" << at.x << ", " << at.y << "): got " << int(p[0]) << "," << int(p[1]) << ","
               << int(p[2]) << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
    }

    // Whether the pixel at a content point is a grey of some brightness.
    bool grey(plat::Point at) const {
        const double scale = image_->w / 960.0;
        const int x = static_cast<int>(at.x * scale), y = static_cast<int>(at.y * scale);
        const auto* p = static_cast<const std::uint8_t*>(image_->pixels) + y * image_->pitch + x * 4;
        // Red must be above 16, so black does not count as grey. Neighbouring channels may differ
        // by 6: 40, 44, 50 passes, 40, 44, 51 does not.
        return p[0] > 16 && std::abs(p[0] - p[1]) <= 6 && std::abs(p[1] - p[2]) <= 6;
    }

    static fs::path* root_;
    SDL_Surface* image_ = nullptr;
};

fs::path* DevScenesTest::root_ = nullptr;

TEST_F(DevScenesTest, ItemViewsShowSlotsAndPictures) {
    shoot(DevItemViewsScene::kName);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevItemViewsScene::kEmptySlot, "img_plusbox"));
    EXPECT_TRUE(shows(DevItemViewsScene::kSwordSlot, "item_31001"));
    EXPECT_TRUE(shows(DevItemViewsScene::kDressPicture, "item_35001_gacha"));
    EXPECT_TRUE(shows(DevItemViewsScene::kRingPicture, "item_33001"));
}

TEST_F(DevScenesTest, SkillShowsTheWindowAndAPlus) {
    shoot(DevSkillScene::kName);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevSkillScene::kWindow, "bg_skillmenu"));
    EXPECT_TRUE(shows(DevSkillScene::kFirstPlus, "btn_skillplus_out"));
}

TEST_F(DevScenesTest, EquipShowsTheWornSlotGreyAndTheSortChoice) {
    shoot(DevEquipScene::kName);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(grey(DevEquipScene::kWornSlot));
    // The free slot is the control: it must keep its colour, so the grey above comes from being
    // worn and not from the whole scene.
    EXPECT_FALSE(grey(DevEquipScene::kFreeSlot));
    EXPECT_TRUE(shows(DevEquipScene::kFreeSlot, "bg_box_grade_s"));
    EXPECT_TRUE(shows(DevEquipScene::kSortChoice, "img_apply_consolidation_press"));
}

TEST_F(DevScenesTest, UpgradeShowsThePanelThenTheSuccessPopup) {
    shoot(DevEquipScene::kUpgradeName, 30);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevEquipScene::kUpgradePanel, "bg_fortify_panel"));
    EXPECT_FALSE(shows(DevEquipScene::kSuccessFrame, "bg_successpopup_left"));
    // The second shot is a new run from the start, not a continuation. The popup is absent after
    // 30 frames and present after 90, so both counts depend on the timing of the scene.
    shoot(DevEquipScene::kUpgradeName, 90);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevEquipScene::kSuccessFrame, "bg_successpopup_left"));
}

TEST_F(DevScenesTest, OldFortifyShowsTheChoiceOverTheFixedBase) {
    shoot(DevOldFortifyScene::kName);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevOldFortifyScene::kChoiceBox, "bg_choicepopup"));
}

TEST_F(DevScenesTest, EquipShopShowsTheBoxPopUp) {
    shoot(DevEquipShopScene::kName);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevEquipShopScene::kMiddleBox, "slot/slot2_archer1"));
    EXPECT_TRUE(shows(DevEquipShopScene::kPopupFrame, "bg_boxpopup"));
}

TEST_F(DevScenesTest, GachaShowsTheFirstRevealOverTheBox) {
    shoot(DevGachaScene::kName, 192);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevGachaScene::kGradeIcon, "icon_ss_grade_result"));
    EXPECT_TRUE(shows(DevGachaScene::kBoxBase, "slotbox_base"));
}

TEST_F(DevScenesTest, AnErrorAlertOfADevelopmentRunEndsItWithAFailure) {
    // No packs in this documents folder: the box-opening's art is missing.
    const fs::path empty = *root_ / "no-packs";
    fs::create_directories(empty);
    const fs::path output = *root_ / "no-packs.out";
    // Standard output is redirected before 2>&1, so both streams land in the one file that is read
    // back below.
    const std::string command = "XDG_DATA_HOME=" + empty.string() + " " + OV_EXECUTABLE +
                                " --headless --frames 30 --scene " + DevGachaScene::kName + " > " + output.string() +
                                " 2>&1";
    // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 1) << command;
    std::ifstream in(output);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("dev.gacha showed"), std::string::npos) << said;
    // "runtime error" and "Sanitizer" are words from sanitizer reports. The run has to end by its
    // own exit code 1, without such a report on the way.
    EXPECT_EQ(said.find("runtime error"), std::string::npos) << "the half-built overlay is stopped safely:\n" << said;
    EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
}

TEST_F(DevScenesTest, RebirthShowsTheStarryStage) {
    shoot(DevRebirthScene::kName, 320);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevRebirthScene::kClockTop, "img_clock_top"));
    EXPECT_TRUE(shows(DevRebirthScene::kTopScreen, "img_topscreen"));
}

TEST_F(DevScenesTest, SpecialEquipShowsTheListThenTheDetailWithItsDropStages) {
    shoot(DevSpecialEquipScene::kName, 20);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevSpecialEquipScene::kWindowFrame, "bg_specialequip"));
    EXPECT_TRUE(shows(DevSpecialEquipScene::kFullGauge, "img_makegauge_full"));
    EXPECT_TRUE(shows(DevSpecialEquipScene::kMakeButton, "btn_make_out"));
    // The popup must still be absent at frame 20, which shows that the later run at 90 frames sees
    // it open and not a frame that was there from the start.
    EXPECT_FALSE(shows(DevSpecialEquipScene::kPopupFrame, "bg_specialpopup"));
    shoot(DevSpecialEquipScene::kName, 90);
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(shows(DevSpecialEquipScene::kPopupFrame, "bg_specialpopup"));
    EXPECT_TRUE(shows(DevSpecialEquipScene::kStagePreview, "forest_preview"));
    EXPECT_TRUE(shows(DevSpecialEquipScene::kShortcut, "btn_shortcut_out"));
}

}  // namespace
}  // namespace ov
