#include "battle/scene/autoattack.h"

#include "battle/scene/battleassembly.h"

namespace ov {

AutoAttack::AutoAttack(plat::App& app, playscenebase& owner, BattleAssembly& parts)
    : app_(app),
      owner_(owner),
      parts_(parts) {}

void AutoAttack::attack() { parts_.pc()->attack(); }

void AutoAttack::setAuto(bool on) {
    std::map<std::string, plat::TimerHandle>& timers = owner_.timers;
    if (!on) {
        timers["autoCombatTimer"].cancel();
        timers.erase("autoCombatTimer");
        return;
    }
    handControl_ = false;
    timers["autoCombatTimer"].cancel();
    timers["autoCombatTimer"] = app_.performWithDelay(
        alive_, parts_.pc()->autoAttackDelay(), [this](const plat::TimerEvent&) { attack(); }, 0);
}

void AutoAttack::onAttack() {
    std::map<std::string, plat::TimerHandle>& timers = owner_.timers;
    if (timers["autoCombatTimer"].isActive() || timers["attackTimer"].isActive()) return;
    attack();
    timers["attackTimer"] = app_.performWithDelay(
        alive_, parts_.pc()->autoAttackDelay(), [this](const plat::TimerEvent&) { attack(); }, 0);
}

void AutoAttack::offAttack() {
    auto it = owner_.timers.find("attackTimer");
    if (it == owner_.timers.end()) return;
    it->second.cancel();
    owner_.timers.erase(it);
}

void AutoAttack::stop() {
    owner_.timers["autoCombatTimer"].cancel();
    owner_.timers["attackTimer"].cancel();
}

}  // namespace ov
