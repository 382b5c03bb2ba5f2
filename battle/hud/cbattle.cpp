/*
 * Builds the consecutive-battle banner once, hidden, and lets refresh decide from the gateway's
 * counts whether it is seen. The stop button runs stopRun, which cancels the run at the gateway,
 * refreshes the banner from the new count and then turns auto attack off if a manager is there.
 * The glint's endless tween is held in one handle, which each path that restarts or ends it must
 * cancel.
 */
#include "battle/hud/cbattle.h"

#include "battle/scene/playscenemanager.h"
#include "platform/runtime/runtime.h"

namespace ov {

cbattle::cbattle(GameContext& context, HudGateway& gateway, PlaySceneSheets sheets)
    : playscenebase(context, std::move(sheets)),
      context_(context),
      gateway_(gateway) {}

cbattle::~cbattle() { context_.app().tweens().cancel(glintTween_); }

void cbattle::initialize(playsceneManager* manager) {
    playscenebase::initialize();
    manager_ = manager;
    plate_ = newImage("img_continuous");
    plate_->setPosition(480, 475);
    screen_ = newImage("img_continuous_screen");
    screen_->setBlendMode(plat::BlendMode::Screen);
    screen_->setPosition(kGlintRestX, 475);
    plat::TextOptions count;
    count.font = context_.mainFont();
    count.fontSize = 18;
    count.width = 345;
    count.align = plat::TextAlign::Center;
    countText_ = newText(count, 480, 491, plat::Color::rgb255(151, 115, 57));
    stopButton_ = newButton("btn_continuous_end_out", "btn_continuous_end_press", alive_.guard([this] { stopRun(); }));
    stopButton_->setPosition(480, 399);
    playscenebase::display_obj()->setVisible(false);
}

// The count read here is subtracted from the maximum: with a maximum of 60 and a count of 57 the
// text is "(3/60)". A count of 0 or less leaves the banner hidden and returns false.
bool cbattle::refresh() {
    auto& group = *playscenebase::display_obj();
    group.setVisible(false);
    const int count = gateway_.consecutiveBattleCount();
    const int max = gateway_.maxConsecutiveBattleCount();
    countText_->setText("(" + std::to_string(max - count) + "/" + std::to_string(max) + ")");
    if (count <= 0) return false;
    group.setVisible(true);
    // A repeated refresh starts the glint again from its place.
    context_.app().tweens().cancel(glintTween_);
    screen_->setX(kGlintRestX);
    plat::TweenParams sweep;
    sweep.values[plat::TweenProperty::X] = kGlintFarX;
    // The looping easing carries the glint from 315 to 645 and back within one 2400 ms round.
    sweep.time = kGlintRoundMs;
    sweep.easing = plat::Easing::ContinuousLoop;
    sweep.iterations = -1;
    glintTween_ = context_.app().tweens().to(scope(), screen_, std::move(sweep));
    return true;
}

void cbattle::stopRun() {
    // The cancel comes first because refresh asks the gateway for the count again.
    gateway_.cancelConsecutiveBattle();
    refresh();
    // Stopping the run hands the hero back to the player; auto attack the
    // player switched off by hand stays off.
    BattleButtons* bar = manager_ ? manager_->parts().buttons() : nullptr;
    if (bar && bar->isAutoOn()) bar->setAuto();
}

void cbattle::removeAll() {
    context_.app().tweens().cancel(glintTween_);
    playscenebase::removeAll();
}

}  // namespace ov
