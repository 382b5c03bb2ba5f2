/*
 * Forwards the HUD's questions and requests to ModuleNetwork and to the player data, cloud and
 * session it hands out. No answer is cached here, so each call asks the network object again.
 */
#include "battle/hud/hudgateway.h"

#include "online/gateway/module_network.h"
#include "online/records/pcdatadb.h"

namespace ov {

int NetworkHudGateway::language() { return network_.getLanguage(); }
int NetworkHudGateway::currentCharacter() { return network_.getCurrentCharacter(); }
plat::Json NetworkHudGateway::finalData(int charNo) { return network_.pcdata().getFinalData(charNo); }

void NetworkHudGateway::getUser(const plat::Owner& owner, std::function<void()> applied) {
    // The reply's JSON is dropped: the caller learns just that it came, and an empty callback is
    // allowed.
    network_.cloud().getUser(owner, [applied = std::move(applied)](const plat::Json&) {
        if (applied) applied();
    });
}

void NetworkHudGateway::cancelConsecutiveBattle() { network_.session().cancelConsecutiveBattle(); }
int NetworkHudGateway::consecutiveBattleCount() { return network_.session().getConsecutiveBattleCount(); }
int NetworkHudGateway::maxConsecutiveBattleCount() { return network_.session().getMaxConsecutiveBattleCount(); }

}  // namespace ov
