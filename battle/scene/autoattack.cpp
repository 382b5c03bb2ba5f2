/*
 * Repeats the hero's attack through two named timers kept by the owner, one for auto and one for
 * the held button. The timers themselves are the state: onAttack asks them whether an attack is
 * already repeating.
 */
#include "battle/scene/autoattack.h"

#include "battle/scene/battleassembly.h"

namespace ov {

AutoAttack::AutoAttack(plat::App& app, playscenebase& owner, BattleAssembly& parts)
    : app_(app),
      owner_(owner),
      parts_(parts) {}

void AutoAttack::attack() { parts_.pc()->attack(); }

void AutoAttack::setAuto(bool on) {
    std::map<std::string, plat::TimerHandle>& timers = owner_.namedTimers();
    if (!on) {
        timers["autoCombatTimer"].cancel();
        timers.erase("autoCombatTimer");
        return;
    }
    handControl_ = false;
    // Cancelling first keeps a second switch-on from leaving two timers running. The first
    // automatic attack comes after one full delay, whereas onAttack strikes at once.
    timers["autoCombatTimer"].cancel();
    timers["autoCombatTimer"] = app_.performWithDelay(
        alive_, parts_.pc()->autoAttackDelay(), [this](const plat::TimerEvent&) { attack(); }, 0);
}

void AutoAttack::onAttack() {
    std::map<std::string, plat::TimerHandle>& timers = owner_.namedTimers();
    if (timers["autoCombatTimer"].isActive() || timers["attackTimer"].isActive()) return;
    attack();
    timers["attackTimer"] = app_.performWithDelay(
        alive_, parts_.pc()->autoAttackDelay(), [this](const plat::TimerEvent&) { attack(); }, 0);
}

void AutoAttack::offAttack() {
    auto it = owner_.namedTimers().find("attackTimer");
    if (it == owner_.namedTimers().end()) return;
    it->second.cancel();
    owner_.namedTimers().erase(it);
}

// The cancelled entries stay in the map; onAttack tests isActive, not presence.
void AutoAttack::stop() {
    owner_.namedTimers()["autoCombatTimer"].cancel();
    owner_.namedTimers()["attackTimer"].cancel();
}

}  // namespace ov
