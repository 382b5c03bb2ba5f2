// The page reader over the sample chapters, with fixed text metrics: where
// each run stands, which taps show it, the page turns, the held fade, the
// music and effect cues, and what hide ends.

#include <gtest/gtest.h>

#include "core/console.h"
#include "core/globals.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "story/diary/diarymodule.h"
#include "tests/core/console_capture.h"
#include "tests/story/story_fixture.h"

namespace ov {
namespace {

using plat::Json;

class Reader : public test::StoryTest {
protected:
    Reader() {
        setLanguage(kLanguageKorean);
        context->sfx().initialize("eventScene");
        paintIllust("forest.png");
        paintIllust("shadow.png");
        book = std::make_shared<plat::Rect>(960, 640);
        book->setPosition(480, 320);
        rt.stage().insert(book);
        reader = std::make_shared<DiaryModule>(*context, rt.app(), *net, sets, test::fixedMetrics);
        reader->initialize(book);
        rt.stage().insert(reader->display_obj());
    }
    ~Reader() override { reader->removeAll(); }

    void open(int diaryId) {
        reader->show(diaryId);
        reader->advance();
    }
    // The shown runs of a spread, by their place in it.
    std::vector<int> shownRuns(int page) const {
        std::vector<int> out;
        const auto& spread = reader->spreads()[static_cast<std::size_t>(page - 1)];
        for (std::size_t i = 0; i < spread.size(); ++i)
            if (spread[i].text->isVisible() && reader->pageGroups()[static_cast<std::size_t>(page - 1)]->isVisible())
                out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    int clockPlays() const {
        int n = 0;
        for (const std::string& path : sound->played) n += path.ends_with("/se/clock09.mp3");
        return n;
    }
    void tapBook() { tap(*book); }

    PageSets sets;
    std::shared_ptr<plat::Rect> book;
    std::shared_ptr<DiaryModule> reader;
};

TEST_F(Reader, PlacesRunsByColumnAndLineAndInlineRunsAfterTheirLine) {
    open(1);
    struct Place {
        int page, run;
        double x, y;
        int lines;
    } places[] = {
        {1, 1, 72, 124, 1},  // bold heading at 22
        {1, 2, 72, 124 + 33 * 2, 2},  // 39 characters at 12 points wrap at 368: 30 a line
        {1, 3, 72, 124 + 33 * 6, 1},  // followed by an inline run: unwrapped
        {1, 4, 72 + 6 * 12, 124 + 33 * 6, 1},  // red bold without size: 26 points
        {1, 5, 72 + 6 * 12 + 6 * 13, 124 + 33 * 6, 1},  // after both
        {1, 6, 520, 124 + 33, 1},
        {2, 3, 520, 124 + 33 * 11, 1},
    };
    for (const Place& p : places) {
        const auto& run = reader->spreads()[static_cast<std::size_t>(p.page - 1)][static_cast<std::size_t>(p.run - 1)];
        EXPECT_DOUBLE_EQ(run.text->x(), p.x) << p.page << "/" << p.run;
        EXPECT_DOUBLE_EQ(run.text->y(), p.y) << p.page << "/" << p.run;
        EXPECT_EQ(run.text->numChildren(), p.lines) << p.page << "/" << p.run;
    }
    const auto& heading = reader->spreads()[0][0].text;
    EXPECT_DOUBLE_EQ(heading->alpha(), 1);
    EXPECT_DOUBLE_EQ(reader->spreads()[0][1].text->alpha(), 0.6);
    // Wrapped lines stand one "H" apart.
    EXPECT_DOUBLE_EQ(reader->spreads()[0][1].text->child(1)->y(), 24);
    EXPECT_EQ(reader->lastPage(), 3);
}

TEST_F(Reader, ARunContinuedInlineBreaksOnlyAtTheContentWidth) {
    setLanguage(kLanguageEnglish);
    open(1);
    // 38 characters at 12 points: wider than the column, kept on one line.
    const auto& before = reader->spreads()[0][2].text;
    const auto& inlineRun = reader->spreads()[0][3].text;
    EXPECT_EQ(before->numChildren(), 1);
    EXPECT_DOUBLE_EQ(before->lineWidth(), 38 * 12);
    EXPECT_DOUBLE_EQ(inlineRun->x(), 72 + 38 * 12);
    // The English set is its own: its heading is not the Korean one.
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Text>(reader->spreads()[0][0].text->child(0))->text(), "January 3rd");
}

TEST_F(Reader, TheStyleTableTakesTheFirstMatchingRow) {
    struct Case {
        const char* color;
        bool bold;
        std::optional<double> size;
        std::array<int, 3> rgb;
        double opacity;
        const char* font;
        double pointSize;
    } cases[] = {
        {"red", true, std::nullopt, {182, 0, 5}, 1, "NanumMyeongjoExtraBold", 26},
        {"red", false, std::nullopt, {182, 0, 5}, 0.8, "Main", 24},
        {"white", true, 19.0, {154, 154, 154}, 0.8, "Main", 19},
        {"normal", true, std::nullopt, {54, 37, 20}, 1, "NanumMyeongjoExtraBold", 24},
        {"normal", false, 72.0, {54, 37, 20}, 0.6, "Main", 72},
    };
    for (const Case& c : cases) {
        ChapterEntry run;
        run.color = c.color;
        run.bold = c.bold;
        run.size = c.size;
        const RunStyle style = runStyle(run, "Main");
        EXPECT_EQ(style.color, c.rgb) << c.color << c.bold;
        EXPECT_DOUBLE_EQ(style.opacity, c.opacity) << c.color << c.bold;
        EXPECT_EQ(style.font, c.font) << c.color << c.bold;
        EXPECT_DOUBLE_EQ(style.size, c.pointSize) << c.color << c.bold;
    }
}

TEST_F(Reader, TapsRevealRunsTurnSpreadsAndKeepCountingOnTheLastSpread) {
    open(1);
    rt.app().advanceMs(1100);  // the opening picture's held fade
    struct Step {
        int touch, page;
        std::vector<int> shown;
    } steps[] = {
        {1, 1, {1, 2}},  // the opening reveal
        {2, 1, {1, 2}},  // a tap that no run carries
        {3, 1, {1, 2, 3, 4}},  // two runs on one tap, the second inline
        {4, 1, {1, 2, 3, 4, 5}},
        {5, 1, {1, 2, 3, 4, 5, 6}},
        {6, 2, {1}},  // the spread is full: the next tap turns
        {7, 2, {1, 2}},
        {8, 2, {1, 2, 3}},
        {9, 3, {1}},  // the blank closing spread
        {10, 3, {1}},  // the last spread only counts
    };
    for (const Step& s : steps) {
        if (s.touch > 1) tapBook();
        EXPECT_EQ(reader->touch(), s.touch);
        EXPECT_EQ(reader->currentPage(), s.page) << "touch " << s.touch;
        EXPECT_EQ(shownRuns(s.page), s.shown) << "touch " << s.touch;
        rt.app().advanceMs(600);
    }
}

TEST_F(Reader, AHeldFadeIgnoresTapsUntilItEnds) {
    open(1);
    const auto& forest = reader->pictures()[0];
    ASSERT_TRUE(forest);
    EXPECT_TRUE(forest->isVisible());
    EXPECT_FALSE(reader->listening());
    tapBook();
    tapBook();
    EXPECT_EQ(reader->touch(), 1);
    rt.app().advanceMs(1000);
    EXPECT_TRUE(reader->listening());
    EXPECT_DOUBLE_EQ(forest->alpha(), 1);
    tapBook();
    EXPECT_EQ(reader->touch(), 2);
}

TEST_F(Reader, PicturesFadeOutOrGoAtOnceAtTheirEndTap) {
    open(1);
    rt.app().advanceMs(1100);
    for (int i = 0; i < 2; ++i) tapBook();  // tap 3: the shadow shows
    const auto& forest = reader->pictures()[0];
    const auto& shadow = reader->pictures()[1];
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_LT(shadow->alpha(), 0.3);  // from 0.2, one frame into its fade
    rt.app().advanceMs(400);
    EXPECT_DOUBLE_EQ(shadow->alpha(), 0.9);
    tapBook();
    tapBook();  // tap 5: the forest fades to 0, then goes
    rt.app().advanceMs(250);
    EXPECT_TRUE(forest->isVisible());
    EXPECT_LT(forest->alpha(), 1);
    rt.app().advanceMs(300);
    EXPECT_FALSE(forest->isVisible());
    tapBook();  // tap 6: the shadow has no fade-out
    EXPECT_FALSE(shadow->isVisible());
}

TEST_F(Reader, SoundCuesPlayMusicRepeatEffectsAndTurnTheMusicOff) {
    open(1);
    EXPECT_EQ(context->soundtrack().playing(), "Journey.mp3");
    rt.app().advanceMs(1100);
    tapBook();
    tapBook();  // tap 3: the clock three times, 400 ms apart
    EXPECT_EQ(clockPlays(), 1);
    rt.app().advanceMs(300);
    EXPECT_EQ(clockPlays(), 1);
    rt.app().advanceMs(150);
    EXPECT_EQ(clockPlays(), 2);
    rt.app().advanceMs(400);
    EXPECT_EQ(clockPlays(), 3);
    rt.app().advanceMs(2000);
    EXPECT_EQ(clockPlays(), 3);
    for (int i = 0; i < 5; ++i) tapBook();  // tap 8: "off"
    EXPECT_EQ(context->soundtrack().playing(), "");
}

TEST_F(Reader, HideEndsTheFadesListenerAndMusicButNotTheRepeats) {
    open(1);
    rt.app().advanceMs(1100);
    tapBook();
    tapBook();  // the clock repeats and the shadow fades in
    reader->hide();
    EXPECT_FALSE(reader->display_obj()->isVisible());
    EXPECT_FALSE(reader->listening());
    EXPECT_EQ(context->soundtrack().playing(), "");
    const double shadowAlpha = reader->pictures()[1]->alpha();
    rt.app().advanceMs(1000);
    EXPECT_EQ(clockPlays(), 3);
    EXPECT_DOUBLE_EQ(reader->pictures()[1]->alpha(), shadowAlpha);
    tapBook();
    EXPECT_EQ(reader->touch(), 3);
}

TEST_F(Reader, TheRepeatsEndWithTheReader) {
    open(1);
    rt.app().advanceMs(1100);
    tapBook();
    tapBook();  // tap 3: the clock three times
    reader->hide();
    reader->removeAll();
    rt.app().advanceMs(1000);
    EXPECT_EQ(clockPlays(), 1);
}

TEST_F(Reader, ReopeningStartsAgainFromTheFirstTap) {
    open(1);
    rt.app().advanceMs(1100);
    for (int i = 0; i < 6; ++i) tapBook();
    reader->hide();
    open(1);
    EXPECT_EQ(reader->touch(), 1);
    EXPECT_EQ(reader->currentPage(), 1);
    EXPECT_EQ(shownRuns(1), (std::vector<int>{1, 2}));
    EXPECT_TRUE(shownRuns(2).empty());
    EXPECT_FALSE(reader->pictures()[1]->isVisible());
}

TEST_F(Reader, AChapterOpeningLateShowsNothingUntilItsTap) {
    open(3);  // its one run waits for tap 3; its picture file is missing
    EXPECT_TRUE(shownRuns(1).empty());
    EXPECT_FALSE(reader->pictures()[0]);
    tapBook();
    EXPECT_TRUE(shownRuns(1).empty());
    tapBook();
    EXPECT_EQ(shownRuns(1), (std::vector<int>{1}));
    EXPECT_NE(sound->played.size(), 0u);  // the drum of tap 1
}

TEST_F(Reader, AMiddleSpreadOfOneEmptyRunHoldsForOneTap) {
    open(2);
    tapBook();
    tapBook();  // tap 3 ends spread 1
    tapBook();
    EXPECT_EQ(reader->currentPage(), 2);
    tapBook();
    EXPECT_EQ(reader->currentPage(), 3);
    EXPECT_EQ(shownRuns(3), (std::vector<int>{1}));
}

TEST_F(Reader, AMissingSetShowsAnEmptyBookAndNoLanguageFallback) {
    testing::ConsoleCapture console;
    open(5);
    EXPECT_EQ(reader->lastPage(), 1);
    EXPECT_TRUE(reader->spreads()[0].empty());
    EXPECT_TRUE(reader->listening());
    tapBook();
    EXPECT_EQ(reader->touch(), 2);
    EXPECT_TRUE(console.printed("class.diary_old.chapter5 does not exist"));
}

}  // namespace
}  // namespace ov
