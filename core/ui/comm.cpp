/*
 * Shows the busy overlay and counts the calls behind it. show and showEquipConnecting both start
 * through begin, and each needs one hide to end it. The last hide closes the normal look at once,
 * while the equipment look waits until networkDone_ and timeSkipped_ are both set, in whichever
 * order that happens.
 */
#include "core/ui/comm.h"

#include "platform/runtime/runtime.h"

namespace ov {

namespace {
constexpr double kCentreX = 480, kCentreY = 320;
}  // namespace

Comm::Comm(GameContext& context, BusyAnimationMaker animation)
    : UIBase(context, {"images/ui/common.png", "imageAtlases.common", true}),
      makeAnimation_(std::move(animation)) {}

void Comm::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    blackBg_ = newBlackBg();
    blackBg_->setAlpha(0.1);

    normalConnecting_ = newGroup();
    auto back = newImage("loding_clockback");
    back->setPosition(kCentreX, kCentreY);
    normalConnecting_->insert(back);
    plat::SpriteSequence spin;
    spin.name = "spin";
    spin.start = sheet()->requireFrame("loding_clock_01");
    spin.count = 9;
    spin.time = 900;
    spin.loopCount = 0;
    spin.loopDirection = plat::LoopDirection::Bounce;
    icon_ = newSprite({spin});
    icon_->setPosition(kCentreX, kCentreY);
    normalConnecting_->insert(icon_);
    normalConnecting_->setVisible(false);

    equipConnecting_ = newGroup();
    if (makeAnimation_) {
        animation_ = makeAnimation_(context(), fields().imageSheet, fields().imageSheetLua);
        animation_->display_obj()->setPosition(kCentreX, kCentreY);
        equipConnecting_->insert(animation_->display_obj());
    }
    equipConnecting_->setVisible(false);

    isEquipConnect_ = false;
    UIBase::hide();
}

void Comm::begin(bool equip, double backdropAlpha) {
    ++calls_;
    ing_ = true;
    // A look from an earlier call gives way, minimum time and all.
    timers["equipMinimum"].cancel();
    networkDone_ = false;
    timeSkipped_ = false;
    isEquipConnect_ = equip;
    blackBg_->setAlpha(backdropAlpha);
    display_obj()->toFront();
    UIBase::show();
    normalConnecting_->setVisible(!equip);
    equipConnecting_->setVisible(equip);
}

void Comm::show() {
    begin(false, 0.1);
    icon_->play();
}

void Comm::showEquipConnecting() {
    begin(true, 0.8);
    if (animation_) animation_->play();
    // A call that ends after 300 ms leaves the overlay up until this fires at 1000 ms; one that
    // ends after 1500 ms closes it straight away, as timeSkipped_ is set by then.
    timers["equipMinimum"] = context().app().performWithDelay(alive_, kEquipMinimumMs, [this](const plat::TimerEvent&) {
        timeSkipped_ = true;
        checkHide();
    });
}

void Comm::hide() {
    // The count stops at zero, and a hide at zero still runs the closing steps below, which
    // hideAll relies on.
    if (calls_ > 0) --calls_;
    if (calls_ > 0) return;
    ing_ = false;
    if (isEquipConnect_) {
        networkDone_ = true;
        checkHide();
    } else {
        close();
    }
}

void Comm::hideAll() {
    calls_ = 0;
    // Counts the minimum time as over, so that the hide below closes the equipment look without
    // waiting.
    timeSkipped_ = true;
    hide();
}

void Comm::checkHide() {
    if (timeSkipped_ && networkDone_) close();
}

void Comm::close() {
    icon_->pause();
    if (animation_) animation_->stop();
    UIBase::hide();
}

}  // namespace ov
