// The older diary screen over fakes of the old globals: index pages and
// arrows, the two seal pop-ups, a purchase the backend decides, the chapter
// view and the way back.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/globals.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"
#include "story/diary_old/diaryscene.h"
#include "tests/core/ui_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::diary_old {
namespace {

using plat::Json;

// Drives a DiaryScene through hand-made ports: the fakes below answer inside the call itself, and
// small lambdas count taps, page turns and shop visits and log music names. The fixture builds a
// new screen for each test, which then calls the screen directly or sends touches through the
// runtime's input. The fake network's table is the state shared between the two sides: a purchase
// edits a row, and the redrawn index shows the change. The current back handler sits in one
// fixture variable, so a press has to run whatever is stored there at that moment.
class FakeNetwork : public Network {
public:
    // Keys other than "diamond" answer 5000, the distance held in these tests: chapter 2 asks
    // 10000 and stays out of reach, chapter 4 asks 100 and is within it.
    Json retrieve(const std::string& key) override { return key == "diamond" ? Json(diamonds) : Json(5000); }
    Json diaryTable() override { return table; }
    // The callback runs before this returns, so the index can be checked as soon as the screen is
    // built, without running frames.
    void diaryList(std::function<void()> then) override {
        ++lists;
        then();
    }
    void diaryBuy(int chapter, std::function<void()> then, double needCash) override {
        bought.push_back({chapter, needCash});
        // The backend's answer: the chapter's row gains its content.
        for (Json& row : table)
            if (row["diaryNo"] == chapter) row["content"] = "open";
        // Has to follow the table edit: the redraw it sets off must find chapter 4 with content,
        // or the title would stay dimmed.
        then();
    }
    void playerInformation(std::function<void()> then) override { then(); }

    // Lies between the two prices under test: chapter 3 costs 50 and leads to the shortage
    // question, chapter 4 costs 30 and can be bought. A purchase here does not lower it.
    double diamonds = 40;
    // One row for each case: open, too far away, too expensive, affordable. The index lists 19
    // titles all the same, so a chapter without a row still has its title.
    Json table = Json::parse(R"([
      {"diaryNo": 1, "needCash": 0, "needDistance": 0, "content": "a"},
      {"diaryNo": 2, "needCash": 30, "needDistance": 10000},
      {"diaryNo": 3, "needCash": 50, "needDistance": 0},
      {"diaryNo": 4, "needCash": 30, "needDistance": 100}])");
    int lists = 0;
    std::vector<std::pair<int, double>> bought;
};

class FakeStore : public Store {
public:
    // Chapter 3 is the one last read, which is where the marker is expected; other keys answer
    // null.
    Json retrieve(const std::string& key) override { return key == "readingPage" ? Json(3) : Json(); }
};

class FakePopup : public Popup {
public:
    void showPopup(const std::string& subject, const std::string& text, int buttons,
                   std::function<void(bool)> listener) override {
        // Joined into one string so that a single comparison covers subject, text and number of
        // buttons.
        shown.push_back(subject + "|" + text + "|" + std::to_string(buttons));
        // Kept and not called: the test gives the player's answer itself, as in last(true) for
        // yes.
        last = std::move(listener);
    }
    std::vector<std::string> shown;
    std::function<void(bool)> last;
};

class OldDiary : public ::testing::Test {
protected:
    // The globals outlive a test, so they are reset here and again in the destructor. The resource
    // directory must be set before the pictures are written, as their paths start with it.
    OldDiary() {
        resetGlobals();
        ov::testing::useShippedFonts(rt);
        globals().resourceDirectory = rt.device().documentsDirectory();
        for (const char* image :
             {"images/ui/title/diary/bg_diary.png", "images/ui/title/diary/btn_index_out.png", "images/ui/bg_popup.png",
              "images/ui/btn_check_out.png", "images/ui/btn_no_out.png"}) {
            const std::string path = globals().resourceDirectory + "/" + image;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            plat::writePng(path, std::vector<std::uint8_t>(40 * 40 * 4, 255), 40, 40);
        }
        // Stands for the host's own handler. hostBacks rises only when a press gets past the
        // screen, so 0 means the screen took the press.
        back = [this] { ++hostBacks; };
        screen = std::make_unique<DiaryScene>(
            Ports{network, store, popups, back, [this] { ++taps; }, [this] { ++turns; },
                  [this](const std::string& name) { music.push_back(name); }, [] { return std::string("scene.dev"); },
                  [this] { ++shops; }, globals().resourceDirectory});
        rt.stage().insert(screen->group());
    }
    ~OldDiary() override { resetGlobals(); }

    // Assigning to a std::function while it runs would destroy the closure being executed; running
    // a copy keeps it alive until the call returns.
    void pressBack() {
        auto handler = back;  // the handler may replace itself
        handler();
    }
    void tap(const plat::DisplayObject& object) {
        const plat::Bounds b = object.contentBounds();
        rt.input().touch(plat::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt.input().touch(plat::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt.app().advanceFrames(1);
    }
    // A failed ASSERT returns from this helper only, so the calling test goes on, but a null
    // button is never dereferenced.
    void tapCheck() {
        ASSERT_TRUE(screen->popupCheck());
        tap(*screen->popupCheck());
    }
    void touchBook() {
        rt.input().touch(plat::TouchPhase::Began, 480, 330);
        rt.input().touch(plat::TouchPhase::Ended, 480, 330);
        rt.app().advanceFrames(1);
    }
    // Searches nested groups depth first for a text that matches in full, so the tests do not
    // depend on how the pop-up arranges its children.
    static bool has(const plat::Group& group, const std::string& text) {
        for (const auto& child : group.children()) {
            if (auto t = std::dynamic_pointer_cast<plat::Text>(child); t && t->text() == text) return true;
            if (auto g = std::dynamic_pointer_cast<plat::Group>(child); g && has(*g, text)) return true;
        }
        return false;
    }

    plat::TestRuntime rt;
    FakeNetwork network;
    FakeStore store;
    FakePopup popups;
    std::function<void()> back;
    int hostBacks = 0, taps = 0, turns = 0, shops = 0;
    std::vector<std::string> music;
    // Declared last and so destroyed first, while the fakes and the runtime it works with still
    // exist.
    std::unique_ptr<DiaryScene> screen;
};

TEST_F(OldDiary, TheIndexShowsTwelveTitlesAPageAndMarksTheChapterLastRead) {
    EXPECT_EQ(music, (std::vector<std::string>{"diaryscene"}));
    EXPECT_EQ(network.lists, 1);
    EXPECT_TRUE(screen->title(12)->isVisible());
    EXPECT_EQ(screen->title(7)->text(), "7. 성문 앞에서");
    EXPECT_DOUBLE_EQ(screen->title(7)->x(), 681);
    EXPECT_DOUBLE_EQ(screen->title(7)->y(), 178);
    // Titles run down the left column first: five steps of 70 put the sixth at 178 + 350 = 528,
    // and the seventh starts the right column at 178 again.
    EXPECT_DOUBLE_EQ(screen->title(6)->y(), 178 + 70 * 5);
    // An open chapter stands at 0.6, a sealed one at 0.2.
    EXPECT_DOUBLE_EQ(screen->title(1)->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(screen->title(2)->alpha(), 0.2);
    EXPECT_FALSE(screen->leftArrow()->isVisible());
    EXPECT_TRUE(screen->rightArrow()->isVisible());
    EXPECT_TRUE(screen->marker()->isVisible());
    EXPECT_DOUBLE_EQ(screen->marker()->y(), screen->title(3)->y() - 34);

    screen->turnPage(1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(screen->page(), 2);
    // Titles are numbered by place on the page, not by chapter: place 1 of page 2 is chapter 12 +
    // 1 = 13, and place 7 is the last one, chapter 19.
    EXPECT_EQ(screen->title(1)->text(), "13. 다시 마을로");
    EXPECT_TRUE(screen->title(7)->isVisible());
    EXPECT_FALSE(screen->title(8)->isVisible());
    EXPECT_TRUE(screen->leftArrow()->isVisible());
    EXPECT_FALSE(screen->rightArrow()->isVisible());
    EXPECT_FALSE(screen->marker()->isVisible());
}

TEST_F(OldDiary, AChapterTooFarAwayAsksForTheDistance) {
    screen->touchTitle(2, true);
    ASSERT_TRUE(screen->popupGroup());
    EXPECT_TRUE(has(*screen->popupGroup(), "아직 봉인이 풀리지 않았습니다."));
    EXPECT_TRUE(has(*screen->popupGroup(), "10,000m의 영토를 되찾으세요!"));
    // There is nothing to decide when the distance is missing, so the pop-up has no refusal
    // button.
    EXPECT_FALSE(screen->popupNo());
    screen->closePopup();
    EXPECT_FALSE(screen->popupGroup());
    EXPECT_TRUE(network.bought.empty());
}

TEST_F(OldDiary, AMagicSealIsBoughtThroughTheBackendOrSendsToTheShop) {
    // 50 diamonds needed, 40 held: the shortage question, nothing bought.
    screen->touchTitle(3, true);
    ASSERT_TRUE(screen->popupGroup());
    EXPECT_TRUE(has(*screen->popupGroup(), "마법으로 봉인되어 있습니다."));
    tapCheck();
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0], "재화 부족|다이아가 부족합니다. \n구매하러 가시겠습니까?|2");
    popups.last(true);
    EXPECT_EQ(shops, 1);
    EXPECT_TRUE(network.bought.empty());
    // 30 needed: bought, and the index redrawn from the backend's answer.
    screen->touchTitle(4, true);
    tapCheck();
    ASSERT_EQ(network.bought.size(), 1u);
    EXPECT_EQ(network.bought[0], (std::pair<int, double>{4, 30}));
    EXPECT_FALSE(screen->popupGroup());
    EXPECT_TRUE(screen->chapter(4).unLocked);
    EXPECT_DOUBLE_EQ(screen->title(4)->alpha(), 0.6);
}

TEST_F(OldDiary, AnOpenChapterHandsBookTapsToItsPageObjectUntilBack) {
    screen->touchTitle(1, true);
    ASSERT_TRUE(screen->inChapter());
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(screen->title(1)->isVisible() && screen->title(1)->parent()->isVisible());
    ASSERT_TRUE(screen->chapterPage());
    touchBook();
    touchBook();
    EXPECT_EQ(screen->chapterPage()->group()->numChildren(), 2);
    // Three presses peel off one layer each: the first leaves the chapter and brings the index
    // music back, the second closes the screen and returns to the music of the scene named by the
    // port, the third reaches the host.
    pressBack();
    EXPECT_FALSE(screen->inChapter());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(music.back(), "diaryscene");
    touchBook();  // the book no longer reads
    pressBack();  // closes the screen
    EXPECT_FALSE(screen->group());
    EXPECT_EQ(music.back(), "scene.dev");
    EXPECT_EQ(hostBacks, 0);
    pressBack();
    EXPECT_EQ(hostBacks, 1);
}

}  // namespace
}  // namespace ov::diary_old
