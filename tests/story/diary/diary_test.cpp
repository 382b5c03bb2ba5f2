// The diary index: pages and arrows, locks and badges, the seal question and
// the unlock, reading and closing, over the real gateway and popup.

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/services/soundtrack.h"
#include "core/ui/backbutton.h"
#include "core/ui/popup.h"
#include "online/records/visitmarks.h"
#include "story/diary/diary.h"
#include "tests/story/story_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

using plat::Json;

// Tests set their tables, marks and hideout data first and only then call open(), because the
// diary isn't built until that call. StoryTest supplies the runtime, the gateway and the recorded
// requests that the helpers here lean on.
class DiaryIndex : public test::StoryTest {
protected:
    // The base class is constructed before the members, so net already exists when marks binds to
    // it.
    DiaryIndex() : marks(*net) {}
    ~DiaryIndex() override {
        // A test may end without having opened anything, so the pointer is checked before the
        // diary is taken down.
        if (diary) diary->removeAll();
    }

    // Builds and opens the diary as the hideout does.
    void open() {
        // Only the first call builds and inserts the diary. A later call shows and refreshes the
        // same object, which lets a test close the diary and check what a second opening looks
        // like.
        if (!diary) {
            diary = std::make_unique<Diary>(*context, rt.app(), *net, marks, sets, test::fixedMetrics);
            diary->initialize();
            rt.stage().insert(diary->display_obj());
        }
        diary->show();
        diary->refresh();
    }
    // Fills the chapter table with n free chapters whose no and diaryId are equal. It is called
    // before open(), so the diary is built over the new table.
    void setChapters(int n) {
        Json rows = Json::array();
        for (int i = n; i >= 1; --i)  // stored out of order: the diary orders by no
            rows.push_back({{"no", i},
                            {"diaryId", i},
                            {"needDia", 0},
                            {"diaryTitle", "장 " + std::to_string(i)},
                            {"diaryTitle_eng", "Chapter " + std::to_string(i)}});
        setTable("diarylist", rows);
    }
    Popup& popup() { return *globals().popup; }

    PageSets sets;
    VisitMarks marks;
    std::unique_ptr<Diary> diary;
};

TEST_F(DiaryIndex, PagesHoldTenChaptersAndArrowsShowWhereThereIsAPageToGo) {
    // Ten titles fit on a page: 10 chapters fill exactly one, 11 spill one title onto a second,
    // and an empty table still counts as one page rather than none.
    struct Case {
        int chapters, lastPage;
    } cases[] = {{10, 1}, {11, 2}, {0, 1}};
    for (const Case& c : cases) {
        // Without this, open() would reuse the diary of the case before, built over another table.
        if (diary) diary->removeAll();
        diary.reset();
        setChapters(c.chapters);
        loadHideout(Json::array());
        open();
        EXPECT_EQ(diary->lastChapterPage(), c.lastPage) << c.chapters;
        EXPECT_FALSE(shown(*diary->leftArrow())) << c.chapters;
        EXPECT_EQ(shown(*diary->rightArrow()), c.lastPage > 1) << c.chapters;
        // Slot 10 is filled with 10 or 11 chapters and must stay hidden with none.
        EXPECT_EQ(shown(*diary->chapter(10).title), c.chapters >= 10) << c.chapters;
        // With a single page there is no arrow to tap, so the page turn is checked only for the 11
        // chapters.
        if (c.lastPage == 1) continue;
        tap(*diary->rightArrow());
        EXPECT_EQ(diary->currentChapterPage(), 2);
        EXPECT_TRUE(shown(*diary->leftArrow()));
        EXPECT_FALSE(shown(*diary->rightArrow()));
        // Slots are numbered within the page, so slot 1 of page 2 holds chapter 10 + 1 = 11 and
        // slot 2 has nothing left to show.
        EXPECT_EQ(diary->chapter(1).title->text(), "Chapter 11");
        EXPECT_FALSE(shown(*diary->chapter(2).title));
    }
}

TEST_F(DiaryIndex, LockedDimmedOpenBadgedUntilRead) {
    // The read mark of chapter 3 is put in the box before the diary opens, so the badges are drawn
    // with it already known.
    net->setBox(VisitMarks::kBoxKey, Json{{"diary_3", true}});
    loadHideout(Json::parse(R"([{"id": 1}, {"id": 3}])"));
    open();
    // The title is bright (0.8) when its id is in the hideout's list and dim (0.2) when it is not.
    // The badge needs both an open chapter and no read mark: chapter 1 has it, chapter 3 is open
    // but read, and 2 and 4 are locked.
    struct Case {
        int slot;
        double alpha;
        bool badge;
    } cases[] = {{1, 0.8, true}, {2, 0.2, false}, {3, 0.8, false}, {4, 0.2, false}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(diary->chapter(c.slot).title->alpha(), c.alpha) << c.slot;
        EXPECT_EQ(shown(*diary->chapter(c.slot).exc), c.badge) << c.slot;
    }
    EXPECT_EQ(diary->chapter(1).title->text(), "First Diary");
    // Opening the index leaves a mark of its own, apart from the marks of the chapters.
    EXPECT_TRUE(marks.getIfBeen(Diary::kOpenMark));
}

TEST_F(DiaryIndex, AFreeChapterOpensAtOnceWithoutDiaOpened) {
    // The row carries no diaOpened flag. A free chapter must not need one, so neither a question
    // nor a request may follow the tap.
    loadHideout(Json::parse(R"([{"id": 1}])"));
    open();
    tap(*diary->chapter(1).title);
    EXPECT_EQ(diary->status(), Diary::Status::Reading);
    EXPECT_EQ(diary->currentChapter(), 1);
    EXPECT_TRUE(marks.getIfBeen("diary_1"));
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(requests(), 0u);
    EXPECT_TRUE(shown(*diary->indexButton()));
    EXPECT_FALSE(shown(*diary->chapter(1).title));
    EXPECT_FALSE(shown(*diary->rightArrow()));
    // Opening a chapter already counts as its first tap, so the runs of tap 1 are there without
    // touching the book.
    EXPECT_EQ(diary->reader().touch(), 1);
    // The reader and the back-to-index button lie above everything.
    const auto& root = *diary->display_obj();
    EXPECT_EQ(root.child(root.numChildren() - 1).get(), diary->indexButton().get());
    EXPECT_EQ(root.child(root.numChildren() - 2).get(), diary->reader().display_obj().get());
}

TEST_F(DiaryIndex, DecliningTheSealKeepsTheBadgeAndSendsNothing) {
    // Chapter 2 is in the list but without diaOpened, so its seal still has to be paid for and the
    // tap leads to the question.
    loadHideout(Json::parse(R"([{"id": 1}, {"id": 2}])"));
    open();
    tap(*diary->chapter(2).title);
    ASSERT_TRUE(popup().isShown());
    // Only the price is looked for, so the wording around it may change without breaking the test.
    EXPECT_NE(popup().mainText()->text().find("30"), std::string::npos);
    popup().onNo();
    EXPECT_EQ(diary->status(), Diary::Status::Chapters);
    EXPECT_TRUE(shown(*diary->chapter(2).exc));
    EXPECT_FALSE(marks.getIfBeen("diary_2"));
    EXPECT_EQ(requests(), 0u);
}

TEST_F(DiaryIndex, AnUnlockRefreshesThenTheNextTapOpensWithoutAQuestion) {
    loadHideout(Json::parse(R"([{"id": 1}, {"id": 2}])"));
    open();
    tap(*diary->chapter(2).title);
    // Yes sends the request, and nothing changes on the index until the answer below is fed in.
    // That answer brings the whole chapter list and the new cash.
    popup().onYes();
    ASSERT_EQ(requests(), 1u);
    EXPECT_EQ(lastFunction(), "unlockDiaryWithCash");
    EXPECT_EQ(lastBody()["diaryId"], 2);
    answerResult(Json{{"diary_info", Json::parse(R"([{"id": 1}, {"id": 2, "diaOpened": true}])")}, {"cash", 470}});
    EXPECT_EQ(net->getCash(), 470);
    // Paying does not open the chapter by itself: the index stays, with a notice over it that has
    // to be dismissed first.
    EXPECT_EQ(diary->status(), Diary::Status::Chapters);
    ASSERT_TRUE(popup().isShown());
    EXPECT_EQ(popup().subjectText()->text(), "Unlock");
    popup().onOk();
    tap(*diary->chapter(2).title);
    EXPECT_EQ(diary->status(), Diary::Status::Reading);
    EXPECT_EQ(diary->currentChapter(), 2);
    // Still the one request from the unlock: the refreshed row now says diaOpened, so the second
    // tap neither asks nor pays again.
    EXPECT_EQ(requests(), 1u);
}

TEST_F(DiaryIndex, AShortageShowsTheShopQuestionAndSendsNothing) {
    // The last argument is the cash in hand, 10 against a price of 30. The shortage is noticed
    // before anything is sent.
    loadHideout(Json::parse(R"([{"id": 2}])"), Json::array(), 10);
    open();
    tap(*diary->chapter(2).title);
    popup().onYes();
    EXPECT_TRUE(ui.has("lack:dia"));
    EXPECT_EQ(requests(), 0u);
    EXPECT_EQ(diary->status(), Diary::Status::Chapters);
}

TEST_F(DiaryIndex, ALockedTapIsConsumedAndOpensNothing) {
    loadHideout(Json::array());
    open();
    int bookTaps = 0;
    // The book lies behind the titles, so a tap that a locked title let through would be counted
    // here.
    diary->book()->addTapListener([&](const plat::TapEvent&) {
        ++bookTaps;
        return true;
    });
    tap(*diary->chapter(1).title);
    EXPECT_EQ(bookTaps, 0);
    EXPECT_EQ(diary->status(), Diary::Status::Chapters);
    EXPECT_FALSE(popup().isShown());
}

TEST_F(DiaryIndex, TheSealIsAskedAndPaidByTheTappedChaptersId) {
    // Chapter no 4 is id 7; a row for id 4 with its seal bought must not count.
    loadHideout(Json::parse(R"([{"id": 4, "diaOpened": true}, {"id": 7}])"));
    open();
    tap(*diary->chapter(4).title);
    ASSERT_TRUE(popup().isShown());
    EXPECT_NE(popup().mainText()->text().find("50"), std::string::npos);
    popup().onYes();
    ASSERT_EQ(requests(), 1u);
    // The slot follows the chapter's no, while the seal, the request and the reader follow its
    // diaryId. Slot 4 therefore asks 50, sends 7 and opens chapter 7, and the bought seal in the
    // row for id 4 changes nothing.
    EXPECT_EQ(lastBody()["diaryId"], 7);
    answerResult(Json{{"diary_info", Json::parse(R"([{"id": 4, "diaOpened": true}, {"id": 7, "diaOpened": true}])")},
                      {"cash", 450}});
    popup().onOk();
    tap(*diary->chapter(4).title);
    EXPECT_EQ(diary->currentChapter(), 7);
    // The read mark is the exception: it is kept under the chapter's no, 4, and not under its id,
    // 7.
    EXPECT_TRUE(marks.getIfBeen("diary_4"));
}

TEST_F(DiaryIndex, BackWhileReadingClosesTheBookAndTheNextOpeningShowsTheIndex) {
    loadHideout(Json::parse(R"([{"id": 1}])"));
    bool hideoutBack = false;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&] { hideoutBack = true; }));
    open();
    tap(*diary->chapter(1).title);
    rt.app().advanceMs(1100);
    EXPECT_EQ(context->soundtrack().playing(), "Journey.mp3");
    backbutton::run(*context, BackHandler(globals().backKeys.top()));
    EXPECT_FALSE(diary->display_obj()->isVisible());
    EXPECT_EQ(diary->status(), Diary::Status::Chapters);
    EXPECT_EQ(context->soundtrack().playing(), "House.mp3");
    EXPECT_FALSE(diary->reader().listening());
    EXPECT_FALSE(hideoutBack);
    backbutton::run(*context, BackHandler(globals().backKeys.top()));
    EXPECT_TRUE(hideoutBack);
    open();
    EXPECT_TRUE(shown(*diary->chapter(1).title));
    EXPECT_FALSE(shown(*diary->indexButton()));
}

TEST_F(DiaryIndex, TheIndexButtonGoesBackToTheIndexAndSilencesTheChapter) {
    loadHideout(Json::parse(R"([{"id": 1}])"));
    open();
    EXPECT_EQ(context->soundtrack().playing(), "");  // the index is silent
    tap(*diary->chapter(1).title);
    tap(*diary->indexButton());
    EXPECT_EQ(diary->status(), Diary::Status::Chapters);
    // Going back to the index leaves silence. Only closing the diary, as in the test above, brings
    // the hideout's music back.
    EXPECT_EQ(context->soundtrack().playing(), "");
    EXPECT_TRUE(shown(*diary->chapter(1).title));
    EXPECT_FALSE(shown(*diary->chapter(1).exc));  // read now
}

}  // namespace
}  // namespace ov
