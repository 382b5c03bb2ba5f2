/*
 * Forwards the battle's requests to the services of one network module, which also backs the hero
 * data reader built beside it.
 */
#include "battle/scene/battlegateway.h"

#include "online/gateway/module_network.h"

namespace ov {

NetworkBattleGateway::NetworkBattleGateway(ModuleNetwork& network) : network_(network), heroData_(network) {}

int NetworkBattleGateway::currentCharacter() { return network_.getCurrentCharacter(); }

void NetworkBattleGateway::endGame(const plat::Owner& owner, const plat::Json& record,
                                   std::function<void(const plat::Json&)> reply) {
    network_.cloud().endGame(owner, record, std::move(reply));
}

// The stored flag may be a boolean or text: true and "true" count as seen, while null, a number or
// "True" count as not seen.
bool NetworkBattleGateway::showedEvent(int directingId) {
    const plat::Json seen = network_.player().getIfShowedEvent(directingId);
    return seen.is_boolean() ? seen.get<bool>() : (seen.is_string() && seen.get<std::string>() == "true");
}

int NetworkBattleGateway::consecutiveBattleCount() { return network_.session().getConsecutiveBattleCount(); }

void NetworkBattleGateway::hideBusy() { network_.ui().hideBusy(); }

}  // namespace ov
