/*
 * Builds the diary window once, hidden, and then redraws it from a few state fields: whether the
 * index or the reader is up, the index page and the chapter being read. Taps and buttons change
 * those fields and call refresh, which fills the slots from the sorted chapter rows or hands the
 * chapter to the page reader. Locks and paid seals come from the network's progress, while the
 * unread badges come from the visit marks. The index needs initialize first and then refresh,
 * since the page count is worked out only there.
 */
#include "story/diary/diary.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/services/ga.h"
#include "core/services/soundtrack.h"
#include "core/ui/popup.h"
#include "online/gateway/module_network.h"
#include "online/records/visitmarks.h"
#include "platform/app/error.h"

namespace ov {

using plat::Json;

namespace {

// Slot places: two columns of five, filled column by column.
constexpr double kColumnX[2] = {262, 698};
constexpr double kFirstRowY = 168, kRowGap = 84;
constexpr double kBadgeOffset = 170;

// A missing or unreadable number counts as 0, so a row without "needDia" is free and one without
// "no" sorts ahead of the positive numbers.
double numberIn(const Json& row, const char* key) {
    const Json* v = plat::field(row, key);
    return v ? plat::readNumber(*v).value_or(0) : 0;
}

// Only a JSON boolean true passes; a 1 or the text "true" counts as false.
bool trueIn(const Json& row, const char* key) {
    const Json* v = plat::field(row, key);
    return v && v->is_boolean() && v->get<bool>();
}

Popup& popupOf(const GameContext& context) {
    plat::check(context.state().popup != nullptr, "the diary needs the popup");
    return *context.state().popup;
}

}  // namespace

std::string Diary::chapterMark(int no) { return "diary_" + std::to_string(no); }

Diary::Diary(GameContext& context, plat::App& app, ModuleNetwork& network, VisitMarks& marks, PageSets& pageSets,
             customwrapper::Measure measure)
    : UIBase(context, diarySheet()),
      network_(network),
      marks_(marks),
      diaryModule_(std::make_shared<DiaryModule>(context, app, network, pageSets, std::move(measure))) {}

Diary::~Diary() = default;

void Diary::initialize() {
    // A second call must not build another set of pictures and listeners.
    if (uiinitialized()) return;
    UIBase::initialize();
    english_ = network_.getLanguage() == kLanguageEnglish;
    rows_.clear();
    for (const Json& row : network_.tableRows("json_diarylist"))
        if (row.is_object()) rows_.push_back(row);
    // Rows with equal numbers keep their table order, and rowOf then finds the first of them.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Json& a, const Json& b) { return numberIn(a, "no") < numberIn(b, "no"); });
    // Buttons and listeners may outlast the diary, so each callback checks this watch before it
    // touches a member.
    auto alive = alive_.watch();
    auto guard = [alive](auto fn) {
        return [alive, fn] {
            if (alive) fn();
        };
    };

    newBlackBg();
    book_ = newGroup();
    for (const auto& [frame, x] : {std::pair{"img_diary_left", 262.0}, std::pair{"img_diary_right", 698.0}}) {
        auto page = newImage(frame);
        page->setPosition(x, 330);
        book_->insert(page);
    }
    titlePlate_ = newImage("img_diary_index");
    titlePlate_->setPosition(262, 78);
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = chapters_[static_cast<std::size_t>(i)];
        // Slot 8 has i = 7: column 7 / 5 = 1 and row 7 % 5 = 2, so it stands at x 698, y 168 + 84
        // * 2 = 336.
        const double x = kColumnX[i / 5], y = kFirstRowY + kRowGap * (i % 5);
        slot.plate = newImage("bg_diary_title");
        slot.plate->setPosition(x, y);
        TextSpec textLook;
        textLook.x = x;
        textLook.y = y;
        textLook.font = context().mainFont();
        textLook.fontSize = 28;
        textLook.align = plat::TextAlign::Center;
        slot.title = newText(textLook);
        slot.title->addTapListener([this, alive, i](const plat::TapEvent&) {
            if (alive) tapChapter(i + 1);
            return true;
        });
        slot.exc = newImage("icon_exclamation_small");
        slot.exc->setPosition(x - kBadgeOffset, y);
    }
    arrows_[0] = newButton({"btn_diaryarrow_out", "btn_diaryarrow_press", guard([this] { turnPage(-1); }), {}});
    arrows_[0]->setPosition(40, 330);
    arrows_[1] = newButton({"btn_diaryarrow_out", "btn_diaryarrow_press", guard([this] { turnPage(1); }), {}});
    arrows_[1]->setPosition(920, 330);
    arrows_[1]->setRotation(180);
    closeButton_ = newButton({"btn_X_out", "btn_X_press", guard([this] { onX(); }), {}});
    closeButton_->setPosition(912, 48);
    indexButton_ = newButton({"btn_subtitle_out", "btn_subtitle_press", guard([this] { backToIndex(); }), {}});
    indexButton_->setPosition(120, 590);

    // The book must exist by now, because the reader takes its page turns from taps on it.
    diaryModule_->initialize(book_);
    display_obj()->insert(diaryModule_->display_obj());
    removes.push_back(diaryModule_);
    status_ = Status::Chapters;
    currentChapterPage_ = 1;
    hide();
}

void Diary::show() {
    context().ga().enterScene("village/diary/");
    UIBase::show();
    marks_.setIfBeen(kOpenMark);
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive = alive_.watch()] {
            if (alive) onX();
        },
        this));
}

void Diary::refresh() {
    // Ten rows give (10 - 1) / 10 + 1 = 1 page, and eleven give 2.
    maxChapterNum_ = static_cast<int>(rows_.size());
    // An empty book still has its one index page.
    lastChapterPage_ = std::max(1, (maxChapterNum_ - 1) / 10 + 1);
    updateArrows();
    const bool reading = status_ == Status::Reading;
    titlePlate_->setVisible(!reading);
    // This shows all ten slots on the index; updateChapters must come after it to hide those past
    // the last row.
    for (Slot& slot : chapters_)
        for (const auto& part : {std::static_pointer_cast<plat::DisplayObject>(slot.plate),
                                 std::static_pointer_cast<plat::DisplayObject>(slot.title)})
            part->setVisible(!reading);
    if (!reading) {
        updateChapters();
        indexButton_->setVisible(false);
        diaryModule_->hide();
    } else {
        for (Slot& slot : chapters_) slot.exc->setVisible(false);
        indexButton_->setVisible(true);
        // The reader lays the chapter out hidden, so one advance follows to reveal its first runs
        // without a tap.
        diaryModule_->show(currentChapter_);
        diaryModule_->advance();
    }
    display_obj()->insert(diaryModule_->display_obj());
    display_obj()->insert(indexButton_);
}

void Diary::updateChapters() {
    // On page 2 this is 10, so the third slot shows rows_[12].
    const int first = (currentChapterPage_ - 1) * kSlots;
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = chapters_[static_cast<std::size_t>(i)];
        const int index = first + i;
        if (index >= maxChapterNum_) {
            slot.plate->setVisible(false);
            slot.title->setVisible(false);
            slot.exc->setVisible(false);
            // The slot keeps its old chapter number, so clearing this flag is what makes
            // tapChapter ignore it.
            slot.ifUnLocked = false;
            continue;
        }
        const Json& row = rows_[static_cast<std::size_t>(index)];
        const Json* title = plat::field(row, english_ ? "diaryTitle_eng" : "diaryTitle");
        slot.title->setText(title && title->is_string() ? title->get<std::string>() : "");
        slot.chapter = static_cast<int>(numberIn(row, "no"));
        const Json* id = plat::field(row, "diaryId");
        // A chapter is unlocked once progress holds an entry for its id; a seal still to be paid
        // does not dim it.
        slot.ifUnLocked = id && !network_.progress().getDiaryInfo(*id).is_null();
        slot.title->setAlpha(slot.ifUnLocked ? 0.8 : 0.2);
        slot.exc->setVisible(slot.ifUnLocked && !marks_.getIfBeen(chapterMark(slot.chapter)));
    }
}

void Diary::updateArrows() {
    const bool index = status_ == Status::Chapters;
    arrows_[0]->setVisible(index && currentChapterPage_ > 1);
    arrows_[1]->setVisible(index && currentChapterPage_ < lastChapterPage_);
}

void Diary::turnPage(int step) {
    // A step past either end stays on the same page.
    currentChapterPage_ = std::clamp(currentChapterPage_ + step, 1, lastChapterPage_);
    refresh();
}

// The pointer leads into rows_, which only initialize refills.
const Json* Diary::rowOf(int no) const {
    for (const Json& row : rows_)
        if (numberIn(row, "no") == no) return &row;
    return nullptr;
}

void Diary::tapChapter(int slotNumber) {
    const Slot& slot = chapter(slotNumber);
    if (!slot.ifUnLocked) return;
    const Json* row = rowOf(slot.chapter);
    const Json* id = row ? plat::field(*row, "diaryId") : nullptr;
    if (!id) return;
    const double needDia = numberIn(*row, "needDia");
    // The seal is looked up and paid by the chapter's own id, so the chapter
    // tapped is the one opened.
    if (needDia <= 0 || trueIn(network_.progress().getDiaryInfo(*id), "diaOpened"))
        return openChapter(slot.chapter, *id);
    askSeal(*id, needDia);
}

void Diary::openChapter(int no, const Json& diaryId) {
    marks_.setIfBeen(chapterMark(no));
    // Both fields must be set before refresh, which reads them to choose the reader and its
    // chapter.
    currentChapter_ = diaryId;
    status_ = Status::Reading;
    refresh();
}

void Diary::askSeal(const Json& diaryId, double needDia) {
    auto alive = alive_.watch();
    PopupRequest question;
    question.useCount = needDia;
    // The id is captured by value because the answer may come after the caller's reference is
    // gone. Paying does not open the chapter: the player taps it again, and tapChapter then looks
    // up "diaOpened" afresh.
    question.yesFunc = [this, alive, diaryId, needDia] {
        if (!alive) return;
        network_.gates().checkCash(needDia, [this, alive, diaryId] {
            if (!alive) return;
            network_.cloud().unlockDiaryWithCash(alive_, diaryId, [this](const Json&) {
                refresh();
                PopupRequest done;
                done.subjectText = english_ ? "Unlock" : "봉인해제 성공";
                done.mainText = english_ ? "Success!" : "봉인해제에 성공하였습니다.";
                popupOf(context()).showPopup(std::move(done));
            });
        });
    };
    popupOf(context()).showDiaryOpenPopup(std::move(question));
}

void Diary::backToIndex() {
    diaryModule_->hide();
    status_ = Status::Chapters;
    refresh();
}

void Diary::onX() {
    context().ga().enterScene("before");
    status_ = Status::Chapters;
    hide();
    diaryModule_->hide();
    // A chapter's cues may have changed or stopped the music, so closing starts the house tune
    // again.
    context().soundtrack().start(kMusic);
    backKey_.reset();
}

}  // namespace ov
