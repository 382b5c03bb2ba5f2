/*
 * Forwards the start-up chain's calls to the parts of the network module that own them: backend
 * for accounts, cloud for versions and data, locale for language and server, boxes for the pack
 * version. Two methods add something of their own: useServerSet turns a target name into a backend
 * configuration, and loginUser notes a refusal in the run's record before passing the reply on.
 */
#include "online/startup/network_startup.h"

#include "online/gateway/module_network.h"
#include "online/gateway/server_set.h"

namespace ov {

plat::Box& NetworkStartupGateway::getBox() { return network_.getBox(); }
void NetworkStartupGateway::saveBox() { network_.saveBox(); }
void NetworkStartupGateway::setLanguage(int language) { network_.setLanguage(language); }
int NetworkStartupGateway::getLanguage() const { return network_.getLanguage(); }
void NetworkStartupGateway::setServerLocation(int location) { network_.setServerLocation(location); }
// Read from the locale part directly, while the setter goes through the network module.
int NetworkStartupGateway::getServerLocation() const { return network_.locale().getServerLocation(); }
void NetworkStartupGateway::saveLanguageServerSettings() { network_.locale().saveLanguageServerSettings(); }

// An unknown target returns nothing and leaves the backend as it was. Otherwise the backend is
// configured first, then told its target, and the caller gets the set's name.
std::optional<std::string> NetworkStartupGateway::useServerSet(const std::string& target) {
    std::optional<ServerSet> set = readServerSet(settings_, target);
    if (!set) return std::nullopt;
    network_.backend().configure(*set);
    network_.backend().setServerTarget(target);
    return set->serverName;
}

int NetworkStartupGateway::getClientVersion() const { return network_.getClientVersion(); }
void NetworkStartupGateway::getServerVersion(const plat::Owner& owner, StartupReply next) {
    network_.cloud().getServerVersion(owner, std::move(next));
}
void NetworkStartupGateway::getDataInfos(const plat::Owner& owner, StartupReply next) {
    network_.cloud().getDataInfos(owner, std::move(next));
}
void NetworkStartupGateway::loginUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) {
    // The callback captures this pointer instead of the gateway, so a late reply does not depend
    // on the gateway object; the system services must still exist then.
    StartupSystem* system = &system_;
    network_.backend().loginUser(owner, credentials, [system, next](const plat::Json& reply) {
        // The gateway records the call; whether it let us in shows in the record too.
        const plat::Json* error = plat::field(reply, "error");
        // A missing or null "error" field counts as success. The reply reaches next unchanged in
        // both cases, so handling a refusal is left to the caller.
        if (error && !error->is_null()) system->record("backend", "log-in refused");
        next(reply);
    });
}
void NetworkStartupGateway::createUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) {
    network_.backend().createUser(owner, credentials, std::move(next));
}
void NetworkStartupGateway::afterLogin(const plat::Owner& owner, StartupReply next) {
    network_.cloud().afterLogin(owner, std::move(next));
}
plat::Json NetworkStartupGateway::getIfShowedEvent(int id) { return network_.player().getIfShowedEvent(id); }
void NetworkStartupGateway::setIfShowedEvent(const plat::Owner& owner, int id, bool seen, StartupAction next) {
    network_.setIfShowedEvent(owner, id, seen, std::move(next));
}
plat::Json NetworkStartupGateway::tableRows(const std::string& key) { return network_.tableRows(key); }
std::optional<double> NetworkStartupGateway::getResourceVersion() { return network_.boxes().getResourceVersion(); }
void NetworkStartupGateway::setResourceVersion(double version) { network_.boxes().setResourceVersion(version); }
void NetworkStartupGateway::saveResourceBox() { network_.boxes().saveResourceBox(); }

}  // namespace ov
