/*
 * Replaces the base attack with a combo on the ground and counted attacks in the air. Each swing
 * picks its attack row, pose and effect by step number and leaves an end callback that returns the
 * hero to run. A hit sets moves_.isAttacked through attacked(), and payConnectedSwing turns that
 * flag into MP when the swing ends or the next step follows.
 */
#include "actors/heroes/meleecharacter.h"

namespace ov {

void meleeCharacterClass::payConnectedSwing() {
    if (!moves_.isAttacked) return;
    moves_.isAttacked = false;
    hudFeed().increaseMp(RECOVERMP);
}

void meleeCharacterClass::swing(int step) {
    const std::string n = std::to_string(step);
    setAttack("atk" + n);
    playSound("attack");
    playPose(step == 1 ? "atk" : "atk" + n);
    setEndCallback([this] {
        // run() clears the end callback, so the payment is not repeated when a later pose ends.
        run();
        payConnectedSwing();
    });
    setState(HeroState::attack);
    subState_ = step;
    nodes_.attackEffectPool->cancelEffect();
    nodes_.attackEffectPool->showAttackEffect("atk" + n);
}

AttackOutcome meleeCharacterClass::attack() {
    if (state() == HeroState::run) {
        moves_.isAttacked = false;
        swing(1);
        return {HeroState::attack, 1};
    }
    if (state() == HeroState::attack) {
        if (subState_ >= kComboSteps) return {};
        // Paid before the next swing, so that a hit of the old step is not mixed with one of the
        // new. From step 2, swing(3) sets subState_ to 3, which is the step returned.
        payConnectedSwing();
        swing(subState_ + 1);
        return {HeroState::attack, subState_};
    }
    if (state() == HeroState::jump) {
        moves_.isAttacked = false;
        setAttack("jumpAtk");
        // With no attacks left the outcome is jump, which still converts to true.
        if (moves_.jumpAtkAbleCount <= 0) return {HeroState::jump, 0};
        playSound("jumpatk");
        playPose("jumpatk");
        nodes_.attackEffectPool->cancelEffect();
        nodes_.attackEffectPool->showAttackEffect("jumpatk");
        setState(HeroState::jumpAttack);
        --moves_.jumpAtkAbleCount;
        startTimer("jumpAtkTimer", design().jumpAtkCoolTime, [this] {
            // The hero may have landed before the timer fires; then the fall must not start again.
            if (state() != HeroState::jumpAttack && state() != HeroState::jump) return;
            playPose("jump");
            payConnectedSwing();
            fall();
        });
        return {HeroState::jumpAttack, 0};
    }
    return {};
}

bool meleeCharacterClass::skill(int n) {
    if (!PlayerCharacter::skill(n)) return false;
    // Runs only after the base accepted, so a refused skill leaves the swing's effect on screen.
    nodes_.attackEffectPool->cancelEffect();
    return true;
}

bool meleeCharacterClass::jump() {
    if (!PlayerCharacter::jump()) return false;
    nodes_.attackEffectPool->cancelEffect();
    return true;
}

}  // namespace ov
