/*
 * Builds the message line, the speech bubble and the hit flashes once, hidden, then shows them on
 * demand through visibility, timers and tweens. buildMessages and buildFlashes must run before the
 * show calls, which use the objects made there without a null test. A repeated notice first
 * cancels what its predecessor left running, so an old hide or fade cannot cut the new one short.
 * The timers sit in the owner's named map; the arrow's tween handle is kept here.
 */
#include "battle/scene/battlenotices.h"

#include "core/scenery/layersetter.h"

namespace ov {

namespace {

constexpr double kArrowBobMs = 1000;

}  // namespace

BattleNotices::BattleNotices(GameContext& context, playscenebase& owner) : context_(context), owner_(owner) {}

void BattleNotices::buildMessages() {
    plat::TextOptions line;
    line.font = "NanumGothic";
    line.fontSize = 18;
    line.align = plat::TextAlign::Center;
    systemMessageText_ = owner_.newText(line, 480, 200);
    systemMessageText_->setAlpha(0.8);
    systemMessageText_->setVisible(false);

    messageGroup_ = owner_.newGroup();
    messageFrame_ = std::make_shared<plat::Group>();
    messageGroup_->insert(messageFrame_);
    // Image names count from 1 and the array from 0, so the bottom right corner, piece 9, is
    // messagePieces_[8], which the arrow hangs on.
    for (int k = 1; k <= 9; ++k) {
        auto piece = owner_.newImage("bg_systemmessage_" + std::to_string(k));
        messageFrame_->insert(piece);
        messagePieces_[k - 1] = piece;
    }
    plat::TextOptions text;
    text.font = context_.mainFont();
    text.fontSize = 20;
    text.align = plat::TextAlign::Center;
    messageText_ = owner_.newText(text, 480, 200, plat::Color::rgb255(126, 211, 255));
    messageText_->setAlpha(0.8);
    messageGroup_->insert(messageText_);
    messageArrow_ = owner_.newImage("bg_systemmessage_arrow");
    messageGroup_->insert(messageArrow_);
    messageGroup_->setVisible(false);
}

void BattleNotices::buildFlashes(layerSetter& layers) {
    blackBg_ = owner_.newBlackBg();
    blackBg_->setAlpha(0.6);
    blackBg_->setVisible(false);
    layers.setObj(blackBg_, "blackout");

    fullHit_ = owner_.newImage("eff_fullhit");
    fullHit_->setScale(4, 4);
    fullHit_->setPosition(480, 320);
    fullHit_->setVisible(false);
    berserkHit_ = owner_.newGroup();
    berserkHitImage_ = owner_.newImage("eff_fullhit_berserker");
    berserkHit_->insert(berserkHitImage_);
    berserkHitImage_->setScale(4, 4);
    berserkHitImage_->setPosition(480, 320);
    berserkHit_->setVisible(false);
}

void BattleNotices::stop() { context_.app().tweens().cancel(arrowTween_); }

void BattleNotices::systemMessage(const std::string& text) {
    // A short name kept in the map: skills show messages all through a battle.
    plat::TimerHandle& timer = owner_.namedTimers()["messageTimer"];
    // A message that follows 1500 ms after another would otherwise be hidden by the first one's
    // timer after 500 ms.
    timer.cancel();
    systemMessageText_->setText(text);
    systemMessageText_->setVisible(true);
    timer = context_.app().performWithDelay(alive_, kSystemMessageMs,
                                            [this](const plat::TimerEvent&) { systemMessageText_->setVisible(false); });
}

// Raises the target's alpha to 1 over 100 ms; 200 ms after the call a timer starts the 1000 ms
// fade to 0, so a full hit is gone after about 1200 ms.
void BattleNotices::flash(plat::Sprite& image, const std::string& tag, const std::string& timerName) {
    plat::TweenService& tweens = context_.app().tweens();
    image.setVisible(true);
    image.setAlpha(0.7);
    // The rise and the fade share the tag, so this ends whichever of them an earlier flash still
    // has running.
    tweens.cancelTag(tag);
    plat::TweenParams up;
    up.values[plat::TweenProperty::Alpha] = 1;
    up.time = 100;
    up.tag = tag;
    // The sprite is told apart by address. The full hit is tweened itself, the berserk image
    // through the group that holds it, and the weak pointer keeps neither alive for the timer's
    // sake.
    std::weak_ptr<plat::DisplayObject> target = &image == fullHit_.get()
                                                    ? std::weak_ptr<plat::DisplayObject>(fullHit_)
                                                    : std::weak_ptr<plat::DisplayObject>(berserkHit_);
    tweens.to(alive_, target, up);
    plat::TimerHandle& timer = owner_.namedTimers()[timerName];
    timer.cancel();
    timer = context_.app().performWithDelay(alive_, 200, [this, &tweens, target, tag](const plat::TimerEvent&) {
        plat::TweenParams down;
        down.values[plat::TweenProperty::Alpha] = 0;
        down.time = 1000;
        down.tag = tag;
        tweens.to(alive_, target, down);
    });
}

void BattleNotices::fullHitEffect() { flash(*fullHit_, "fullHit", "fullhitTimer"); }

void BattleNotices::showBerserkFullHit() {
    fullHit_->setVisible(false);
    // flash makes only the image visible, so the group around it, hidden since buildFlashes, has
    // to be shown here.
    berserkHit_->setVisible(true);
    flash(*berserkHitImage_, "berserkHit", "berserkHitTimer");
    blackBg_->setAlpha(0.6);
    blackBg_->setVisible(true);
}

// ---- speech bubble --------------------------------------------------------------

void BattleNotices::messageShow(const std::string& text, double x, double y) {
    messageText_->setText(text);
    messageText_->setPosition(x, y);
    // A tween left running would keep pulling the arrow towards the old bubble's height. The text
    // and its position are set before the layout, which measures them.
    context_.app().tweens().cancel(arrowTween_);
    layOutBubble();
    messageGroup_->setVisible(true);
}

// Frames the text with nine pieces: corners keep their size, the middle column stretches with the
// text's width and the middle row with its height. The outer pieces sit just outside the text box:
// for a text 100 wide centred at x 480, the left pieces end at 430 and the right ones begin at
// 530.
void BattleNotices::layOutBubble() {
    const double w = messageText_->contentWidth(), h = messageText_->contentHeight();
    const double x = messageText_->x(), y = messageText_->y();
    for (int k = 1; k <= 9; ++k) {
        auto& piece = *messagePieces_[k - 1];
        // Piece 6, for example, gives column 5 % 3 = 2 and row 5 / 3 = 1, the right edge.
        const int column = (k - 1) % 3, row = (k - 1) / 3;
        piece.setScale(column == 1 ? w / 2 : 1, row == 1 ? h / 2 : 1);
        const double pw = piece.contentWidth(), ph = piece.contentHeight();
        const double px = column == 0 ? x - w / 2 - pw / 2 : column == 1 ? x : x + w / 2 + pw / 2;
        const double py = row == 0 ? y - h / 2 - ph / 2 : row == 1 ? y : y + h / 2 + ph / 2;
        piece.setPosition(px, py);
    }
    const auto& corner = *messagePieces_[8];
    messageArrow_->setPosition(corner.x() - 10, corner.y());
    bobArrow(true);
}

// Makes one half of the bob and, on completion, starts the opposite half, until the bubble is
// found hidden. The rest height comes from the corner piece and not from the arrow, so an
// interrupted bob cannot make it drift.
void BattleNotices::bobArrow(bool down) {
    const double restY = messagePieces_[8]->y();
    plat::TweenParams step;
    step.values[plat::TweenProperty::Y] = down ? restY + 10 : restY;
    step.time = kArrowBobMs;
    step.onComplete = alive_.guard([this, down] {
        if (messageGroup_ && messageGroup_->isVisible()) bobArrow(!down);
    });
    arrowTween_ = context_.app().tweens().to(alive_, messageArrow_, step);
}

void BattleNotices::messageHide() {
    context_.app().tweens().cancel(arrowTween_);
    messageGroup_->setVisible(false);
}

}  // namespace ov
