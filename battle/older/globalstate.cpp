/*
 * Runs a stage as a small state machine over the parts handed to initialize, with named timers and
 * tweens carrying the steps that happen later. The sheet is loaded on construction, initialize
 * builds the hidden message, emblem and curtain, and run hides them again and marks the stage as
 * running. killedKeyEnemy leads by timer to stageClear, whose own timers end in the result scene.
 * Pausing and the lumo mode are flags here that are passed on to whichever parts are present.
 */
#include "battle/older/globalstate.h"

#include "core/console.h"
#include "core/ui/uibase.h"

namespace ov {

globalState::globalState(GameContext& context)
    : runtime_(context.runtime()),
      updater_(context.positionUpdater()),
      sheet_(loadSheet(context, kSheetInfo, kSheet)) {
    allFrames_.name = "all";
    allFrames_.start = 1;
    allFrames_.count = sheet_->frameCount();
}

globalState::~globalState() { removeAll(); }

// Timers are keyed by name, so starting one again replaces the pending one. A second
// killedKeyEnemy 1500 ms after the first moves the clear from 2000 ms to 3500 ms.
void globalState::startTimer(const std::string& name, double ms, std::function<void()> fn) {
    timers_[name].cancel();
    timers_[name] =
        runtime_.app().performWithDelay(scope_, ms, [fn = std::move(fn)](const plat::TimerEvent&) { fn(); });
}

// Keeps the handle so that removeAll can cancel the tween before the sprites are released.
void globalState::tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params) {
    tweens_.push_back(runtime_.app().tweens().to(scope_, target, std::move(params)));
}

// The raw pointers in parts are not owned and must stay valid while this object uses them. A part
// may be null, since its uses check for it.
void globalState::initialize(Parts parts) {
    parts_ = std::move(parts);
    group_ = std::make_shared<plat::Group>();
    plat::TextOptions message;
    message.font = "NanumGothic";
    message.fontSize = 18;
    message.align = plat::TextAlign::Center;
    systemMessageText_ = std::make_shared<plat::Text>(message);
    systemMessageText_->setPosition(480, 200);
    systemMessageText_->setAlpha(0.8);
    systemMessageText_->setVisible(false);
    group_->insert(systemMessageText_);
    clearText_ = wholeSheetSprite(sheet_, "icon_clear");
    clearText_->setPosition(480, 206);
    clearText_->setVisible(false);
    group_->insert(clearText_);
    curtain_ = wholeSheetSprite(sheet_, "curtain");
    curtain_->setScale(2, 2);
    curtain_->setPosition(480, kCurtainTop);
    curtain_->setVisible(false);
    group_->insert(curtain_);
    initialized_ = true;
}

void globalState::run() {
    state_ = "run";
    speedNormal_ = parts_.bg ? parts_.bg->getSpeed() : 0;
    lumoMode_ = false;
    if (clearText_) clearText_->setVisible(false);
    if (curtain_) curtain_->setVisible(false);
    if (systemMessageText_) systemMessageText_->setVisible(false);
    if (parts_.inputUi) parts_.inputUi->visibleOn();
}

void globalState::killedKeyEnemy() {
    consolePrint("globalState: killedKeyEnemy");
    startTimer("clearTimer", kClearDelayMs, [this] { stageClear(); });
}

// Emblem and curtain overlap in time: the curtain starts at 1000 ms, lands at 2000 ms, and the
// scene changes at 2100 ms. Counted from killedKeyEnemy, that is 4100 ms.
void globalState::stageClear() {
    consolePrint("globalState:stageClear");
    state_ = "cleared";
    if (parts_.enemyPool) parts_.enemyPool->killAll();
    if (parts_.inputUi) parts_.inputUi->visibleOff();
    if (clearText_) {
        clearText_->setAlpha(0);
        clearText_->setVisible(true);
        plat::TweenParams in;
        in.values[plat::TweenProperty::Alpha] = 1;
        in.time = 500;
        // The handler holds the emblem weakly, so it does not keep the sprite alive after
        // removeAll; with the sprite gone no fade-out starts.
        std::weak_ptr<plat::Sprite> emblem = clearText_;
        in.onComplete = [this, emblem] {
            plat::TweenParams out;
            out.values[plat::TweenProperty::Alpha] = 0;
            out.time = 500;
            out.delay = 1500;
            if (auto e = emblem.lock()) tween(e, out);
        };
        tween(clearText_, in);
    }
    if (parts_.pc) {
        parts_.pc->runMode();
        parts_.pc->gameCleared();
    }
    startTimer("curtainTimer", 1000, [this] {
        if (!curtain_) return;
        // An earlier drop leaves the curtain at kCurtainBottom and run only hides it, so it is put
        // back to the top here.
        curtain_->setY(kCurtainTop);
        curtain_->setVisible(true);
        plat::TweenParams drop;
        drop.values[plat::TweenProperty::Y] = kCurtainBottom;
        drop.time = 1000;
        drop.easing = plat::Easing::InQuad;
        tween(curtain_, drop);
    });
    startTimer("resultTimer", 2100, [this] { runtime_.scenes().gotoScene(kResultScene); });
}

void globalState::showSystemMessage(const std::string& text) {
    if (!initialized_) return;
    systemMessageText_->setText(text);
    systemMessageText_->setVisible(true);
    startTimer("messageTimer", kMessageMs, [this] {
        if (systemMessageText_) systemMessageText_->setVisible(false);
    });
}

// Cancels the timers but leaves running tweens alone; removeAll ends those.
void globalState::stop() {
    for (auto& [name, timer] : timers_) timer.cancel();
}

void globalState::stopBg() {
    if (parts_.bg) parts_.bg->setSpeed(0);
    if (parts_.pc) parts_.pc->standMode();
}

// With a background speed of 4 and a multiple of 3 the scroll goes to 12, and lumoModeOff brings
// back 4.
void globalState::lumoModeOn(double multiple, double addDistance) {
    if (parts_.inGameData) {
        // The trigger is replaced before the check below, so a call while the mode is on sets a
        // new distance but keeps the first multiple.
        parts_.inGameData->removeTriggerByTag(kLumoTag);
        parts_.inGameData->setTrigger({addDistance, [this] { lumoModeOff(); }, kLumoTag});
    }
    if (lumoMode_) return;
    lumoMode_ = true;
    // Must be read before setSpeed, or the raised speed would be restored as the normal one.
    speedNormal_ = getBgSpeed();
    lumoSpeed_ = speedNormal_ * multiple;
    if (parts_.bg) parts_.bg->setSpeed(lumoSpeed_);
    if (parts_.inGameData) parts_.inGameData->setSpeed(multiple);
    if (parts_.enemyPool) parts_.enemyPool->lumoModeOn();
    updater_.lumoModeOn();
    if (parts_.pc) parts_.pc->lumoModeOn();
}

void globalState::lumoModeOff() {
    // Without this check a call outside the mode would overwrite the scroll speed with an old
    // speedNormal_, which is 0 before run.
    if (!lumoMode_) return;
    if (parts_.bg) parts_.bg->setSpeed(speedNormal_);
    if (parts_.inGameData) parts_.inGameData->setSpeed(1);
    if (parts_.enemyPool) parts_.enemyPool->lumoModeOff();
    updater_.lumoModeOff();
    if (parts_.pc) parts_.pc->lumoModeOff();
    lumoMode_ = false;
}

double globalState::getBgSpeed() const { return parts_.bg ? parts_.bg->getSpeed() : kSpeedWithoutBackground; }

void globalState::hideAllUi() {
    if (parts_.inputUi) parts_.inputUi->setVisible(false);
    if (parts_.topUi) parts_.topUi->setVisible(false);
    if (parts_.comboCheck) parts_.comboCheck->setVisible(false);
}

void globalState::showAllUi() {
    if (parts_.inputUi) parts_.inputUi->setVisible(true);
    if (parts_.topUi) parts_.topUi->setVisible(true);
    if (parts_.comboCheck) parts_.comboCheck->setVisible(true);
}

// Pauses are not counted: after two calls a single resume sets everything going again.
void globalState::pause() {
    if (isPause_) return;
    for (auto& [name, timer] : timers_) {
        consolePrint("globalState pause: " + name);
        timer.pause();
    }
    isPause_ = true;
    if (parts_.bg) parts_.bg->pause();
    if (parts_.pc) parts_.pc->pause();
    updater_.pause();
    if (parts_.inputUi) parts_.inputUi->pause();
    if (parts_.inGameData) parts_.inGameData->pause();
    if (parts_.enemyPool) parts_.enemyPool->pause();
    if (parts_.enemyUi) parts_.enemyUi->pause();
}

void globalState::resume() {
    if (!isPause_) return;
    for (auto& [name, timer] : timers_) timer.resume();
    isPause_ = false;
    if (parts_.bg) parts_.bg->resume();
    if (parts_.pc) parts_.pc->resume();
    updater_.resume();
    if (parts_.inputUi) parts_.inputUi->resume();
    if (parts_.inGameData) parts_.inGameData->resume();
    if (parts_.enemyPool) parts_.enemyPool->resume();
    if (parts_.enemyUi) parts_.enemyUi->resume();
}

// Also called by the destructor, so it has to cope with a second call: the tween list is then
// empty and the group null. Clearing initialized_ makes showSystemMessage return before it touches
// the released text.
void globalState::removeAll() {
    stop();
    for (auto& t : tweens_) runtime_.app().tweens().cancel(t);
    tweens_.clear();
    if (group_) group_->removeSelf();
    group_.reset();
    systemMessageText_.reset();
    clearText_.reset();
    curtain_.reset();
    initialized_ = false;
}

}  // namespace ov
