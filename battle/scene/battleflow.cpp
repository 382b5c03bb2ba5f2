/*
 * Drives the end of a battle as a chain of delayed steps around one state value. build() must run
 * before setInit(), which rewinds the state and the two images for each battle. From there either
 * stageClear() or gameOver() halts the timeline and auto attack, then schedules what the player
 * sees. Unnamed steps sit in sequence_, where cancel() reaches them; the emblem's fade-out and the
 * curtain use the owner's named timers instead. A clear ends in a scene change, directly for the
 * tutorial and after the backend's reply otherwise.
 */
#include "battle/scene/battleflow.h"

#include "battle/scene/autoattack.h"
#include "battle/scene/battleassembly.h"
#include "core/console.h"
#include "core/functions.h"

namespace ov {

namespace {

// Parks the curtain far above the field between battles; the drop itself starts from -320.
constexpr double kCurtainRestY = -9000;

}  // namespace

BattleFlow::BattleFlow(plat::Runtime& runtime, BattleGateway& gateway, playscenebase& owner, BattleAssembly& parts,
                       AutoAttack& attack)
    : runtime_(runtime),
      gateway_(gateway),
      owner_(owner),
      parts_(parts),
      attack_(attack) {}

BattleFlow::~BattleFlow() { sequence_.cancelAll(); }

void BattleFlow::build() {
    clearText_ = owner_.newImage("icon_clear");
    clearText_->setPosition(480, 206);
    clearText_->setVisible(false);
    curtain_ = owner_.newImage("curtain");
    curtain_->setScale(2, 2);
    curtain_->setPosition(480, -320);
    curtain_->setVisible(false);
}

// The parts must already know their stage, because the tutorial skip is set only when stageID()
// matches here.
void BattleFlow::setInit() {
    state_ = BattleState::init;
    curtain_->setVisible(false);
    curtain_->setPosition(480, kCurtainRestY);
    ifKilledBoss_ = false;
    clearText_->setVisible(false);
    if (DefeatPopup* popup = parts_.defeatPopup()) popup->hide();
    if (PauseControl* pause = parts_.pauseObject(); pause && parts_.stageID() == kTutorialStage) {
        pause->setTutorialMode(alive_.guard([this] {
            // Closing the overlay first resumes the paused parts, so the clear runs on a moving
            // field.
            parts_.pauseObject()->onPauseButton(false);
            stageClear();
        }));
    }
}

void BattleFlow::cancel() { sequence_.cancelAll(); }

void BattleFlow::later(double ms, std::function<void()> fn) {
    sequence_.add(runtime_.app().performWithDelay(alive_, ms, [fn = std::move(fn)](const plat::TimerEvent&) { fn(); }));
}

void BattleFlow::clear() {
    if (state_ != BattleState::cleared) stageClear();
}

// Times count from the call: the emblem fades in from 1000 to 1500 ms, starts fading out at 4000
// (1000 + 3000) and is hidden at 4500. The hero runs off at 3000, and the curtain falls from 5000
// to 6000. A lost battle returns before anything changes; a repeated clear is filtered only by
// clear().
void BattleFlow::stageClear() {
    if (state_ == BattleState::gameOver) return;
    runtime_.recorder().record("battle", "cleared " + std::to_string(parts_.stageID()));
    if (PauseControl* pause = parts_.pauseObject()) pause->hide();
    parts_.timeline().stop();
    state_ = BattleState::cleared;
    parts_.pc()->setInvincible();
    attack_.setAuto(false);
    parts_.pool().killAll();
    if (BattleButtons* bar = parts_.buttons()) bar->hide();
    clearText_->setAlpha(0);
    clearText_->setVisible(true);
    plat::App& app = runtime_.app();
    std::map<std::string, plat::TimerHandle>& timers = owner_.namedTimers();
    later(1000, [this, &app, &timers] {
        plat::TweenParams in;
        in.values[plat::TweenProperty::Alpha] = 1;
        in.time = 500;
        app.tweens().to(alive_, clearText_, in);
        timers["textTimer"] = app.performWithDelay(alive_, 3000, [this, &app, &timers](const plat::TimerEvent&) {
            timers.erase("textTimer");
            plat::TweenParams out;
            out.values[plat::TweenProperty::Alpha] = 0;
            out.time = 500;
            out.onComplete = [this] { clearText_->setVisible(false); };
            app.tweens().to(alive_, clearText_, out);
        });
    });
    later(3000, [this] {
        parts_.pc()->runMode();
        parts_.pc()->gameCleared();
    });
    timers["curtainTimer"] = app.performWithDelay(alive_, 5000, [this, &app, &timers](const plat::TimerEvent&) {
        timers.erase("curtainTimer");
        curtain_->setPosition(480, -320);
        curtain_->setVisible(true);
        plat::TweenParams drop;
        drop.values[plat::TweenProperty::Y] = 320;
        drop.time = 1000;
        drop.easing = plat::Easing::InQuad;
        app.tweens().to(alive_, curtain_, drop);
        if (parts_.stageID() == kTutorialStage) {
            // Waits as long as the curtain's 1000 ms drop, so the title opens once the field is
            // covered.
            later(1000, [this] {
                gateway_.hideBusy();
                runtime_.scenes().gotoScene(kTitleScene);
            });
        } else {
            // Sent while the curtain is still falling, so the backend's answer overlaps the drop.
            report();
        }
    });
}

// Items count only when the boss was killed; otherwise the list is empty. A missing expIncrease
// gives a bonus of 0. The bonus pointer looks into stats, so that local copy must outlive it.
plat::Json BattleFlow::endGameRecord() const {
    const plat::Json stats = gateway_.finalData(gateway_.currentCharacter());
    const plat::Json* bonus = plat::field(stats, "expIncrease");
    const gamedata& tally = parts_.inGameData();
    return {{"stageId", parts_.stageID()},
            {"earnedGold", tally.getGold()},
            {"earnedExp", tally.getExp()},
            {"gotItems", ifKilledBoss_ ? parts_.items() : plat::Json::array()},
            {"handBonus", attack_.handControl()},
            {"gradeCount", tally.getGradeCount()},
            {"itemExpBonus", bonus ? plat::numberOr(*bonus, 0) : 0}};
}

void BattleFlow::report() {
    gateway_.endGame(alive_, endGameRecord(), [this](const plat::Json& reply) { afterReply(reply); });
    // The result screen builds while the backend answers.
    if (runtime_.scenes().hasScene(kResultScene)) runtime_.scenes().loadScene(kResultScene);
}

// A cut-scene plays only if the stage's openDirectingId is a number, has not been seen and has a
// row in the directing list. With "12" unseen and listed, its startScript is used; a missing field
// or "-" leads straight to the result.
void BattleFlow::afterReply(const plat::Json& reply) {
    const plat::Json row = parts_.stageRow();
    const plat::Json* opening = plat::field(row, "openDirectingId");
    const std::string id = opening ? plat::toText(*opening) : "-";
    const std::optional<double> directing = opening ? plat::readNumber(*opening) : std::nullopt;
    const plat::Json* script = nullptr;
    if (id != "-" && directing && !gateway_.showedEvent(static_cast<int>(*directing))) {
        script = findValue(parts_.directingRows(), "directingID", *directing, "startScript");
        // A stage naming no cut-scene of the list goes on to the result screen.
        if (!script) consolePrint("no cut-scene " + id + " in json_directinglist: straight to the result");
    }
    gateway_.hideBusy();
    if (!script) {
        runtime_.scenes().gotoScene(kResultScene, reply);
        return;
    }
    // The reply travels inside the return options, so the result scene can still receive it after
    // the cut-scene.
    plat::Json params{{"scene", *script},
                      {"id", *directing},
                      {"returnScene", kResultScene},
                      {"returnSceneOptions", {{"params", reply}}}};
    runtime_.scenes().gotoScene(kEventScene, params);
}

void BattleFlow::gameOver() {
    // Set first, so that a later stageClear() returns at once and a defeat cannot turn into a
    // clear.
    state_ = BattleState::gameOver;
    runtime_.recorder().record("battle", "defeat " + std::to_string(parts_.stageID()));
    if (BattleButtons* bar = parts_.buttons()) bar->hide();
    parts_.bg().stopScroll();
    parts_.timeline().stop();
    attack_.setAuto(false);
    parts_.pool().disposeAll();
    later(kDefeatPopupMs, [this] {
        if (DefeatPopup* popup = parts_.defeatPopup()) popup->show();
    });
}

}  // namespace ov
