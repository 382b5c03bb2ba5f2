/*
 * Builds the bar once, then redraws it on request from stats fetched anew through the gateway.
 * Refreshing writes the texts, turns the two ring masks and sets a short timer that places the
 * account level beside its label. The options window is made with the bar but initialised on the
 * first touch that ends on it. Texts and masks exist only after initialize, so refreshing must
 * come later.
 */
#include "battle/hud/charinfo.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace ov {

namespace {

constexpr double kRingMaskOffset = 16;
constexpr double kReAlignMs = 1;

double numberField(const plat::Json& stats, const char* key) {
    const plat::Json* value = plat::field(stats, key);
    return value ? plat::numberOr(*value, 0) : 0;
}

// A missing field reads "0", so the texts are never left blank by an absent key.
std::string textField(const plat::Json& stats, const char* key) {
    const plat::Json* value = plat::field(stats, key);
    return value ? plat::toText(*value) : "0";
}

}  // namespace

charInfo::RingAngles charInfo::ringAngles(double exp, double needExp) {
    // No experience to reach (or a broken record) draws an empty ring, not a NaN angle.
    const double ratio = needExp > 0 ? std::clamp(exp / needExp, 0.0, 1.0) : 0;
    // The right half turns through the first 180 degrees, the left through the rest: 25 of 100
    // gives left 0, right 90; 75 of 100 gives left 90, right 180. At exactly half, both formulas
    // agree on 0 and 180.
    if (ratio <= 0.5) return {0, 360 * ratio};
    return {(ratio - 0.5) * 360, 180};
}

charInfo::charInfo(GameContext& context, HudGateway& gateway, OptionsWindowFactory options, SheetFields sheet)
    : UIBase(context, std::move(sheet)),
      gateway_(gateway),
      makeOptions_(std::move(options)) {}

charInfo::~charInfo() {
    if (options_) options_->removeAll();
}

void charInfo::initialize() {
    // A second call would build every image again and add a second touch listener.
    if (uiinitialized()) return;
    UIBase::initialize();
    runtime().device().setStatusBarHidden(true);
    auto& bar = *display_obj();
    const std::string ringMask = runtime().device().resourceDirectory() + "/" + kRingMask;

    newImage("bg_hpgaugeback")->setPosition(189, 31);
    hpGauge_ = newImage("bg_hpgauge");
    // Anchored at its left edge, the gauge stays at x 95 when its x scale changes.
    hpGauge_->setAnchor(0, 0.5);
    hpGauge_->setPosition(95, 30);
    hpGauge_->setXScale(kHpGaugeFull);
    newImage("bg_spgaugeback")->setPosition(178, 56);
    mpGauge_ = newImage("bg_spgauge");
    mpGauge_->setAnchor(0, 0.5);
    mpGauge_->setPosition(95, 57);
    mpGauge_->setXScale(kMpGaugeFull);
    newImage("bg_topgauge")->setPosition(158, 40);
    expLeft_ = newImage("bg_topgauge_exp1");
    expLeft_->setPosition(20, 36);
    // Both halves use one mask file with opposed signs; showRing later dereferences these masks to
    // turn them.
    expLeft_->setMask(plat::Mask{ringMask, kRingMaskOffset, 0, -1, 1, 0});
    expRight_ = newImage("bg_topgauge_exp2");
    expRight_->setPosition(50, 36);
    expRight_->setMask(plat::Mask{ringMask, -kRingMaskOffset, 0, 1, 1, 0});
    hpText_ = newCandyText("text_topgauge_big", "0/0");
    hpText_->setAnchor(1, 0.5);
    hpText_->setPosition(278, 37);
    mpText_ = newCandyText("text_topgauge_big", "0/0");
    mpText_->setAnchor(1, 0.5);
    mpText_->setPosition(257, 64);
    level_ = newCandyText("text_level", "1");
    level_->setPosition(29, 42);
    accLevelGroup_ = newGroup();
    accLevelGroup_->setPosition(138, 10);
    accLevelImage_ = newImage("text_alllevelimg");
    accLevelGroup_->insert(accLevelImage_);
    accLevel_ = newCandyText("text_alllevel", "1");
    accLevelGroup_->insert(accLevel_);
    // Slots count from 1 but the arrays from 0: slot 1 sits at x 73 in element 0, slot 10 at x 280
    // in element 9.
    for (int slot = 1; slot <= kConditionSlots; ++slot) {
        auto icon = newImage("bg_hpgauge");
        icon->setPosition(50 + 23 * slot, 86);
        icon->setVisible(false);
        conditionIcons_[slot - 1] = icon;
        slotInUse_[slot - 1] = false;
    }
    bar.setY(kParkedY);
    // With an empty factory there is no window, and a touch does nothing.
    if (makeOptions_) options_ = makeOptions_();
    // The watcher is tested before any use of this, as the bar may be gone by then.
    settingListener_ = bar.addTouchListener([watcher = alive_.watch(), this](const plat::TouchEvent& e) {
        if (watcher && e.phase == plat::TouchPhase::Ended) settingFunc();
        return true;
    });
}

void charInfo::removeSettingFunc() {
    if (settingListener_) display_obj()->removeTouchListener(settingListener_);
    // Id 0 means no listener, so a repeated call does nothing.
    settingListener_ = 0;
}

void charInfo::settingFunc() {
    if (!options_) return;
    if (!settingInited_) {
        options_->initialize();
        settingInited_ = true;
    }
    options_->show();
    options_->refresh();
}

void charInfo::setInit() { display_obj()->setY(kParkedY); }

void charInfo::showUI() {
    // The tween runs from the given value to the current one, so y must be 0 first: the bar then
    // moves from -200 to 0.
    display_obj()->setY(0);
    plat::TweenParams slide;
    slide.values[plat::TweenProperty::Y] = kParkedY;
    slide.time = kSlideMs;
    transitions["slide"] = runtime().app().tweens().from(scope(), display_obj(), std::move(slide));
}

plat::Json charInfo::currentStats() const { return gateway_.finalData(gateway_.currentCharacter()); }

void charInfo::refresh() {
    const plat::Json stats = currentStats();
    level_->setText(textField(stats, "level"));
    // Outside battle the hero is always full.
    const std::string hp = textField(stats, "hp"), mp = textField(stats, "mp");
    hpText_->setText(hp + "/" + hp);
    mpText_->setText(mp + "/" + mp);
    showAccLevel(textField(stats, "acc_level"));
    // This fetches the stats a second time; being virtual, it also runs a subclass's version.
    refreshExp();
}

void charInfo::refreshExp() {
    const plat::Json stats = currentStats();
    showRing(numberField(stats, "exp"), numberField(stats, "needExp"));
}

void charInfo::showRing(double exp, double needExp) {
    const RingAngles angles = ringAngles(exp, needExp);
    expLeft_->mask()->rotation = angles.left;
    expRight_->mask()->rotation = angles.right;
}

void charInfo::showAccLevel(const std::string& text) {
    accLevel_->setText(text);
    // The new text's width is known a moment later.
    timers["reAlign"] =
        runtime().app().performWithDelay(alive_, kReAlignMs, [this](const plat::TimerEvent&) { reAlign(); });
}

void charInfo::reAlign() {
    // With both centred on their x, a label 60 wide at x 0 and a text 20 wide give 0 + 30 + 10 + 3
    // = 43, a gap of 3.
    accLevel_->setX(accLevelImage_->x() + accLevelImage_->contentWidth() / 2 + accLevel_->contentWidth() / 2 + 3);
}

void charInfo::removeAll() {
    if (options_) options_->removeAll();
    // Dropping the window keeps the destructor from calling its removeAll again; clearing the flag
    // lets a newly made window be initialised.
    options_.reset();
    settingInited_ = false;
    settingListener_ = 0;
    UIBase::stop();
    UIBase::removeAll();
}

}  // namespace ov
