/*
 * Turns each request of the stage script into a call on the manager or on a part reached through
 * it, and holds nothing but two references. Parts are looked up anew on each call, so a request
 * acts on whatever the manager holds at that moment. Gauge values go through the hero's HUD feed,
 * while music goes straight to the soundtrack.
 */
#include "battle/scene/battledirector.h"

#include "battle/scene/playscenemanager.h"
#include "core/services/soundtrack.h"

namespace ov {

BattleState BattleDirector::state() const { return manager_.state(); }
void BattleDirector::standMode() { manager_.standMode(); }
void BattleDirector::setScrollSpeed(double speed) { manager_.parts().bg().setSpeed(speed); }
void BattleDirector::systemMessage(const std::string& text) { manager_.systemMessage(text); }

void BattleDirector::buttonShow(const std::string& name) {
    if (BattleButtons* bar = manager_.parts().buttons()) bar->buttonOnOff(name, true);
}

void BattleDirector::buttonHide(const std::string& name) {
    if (BattleButtons* bar = manager_.parts().buttons()) bar->buttonOnOff(name, false);
}

void BattleDirector::offAttack() { manager_.offAttack(); }

void BattleDirector::messageShow(const std::string& text, double x, double y) {
    manager_.notices().messageShow(text, x, y);
}

void BattleDirector::messageHide() { manager_.notices().messageHide(); }
// An empty optional is passed on unchanged, so its meaning is left to the HUD feed.
void BattleDirector::setHyperPoint(std::optional<double> value) {
    manager_.parts().pc()->hudFeed().setHyperPoint(value);
}
void BattleDirector::setMp(std::optional<double> value) { manager_.parts().pc()->hudFeed().setMp(value); }
void BattleDirector::setHp(std::optional<double> value) { manager_.parts().pc()->hudFeed().setHp(value); }
void BattleDirector::changeBGM(const std::string& file) { music_.start(file); }

}  // namespace ov
