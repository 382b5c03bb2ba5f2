/*
 * Plays a stage's earned experience into a bar as a short animation. The refresh call stores the
 * record, draws the start state and starts a repeating timer; each tick runs step, which moves the
 * experience, level and added amount forward and then redraws. The need for the current level is
 * cached and has to change whenever the level does, since both the fill and the level-up test read
 * it. The sprites are made in initialize, so that must run before refresh.
 */
#include "screens/result/guagemodule.h"

#include <algorithm>
#include <cmath>

#include "core/functions.h"
#include "platform/app/app.h"
#include "screens/result/resultsheet.h"

namespace ov {

using plat::Json;

namespace {

constexpr double kAddNumX = 56, kAddNumY = -22;
// The level-up mark stands left of the added amount, which is right-aligned at kAddNumX.
constexpr double kLevelUpX = -50, kLevelUpY = -22;
constexpr double kMaxX = 76;

}  // namespace

GuageModule::GuageModule(GameContext& context, plat::App& app) : UIBase(context, resultSheet()), app_(app) {}

void GuageModule::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    newImage("bg_expgauge_3");
    expGuage_ = newImage("bg_expgauge_2");
    // Anchored at its left end and placed at -56, half the track width, so that scaling makes the
    // fill grow to the right only.
    expGuage_->setAnchorX(0);
    expGuage_->setX(-kTrackWidth / 2);
    newImage("bg_expgauge_1");
    addNum_ = newCandyText("num_exp", "+0");
    addNum_->setAnchorX(1);
    addNum_->setPosition(kAddNumX, kAddNumY);
    levelUpText_ = newImage("text_levelup");
    levelUpY_ = kLevelUpY;
    levelUpText_->setPosition(kLevelUpX, levelUpY_);
    levelUpText_->setVisible(false);
    maxIcon_ = newImage("icon_max");
    maxIcon_->setX(kMaxX);
    maxIcon_->setVisible(false);
    // No level has been looked up yet, so the bar starts full until refresh gives it a need.
    drawFill();
}

double GuageModule::ratio(double exp, double need) {
    // A need of zero counts as a full bar. Otherwise the lower clamp keeps a sliver of fill, also
    // when exp is zero or slightly negative.
    if (!(need != 0)) return 1;
    return std::clamp(exp / need, kMinRatio, 1.0);
}

std::string GuageModule::levelText(double level, const std::optional<std::string>& front) {
    const std::string lv = "LV. " + plat::numberToText(level);
    return front ? *front + " " + lv : lv;
}

std::optional<double> GuageModule::needFor(double level) const {
    const Json* need = findValue(record_.maxExpInfoTable, "level", level, record_.maxExpInfoKey);
    return need ? plat::readNumber(*need) : std::nullopt;
}

void GuageModule::drawFill() {
    // A level the table does not know holds the bar full rather than dividing by nothing.
    const double r = need_ ? ratio(exp_, *need_) : 1;
    // The scale is in units of the 2-point frame: 50 of 200 exp gives 0.25, a scale of 14 and a
    // fill 28 points wide out of 112.
    expGuage_->setXScale(kFillUnits * r);
}

void GuageModule::writeLevel() {
    const std::string text = levelText(level_, record_.lvTextFront);
    if (record_.updateLvText.bitmap) record_.updateLvText.bitmap->setText(text);
    if (record_.updateLvText.plain) record_.updateLvText.plain->setText(text);
}

void GuageModule::showLevelUp() {
    levelUpText_->setVisible(true);
    // The tween runs from the given values to the current ones, so the resting position must be
    // set before it starts. The mark begins at y -2 and ends at -22.
    levelUpText_->setPosition(kLevelUpX, levelUpY_);
    plat::TweenParams params;
    params.values = {{plat::TweenProperty::Alpha, 0}, {plat::TweenProperty::Y, levelUpY_ + kLevelUpRise}};
    params.time = kLevelUpMs;
    transitions["levelUp"] = app_.tweens().from(scope(), levelUpText_, params);
}

void GuageModule::refresh(GaugeRecord record) {
    // A count still running would advance the same fields as the new one, so it is cancelled
    // first.
    if (auto it = timers.find("updateTimer"); it != timers.end()) it->second.cancel();
    record_ = std::move(record);
    levelUpText_->setVisible(false);
    addNum_->setText("+0");
    added_ = 0;
    level_ = record_.beforeLv;
    exp_ = record_.beforeExp;
    // Reads both the new record's table and the new level, so it has to follow those assignments
    // and come before drawFill.
    need_ = needFor(level_);
    drawFill();
    writeLevel();
    timers["updateTimer"] = app_.performWithDelay(
        scope(), kStepMs, [this](const plat::TimerEvent& event) { step(event.count); }, kSteps);
}

void GuageModule::step(int count) {
    const double part = record_.earnedExp / kSteps;
    added_ += part;
    exp_ += part;
    // At the highest level the amount just added is overwritten: with a need of 500 the bar rests
    // at 499. The added number keeps counting all the same.
    if (level_ >= record_.maxLevel) {
        if (need_) exp_ = *need_ - 1;
        writeLevel();
        maxIcon_->setVisible(true);
    } else if (need_ && std::round(exp_) >= std::round(*need_)) {
        // The test before this rounds both sides, so that a sum of many fractions such as 99.9999
        // still reaches 100. At most one level is gained per step; what is left over waits for the
        // next steps.
        showLevelUp();
        level_ += 1;
        // Subtract the finished level's need before it is replaced: 103 exp against 100 carries 3
        // into the next level. After rounding up, the rest can be just below zero, which ratio
        // lifts to its minimum.
        exp_ -= *need_;
        need_ = needFor(level_);
        writeLevel();
        maxIcon_->setVisible(false);
    }
    drawFill();
    // The last step prints the earned amount itself, so rounding errors from the 120 additions
    // cannot show in the final number.
    addNum_->setText("+" + plat::numberToText(std::round(count == kSteps ? record_.earnedExp : added_)));
}

}  // namespace ov
