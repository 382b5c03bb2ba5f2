/*
 * Blinks a warning picture and then launches the fireball, both through named timers started in
 * baseAttack. The picture is made once in initialize from the enemy's own sheet and reused by
 * later appearances. setInit therefore shows its group again after dispose has put it away.
 */
#include "actors/hazards/fireball.h"

#include "core/services/sfx.h"
#include "platform/app/error.h"

namespace ov {

void Fireball::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    Toffee::initialize(layerSetter, enemyRecord, skinEntry);
    PlaySceneSheets ownSheet;
    ownSheet.imageSheet = skinEntry.sheet.imageSheet;
    ownSheet.imageSheetLua = skinEntry.sheet.imageSheetLua;
    others_ = std::make_shared<playscenebase>(context(), ownSheet);
    others_->initialize();
    display_obj()->insert(others_->display_obj());
    removes.push_back(others_);
    const plat::Json* frame = plat::field(skinEntry.raw, "warning");
    plat::check(frame && frame->is_string(), "enemy skin " + skinEntry.name + ": warning must name a frame");
    warning_ = others_->newImage(frame->get<std::string>());
    warning_->setPosition(kWarningX, kWarningY);
    warning_->setVisible(false);
    warningDeleteTime_ = kWarningDeleteTime;
}

void Fireball::setInit(std::optional<double> line) {
    Toffee::setInit(line);
    others_->show();
    shadow_obj_->setVisible(false);
}

void Fireball::baseAttack() {
    showWarning();
    startTimer("attackTimer", warningDeleteTime_, [this] {
        context().sfx().play(kFlightSound);
        run();
    });
}

void Fireball::showWarning() {
    context().sfx().play(kWarningSound);
    warning_->setVisible(false);
    double at = 0;
    for (std::size_t step = 0; step < kWarningSteps.size(); ++step) {
        // Delays add up from the start of the warning: step 1 shows the picture at 0.097 x 2060 =
        // 200 ms, step 2 hides it at 350 ms. The even number of steps makes the last switch, at
        // about 2100 ms, a hiding one.
        at += kWarningSteps[step];
        const bool on = step % 2 == 0;
        startTimer("warning" + std::to_string(step + 1), at * warningDeleteTime_,
                   [this, on] { warning_->setVisible(on); });
    }
}

bool Fireball::hit(const combatResult& result) {
    // The state test keeps a second deleting hit from running the death again.
    if (result.fireballDelete == "TRUE" && state_ != EnemyState::dead) destroy();
    return false;
}

void Fireball::dispose() {
    Toffee::dispose();
    warning_->setVisible(false);
    others_->dispose();
}

}  // namespace ov
