/*
 * Builds the diary screen as one display group and moves it between an index of titles, a popup
 * and an open chapter. The constructor sets up the index and asks the network for the chapter
 * table, which rebuildChapters copies into chapters_ and drawIndex shows page by page. A finished
 * touch on a title goes through touchTitle, which may open the chapter or a popup, and a purchase
 * ends in a reload of the table. The back key closes the screen from the index and returns to the
 * index from a chapter. Network replies and back-key handlers check a watch on alive_, which
 * removeAll renews to cut them off.
 */
#include "story/diary_old/diaryscene.h"

#include <algorithm>

#include "core/console.h"
#include "core/functions.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/storage/regular_file.h"

namespace ov::diary_old {

using plat::Json;

namespace {

constexpr const char* kMusic = "diaryscene";
const char* const kFonts[] = {"result_distance", "gemfont", "result_highscore_kr"};

// A bitmap-font text, or a plain one when the font is not there.
std::shared_ptr<plat::DisplayObject> numberText(const std::string& font, const std::string& value) {
    if (plat::BitmapFonts::shared().has(font)) return std::make_shared<plat::BitmapText>(font, value);
    return std::make_shared<plat::Text>(plat::TextOptions{value, "NanumGothic", 28});
}

// Swallows touches and taps, so nothing below the layer reacts.
std::shared_ptr<plat::Rect> dimLayer(double alpha) {
    auto dim = std::make_shared<plat::Rect>(960 * 1.2, 640);
    dim->setPosition(480, 320);
    dim->setFillColor(plat::Color::rgb255(0, 0, 0));
    dim->setAlpha(alpha);
    dim->addTouchListener([](const plat::TouchEvent&) { return true; });
    dim->addTapListener([](const plat::TapEvent&) { return true; });
    return dim;
}

// A missing or unreadable field counts as 0. A row without needDistance therefore asks for no
// distance, and one without diaryNo matches no chapter, as those start at 1.
double number(const Json& row, const char* key) {
    const Json* v = plat::field(row, key);
    return v ? plat::readNumber(*v).value_or(0) : 0;
}

}  // namespace

// Callers position the result and add listeners without a null check, so an image that fails to
// load becomes an empty group just like a missing file.
std::shared_ptr<plat::DisplayObject> DiaryScene::picture(const std::string& path, double x, double y) const {
    const std::string file = ports_.artDirectory + "/" + path;
    std::shared_ptr<plat::DisplayObject> made;
    if (plat::isRegularFile(file)) made = plat::Image::fromFile(file);
    if (!made) {
        consolePrint(path + " is not exist!");
        made = std::make_shared<plat::Group>();
    }
    made->setPosition(x, y);
    return made;
}

const std::array<std::string, DiaryScene::kTitles>& oldChapterTitles() {
    static const std::array<std::string, DiaryScene::kTitles> kTitles = {
        "1. 떠나는 날",     "2. 낡은 지도",   "3. 숲의 목소리",  "4. 첫 번째 전투", "5. 호숫가",
        "6. 잃어버린 도시", "7. 성문 앞에서", "8. 왕의 정원",    "9. 감옥",         "10. 탈출",
        "11. 붉은 달",      "12. 꿈의 끝",    "13. 다시 마을로", "14. 그림자",      "15. 빛과 어둠",
        "16. 약속",         "17. 폐허",       "18. 마지막 밤",   "19. 새벽"};
    return kTitles;
}

DiaryScene::DiaryScene(Ports ports) : ports_(std::move(ports)), group_(std::make_shared<plat::Group>()) {
    if (ports_.setBGM) ports_.setBGM(kMusic);
    // The fonts must be registered before the banner is built, because numberText chooses between
    // bitmap and plain text when it is called.
    for (const char* font : kFonts) {
        const std::string file = ports_.artDirectory + "/" + font + ".fnt";
        if (plat::isRegularFile(file)) plat::BitmapFonts::shared().registerFont(font, file);
    }
    group_->insert(dimLayer(0.9));
    book_ = picture("images/ui/title/diary/bg_diary.png", 480, 330);
    group_->insert(book_);
    auto banner = std::make_shared<plat::Group>();
    banner->insert(picture("images/ui/bg_boss_total_kr.png", 0, 0));
    auto distance = numberText("result_highscore_kr", comma_value(ports_.network.retrieve("accDistance")) + "m");
    distance->setScale(1.3, 1.3);
    banner->insert(distance);
    banner->setPosition(480, 40);
    banner_ = banner;
    group_->insert(banner_);
    index_ = std::make_shared<plat::Group>();
    group_->insert(index_);
    auto bar = std::make_shared<plat::Rect>(360, 56);
    bar->setFillColor(plat::Color::rgb255(40, 25, 10));
    bar->setAlpha(0.3);
    highlight_ = bar;
    index_->insert(highlight_);
    marker_ = text("▼", "NanumGothic", 24, 0, 0);
    for (int slot = 1; slot <= kPerPage; ++slot) {
        // Six rows to a column: slot 8 gives column 7 / 6 = 1 and row 7 % 6 = 1, so x is 681 and y
        // is 178 + 70 = 248.
        auto title = text("", "RixPremiumL", 32, kColumnX[(slot - 1) / 6], kFirstRowY + kRowGap * ((slot - 1) % 6));
        title->addTouchListener([this, alive = alive_.watch(), slot](const plat::TouchEvent& e) {
            if (!alive) return true;
            // Worked out at touch time from page_, because the same text objects serve both pages:
            // slot 3 is chapter 3 on page 1 and chapter 15 on page 2.
            const int chapter = (page_ - 1) * kPerPage + slot;
            if (e.phase == plat::TouchPhase::Began) touchTitle(chapter, false);
            if (e.phase == plat::TouchPhase::Ended) touchTitle(chapter, true);
            return true;
        });
        titles_[static_cast<std::size_t>(slot - 1)] = title;
        index_->insert(title);
    }
    index_->insert(marker_);
    arrows_[0] = text("◀", "NanumGothic", 40, 60, 330);
    arrows_[1] = text("▶", "NanumGothic", 40, 900, 330);
    for (int i = 0; i < 2; ++i) {
        arrows_[static_cast<std::size_t>(i)]->addTapListener([this, alive = alive_.watch(), i](const plat::TapEvent&) {
            if (alive) turnPage(i == 0 ? -1 : 1);
            return true;
        });
        group_->insert(arrows_[static_cast<std::size_t>(i)]);
    }
    auto closeButton = text("X", "NanumGothic", 40, 910, 40);
    closeButton->addTapListener([this, alive = alive_.watch()](const plat::TapEvent&) {
        if (alive) close();
        return true;
    });
    group_->insert(closeButton);
    previousBack_ = ports_.backFunc;
    ports_.backFunc = [this, alive = alive_.watch()] {
        if (alive) close();
    };
    // Asked for last, so that a reply arriving at once finds the titles, marker and arrows in
    // place. Until it comes the titles are blank and touching one opens nothing, since a default
    // chapter is locked with no distance or cash to ask for.
    ports_.network.diaryList([this, alive = alive_.watch()] {
        if (!alive) return;
        rebuildChapters();
        page_ = 1;
        drawIndex();
    });
}

DiaryScene::~DiaryScene() { removeAll(); }

std::shared_ptr<plat::Text> DiaryScene::text(const std::string& value, const std::string& font, double size, double x,
                                             double y) {
    auto made = std::make_shared<plat::Text>(plat::TextOptions{value, font, size, 0, 0, plat::TextAlign::Center});
    made->setPosition(x, y);
    return made;
}

void DiaryScene::rebuildChapters() {
    const Json rows = ports_.network.diaryTable();
    for (int n = 1; n <= kTitles; ++n) {
        Chapter& c = chapters_[static_cast<std::size_t>(n - 1)];
        // Resetting first locks a chapter whose row has gone from the table. With several rows for
        // one chapter the last one wins.
        c = {};
        c.title = oldChapterTitles()[static_cast<std::size_t>(n - 1)];
        if (!rows.is_array()) continue;
        for (const Json& row : rows) {
            if (number(row, "diaryNo") != n) continue;
            c.needCash = number(row, "needCash");
            c.needDistance = number(row, "needDistance");
            const Json* content = plat::field(row, "content");
            c.unLocked = content && !content->is_null();
        }
    }
}

void DiaryScene::drawIndex() {
    const int first = (page_ - 1) * kPerPage + 1;
    // Page 2 runs from 13 to min(24, 19) = 19, so slots 1 to 7 are filled and 8 to 12 are hidden.
    const int last = std::min(kPerPage * page_, kTitles);
    for (int slot = 1; slot <= kPerPage; ++slot) {
        const int n = first + slot - 1;
        auto& title = titles_[static_cast<std::size_t>(slot - 1)];
        title->setVisible(n <= last);
        if (n > last) continue;
        title->setText(chapter(n).title);
        title->setFillColor(plat::Color::rgb255(54, 37, 20));
        title->setAlpha(chapter(n).unLocked ? 0.6 : 0.2);
    }
    arrows_[0]->setVisible(page_ > 1);
    arrows_[1]->setVisible(page_ == 1 || kPerPage * page_ <= kTitles);
    // The chapter last read, when it is on this page.
    const std::optional<double> reading = plat::readNumber(ports_.store.retrieve("readingPage"));
    // A stored 15 gives slot 15 - 13 + 1 = 3 on page 2, but 15 on page 1, which is past the page
    // and hides the mark. Without a readable value the slot is 0, which hides it too.
    const int slot = reading ? static_cast<int>(*reading) - first + 1 : 0;
    if (slot >= 1 && slot <= last - first + 1) markTitle(slot);
    else {
        marker_->setVisible(false);
        highlight_->setVisible(false);
    }
}

void DiaryScene::markTitle(int slot) {
    const auto& title = titles_[static_cast<std::size_t>(slot - 1)];
    marker_->setPosition(title->x(), title->y() - 34);
    highlight_->setPosition(title->x(), title->y());
    marker_->setVisible(true);
    highlight_->setVisible(true);
}

void DiaryScene::turnPage(int step) {
    if (ports_.pageTurnSound) ports_.pageTurnSound();
    // The upper bound is the number of pages, rounded up: (19 + 11) / 12 = 2. A step past either
    // end stays on the same page.
    page_ = std::clamp(page_ + step, 1, (kTitles + kPerPage - 1) / kPerPage);
    marker_->setVisible(false);
    highlight_->setVisible(false);
    drawIndex();
}

// Takes the chapter number, not the slot. Both phases move the mark, but only the end of a touch
// goes further. Distance is tested before cash, so a chapter short of both shows the distance
// seal. A locked chapter with its distance reached and no cash price opens nothing.
void DiaryScene::touchTitle(int n, bool ended) {
    if (n < 1 || n > kTitles) return;
    markTitle((n - 1) % kPerPage + 1);
    if (!ended) return;
    closePopup();
    const Chapter& c = chapter(n);
    const double distance = plat::readNumber(ports_.network.retrieve("accDistance")).value_or(0);
    if (c.unLocked) {
        if (ports_.pageTurnSound) ports_.pageTurnSound();
        gotoPage(n);
    } else if (c.needDistance > distance) {
        popup("sealed", n);
    } else if (c.needCash > 0) {
        popup("magicSealed", n);
    }
}

void DiaryScene::gotoPage(int n) {
    // Made before anything is hidden, so a chapter without a page object leaves the index showing.
    page_object_ = makeChapterPage(n);
    if (!page_object_) {
        consolePrint("diary_old: no page object for chapter " + std::to_string(n));
        return;
    }
    banner_->setVisible(false);
    index_->setVisible(false);
    // The arrows sit in group_, not in index_, so they need hiding on their own; drawIndex()
    // brings them back on return.
    for (const auto& arrow : arrows_) arrow->setVisible(false);
    view_ = std::make_shared<plat::Group>();
    group_->insert(view_);
    auto button = picture("images/ui/title/diary/btn_index_out.png", 80, 580);
    button->addTapListener([this, alive = alive_.watch()](const plat::TapEvent&) {
        if (alive) backToIndex();
        return true;
    });
    indexButton_ = button;
    view_->insert(indexButton_);
    view_->insert(page_object_->group());
    // The book outlives the chapter view, so this listener does not go away with view_ and has to
    // be removed by its id; 0 means there is none.
    bookListener_ = book_->addTouchListener([this, alive = alive_.watch()](const plat::TouchEvent& e) {
        if (alive && e.phase == plat::TouchPhase::Ended && page_object_) page_object_->advance(*book_);
        return true;
    });
    // backToIndex() points the slot at close() again. previousBack_ is left alone here, so the
    // host's handler is still there to restore.
    ports_.backFunc = [this, alive = alive_.watch()] {
        if (alive) backToIndex();
    };
}

void DiaryScene::backToIndex() {
    if (!view_) return;
    if (ports_.buttonTapSound) ports_.buttonTapSound();
    if (ports_.setBGM) ports_.setBGM(kMusic);
    banner_->setVisible(true);
    // group_ also holds the view, so dropping the pointer alone would leave the chapter on screen.
    view_->removeSelf();
    view_.reset();
    page_object_.reset();
    indexButton_.reset();
    index_->setVisible(true);
    drawIndex();
    if (bookListener_) book_->removeTouchListener(bookListener_);
    bookListener_ = 0;
    ports_.backFunc = [this, alive = alive_.watch()] {
        if (alive) close();
    };
}

// The chapter must be 1 to 19, as chapter() does not check it. A kind other than "sealed" gets the
// purchase form.
void DiaryScene::popup(const std::string& kind, int n) {
    closePopup();
    const Chapter& c = chapter(n);
    popup_ = std::make_shared<plat::Group>();
    group_->insert(popup_);
    popup_->insert(dimLayer(0.7));
    popup_->insert(picture("images/ui/bg_popup.png", 480, 320));
    popup_->insert(picture("images/ui/icon_notice.png", 480, 200));
    auto line = [&](const std::string& value, double y, plat::Color colour) {
        auto made = text(value, "NanumGothic", 20, 480, y);
        made->setFillColor(colour);
        popup_->insert(made);
    };
    auto button = [&](const std::string& file, double x, std::function<void()> action) {
        auto made = picture(file, x, 440);
        made->addTapListener([alive = alive_.watch(), action](const plat::TapEvent&) {
            if (alive) action();
            return true;
        });
        popup_->insert(made);
        return made;
    };
    const plat::Color white = plat::Color::rgb255(255, 255, 255);
    popupNo_.reset();
    if (kind == "sealed") {
        line("아직 봉인이 풀리지 않았습니다.", 250, white);
        popup_->insert(picture("images/ui/title/diary/text_seal.png", 480, 300));
        popup_->insert(picture("images/ui/bg_seal.png", 480, 350));
        line(comma_value(c.needDistance) + "m의 영토를 되찾으세요!", 350, plat::Color::rgb255(212, 200, 150));
        popupCheck_ = button("images/ui/btn_check_out.png", 480, [this] { closePopup(); });
        return;
    }
    line("마법으로 봉인되어 있습니다.", 250, white);
    popup_->insert(picture("images/ui/icon_dia.png", 420, 300));
    auto price = numberText("gemfont", plat::numberToText(c.needCash));
    price->setPosition(480, 300);
    popup_->insert(price);
    line("를 사용하여", 330, white);
    line("마법을 해제하시겠습니까?", 360, white);
    popupNo_ = button("images/ui/btn_no_out.png", 400, [this] { closePopup(); });
    popupCheck_ = button("images/ui/btn_check_out.png", 560, [this, n] {
        if (ports_.buttonTapSound) ports_.buttonTapSound();
        // Price and balance are read at the tap, not when the popup opened. A balance equal to the
        // price is enough; a smaller one brings up the host's popup and leaves this one open.
        const Chapter& sealed = chapter(n);
        const double diamonds = plat::readNumber(ports_.network.retrieve("diamond")).value_or(0);
        if (sealed.needCash > diamonds) {
            ports_.popup.showPopup("재화 부족", "다이아가 부족합니다. \n구매하러 가시겠습니까?", 2,
                                   [this](bool confirmed) {
                                       if (confirmed && ports_.openDiamondPage) ports_.openDiamondPage();
                                   });
            return;
        }
        closePopup();
        auto alive = alive_.watch();
        // Each step waits for the one before: purchase, chapter table, player data, then the
        // redraw. Nothing is unlocked locally, so if the reloaded row still lacks content the
        // title stays dim. The watch is checked at each step because the screen may close while a
        // reply is pending.
        ports_.network.diaryBuy(
            n,
            [this, alive] {
                if (!alive) return;
                ports_.network.diaryList([this, alive] {
                    if (!alive) return;
                    ports_.network.playerInformation([this, alive] {
                        if (!alive) return;
                        rebuildChapters();
                        drawIndex();
                    });
                });
            },
            sealed.needCash);
    });
}

void DiaryScene::closePopup() {
    // With no popup open this returns at once, so touchTitle() and popup() call it
    // unconditionally. Dropping the button pointers makes popupCheck() and popupNo() null again.
    if (!popup_) return;
    popup_->removeSelf();
    popup_.reset();
    popupCheck_.reset();
    popupNo_.reset();
}

void DiaryScene::close() {
    if (ports_.buttonTapSound) ports_.buttonTapSound();
    if (ports_.setBGM && ports_.currentSceneName) ports_.setBGM(ports_.currentSceneName());
    ports_.backFunc = previousBack_;
    removeAll();
}

void DiaryScene::removeAll() {
    // An empty group_ marks a screen already taken down, so the destructor has nothing left to do
    // after close().
    if (!group_) return;
    // Ends the watches held by earlier callbacks before the parts go, so a late network reply does
    // not draw into a closed screen.
    alive_.renew();
    if (bookListener_ && book_) book_->removeTouchListener(bookListener_);
    bookListener_ = 0;
    page_object_.reset();
    group_->removeSelf();
    group_.reset();
}

}  // namespace ov::diary_old
