/*
 * Builds a scrolling grid of 30 day boxes, fills it from the reward table and plays the daily
 * stamp. initialize creates the sprites that refreshInfo and refresh change, so it comes first.
 * refreshInfo sets rewards and VIP marks and hides the check marks; refresh opens the book when
 * attendance_ reports a new day and sets rollAnimation_. That flag decides whether tap stamps the
 * box or closes the book and clears the day's notice.
 */
#include "online/popups/rollbook.h"

#include "core/functions.h"
#include "core/globals.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

const SheetFields kRollBookSheet{"images/ui/rollbook/rollbook.png", "imageAtlases.rollbook", false};
constexpr double kColumnStep = 156, kRowStep = 110;

const std::pair<const char*, const char*> kFixedRewards[] = {
    {"fate", "img_fate"},          {"gacha1", "img_gacha_1"},     {"gacha2", "img_gacha_2"},
    {"gacha3", "img_gacha_3"},     {"goldToffe1", "img_toffee1"}, {"goldToffe2", "img_toffee2"},
    {"goldToffe3", "img_toffee3"}, {"goldToffe4", "img_toffee4"}, {"goldToffe5", "img_toffee5"},
};

}  // namespace

std::string rollRewardFrame(const std::string& reward, int day) {
    // Integer division gives the grid row of five days, counted from 1: day 7 is (7 - 1) / 5 + 1 =
    // 2, days 1 to 5 give 1 and day 30 gives 6. Gold and dia pictures thus change with the row,
    // while the fixed rewards below ignore the day.
    const std::string gridRow = std::to_string((day - 1) / 5 + 1);
    if (reward == "gold") return "img_glod" + gridRow;
    if (reward == "dia") return "img_dia" + gridRow;
    for (const auto& [key, frame] : kFixedRewards)
        if (reward == key) return frame;
    return "";
}

RollBook::RollBook(GameContext& context, Attendance& attendance, plat::Json table)
    : UIBase(context, kRollBookSheet),
      attendance_(attendance),
      table_(std::move(table)) {}

void RollBook::initialize() {
    UIBase::initialize();
    const std::string& font = context().mainFont();
    auto& root = *display_obj();

    newBlackBg();
    addPicture(root, sheet(), "bg_1", 280, 320)->setScale(2, 2);
    // The negative x scale mirrors the same frame to form the right half.
    addPicture(root, sheet(), "bg_1", 680, 320)->setScale(-2, 2);
    addPicture(root, sheet(), "bg_title", 480, 60);
    comeText_ = addLabel(root, "", {font, 22, plat::Color::rgb255(29, 41, 86)}, 480, 100);

    plat::ScrollViewOptions view;
    view.left = 90;
    view.top = 120;
    view.width = 780;
    view.height = 422;
    view.hideBackground = true;
    view.hideScrollBar = true;
    view.horizontalScrollDisabled = true;
    scrollView_ = place(plat::ScrollView::create(context().runtime(), view));
    for (int i = 0; i < 30; ++i) {
        // Cells fill row by row: i = 7 is column 2 of row 1, at x = 78 + 312 = 390 and y = 55 +
        // 110 = 165. The last row sits at y = 605, beyond the view's height of 422, which is why
        // vertical scrolling stays on.
        const double x = 78 + kColumnStep * (i % 5), y = 55 + kRowStep * (i / 5);
        auto cell = std::make_shared<plat::Group>();
        cell->setPosition(x, y);
        scrollView_->insert(cell);
        addPicture(*cell, sheet(), "bg_3", 0, 0);
        DayBox& box = boxes_[static_cast<std::size_t>(i)];
        // A placeholder picture; refreshInfo swaps in the day's reward. The three marks below also
        // start out visible and are hidden there.
        box.image = addPicture(*cell, sheet(), "img_fate", 0, 0);
        box.vip = addPicture(*cell, sheet(), "icon_v1", 50, -35);
        box.received = addPicture(*cell, sheet(), "img_checkbg", 0, 0);
        box.receive = addPicture(*cell, sheet(), "img_check", 0, 0);
    }

    addPicture(root, sheet(), "bg_4", 280, 590);
    addPicture(root, sheet(), "bg_4", 680, 590)->setXScale(-1);
    addLabel(root, "출석 보상은 자동으로 획득됩니다.", {font, 22}, 480, 575);
    addLabel(root, "아무 곳이나 터치하세요!", {font, 22}, 480, 605);
    addPicture(root, sheet(), "bg_2", 60, 580);
    addPicture(root, sheet(), "bg_2", 900, 580)->setXScale(-1);

    // An invisible layer, 1152 wide, that catches the taps. It stays out of hit testing except
    // while the book is open: refresh turns it on and the closing tap turns it off.
    tapLayer_ = place(std::make_shared<plat::Rect>(960 * 1.2, 640));
    tapLayer_->setPosition(480, 320);
    tapLayer_->setAlpha(0);
    tapLayer_->setHitTestable(false);
    tapLayer_->addTapListener([this](const plat::TapEvent&) {
        tap();
        return true;
    });
    root.setVisible(false);
}

// Clears the marks of all 30 boxes before looking up their rows, so a day without a row shows no
// mark and keeps its former picture.
void RollBook::refreshInfo() {
    for (int day = 1; day <= 30; ++day) {
        DayBox& box = boxes_[static_cast<std::size_t>(day - 1)];
        box.received->setVisible(false);
        box.receive->setVisible(false);
        box.vip->setVisible(false);
        auto index = findIndex(table_, "rollCount", plat::Json(day));
        if (!index) continue;
        // findIndex counts from 1, hence the step back to a zero-based index.
        const plat::Json& row = table_[static_cast<std::size_t>(*index - 1)];
        const std::string frame = rollRewardFrame(row.value("reward", ""), day);
        rewardFrames_[static_cast<std::size_t>(day - 1)] = frame;
        // An unknown reward key gives an empty name, and the box then keeps the picture it had.
        if (!frame.empty()) setImage(*box.image, frame);
        // A missing or unreadable value counts as 0, which means no VIP mark.
        const int vip = static_cast<int>(plat::readNumber(row.value("vip", plat::Json(0))).value_or(0));
        if (vip != 0) {
            setImage(*box.vip, fillText("icon_v%s", {std::to_string(vip)}));
            box.vip->setVisible(true);
        }
    }
}

std::string RollBook::rewardFrameOf(int day) const {
    // Days outside 1 to 30 give an empty name instead of reaching past the array.
    return day >= 1 && day <= 30 ? rewardFrames_[static_cast<std::size_t>(day - 1)] : "";
}

void RollBook::refresh() {
    // tap clears this flag when it closes the book, so repeated calls do not reopen it until
    // another day is counted.
    if (!attendance_.rolledToday) return;
    show();
    const int count = attendance_.rolledCount;
    comeText_->setText(fillText("현재까지 %s번 이 세계에 오셨습니다.", {std::to_string(count)}));
    for (int day = 1; day <= 30; ++day) {
        DayBox& box = boxes_[static_cast<std::size_t>(day - 1)];
        // With a count of 3, days 1 and 2 are marked as received, days 4 to 30 are not, and day 3
        // waits for the stamp. The flag is set only when the count matches a day from 1 to 30,
        // which keeps the index in tap within 0 to 29 as long as the count does not change while
        // the book is open.
        if (day == count) {
            rollAnimation_ = true;
        } else {
            box.received->setVisible(day < count);
            box.receive->setVisible(day < count);
        }
    }
    // Raised above the scroll view so that a tap on the grid reaches this layer.
    tapLayer_->toFront();
    tapLayer_->setHitTestable(true);
}

void RollBook::tap() {
    if (rollAnimation_) {
        // Cleared at once, so the next tap takes the closing branch even if the stamp is still
        // moving.
        rollAnimation_ = false;
        DayBox& today = boxes_[static_cast<std::size_t>(attendance_.rolledCount - 1)];
        today.received->setVisible(true);
        today.receive->setVisible(true);
        today.receive->toFront();
        // The tween runs from the given values to the current ones, so the resting scale and alpha
        // must be set before it starts: the stamp shrinks from 10 to 1 while fading in from 0.
        today.receive->setScale(1, 1);
        today.receive->setAlpha(1);
        plat::TweenParams zoom;
        zoom.values = {
            {plat::TweenProperty::XScale, 10}, {plat::TweenProperty::YScale, 10}, {plat::TweenProperty::Alpha, 0}};
        transitions["stamp"] = context().app().tweens().from(scope(), today.receive, std::move(zoom));
        return;
    }
    hide();
    tapLayer_->setHitTestable(false);
    attendance_.rollBookShowed = true;
    attendance_.rolledToday = false;
}

}  // namespace ov
