#include "online/startup/network_startup.h"

#include "online/gateway/module_network.h"
#include "online/gateway/server_set.h"

namespace ov {

plat::Box& NetworkStartupGateway::getBox() { return network_.getBox(); }
void NetworkStartupGateway::saveBox() { network_.saveBox(); }
void NetworkStartupGateway::setLanguage(int language) { network_.setLanguage(language); }
int NetworkStartupGateway::getLanguage() const { return network_.getLanguage(); }
void NetworkStartupGateway::setServerLocation(int location) { network_.setServerLocation(location); }
int NetworkStartupGateway::getServerLocation() const { return network_.locale().getServerLocation(); }
void NetworkStartupGateway::saveLanguageServerSettings() { network_.locale().saveLanguageServerSettings(); }

std::optional<std::string> NetworkStartupGateway::useServerSet(const std::string& target) {
    std::optional<ServerSet> set = readServerSet(settings_, target);
    if (!set) return std::nullopt;
    network_.backend().configure(*set);
    network_.backend().setServerTarget(target);
    return set->serverName;
}

int NetworkStartupGateway::getClientVersion() const { return network_.getClientVersion(); }
void NetworkStartupGateway::getServerVersion(StartupReply next) { network_.cloud().getServerVersion(std::move(next)); }
void NetworkStartupGateway::getDataInfos(StartupReply next) { network_.cloud().getDataInfos(std::move(next)); }
void NetworkStartupGateway::loginUser(const plat::Json& credentials, StartupReply next) {
    network_.backend().loginUser(credentials, [next](const plat::Json& reply) {
        // The gateway records the call; whether it let us in shows in the record too.
        const plat::Json* error = plat::field(reply, "error");
        if (error && !error->is_null()) startupSystem().record("backend", "log-in refused");
        next(reply);
    });
}
void NetworkStartupGateway::createUser(const plat::Json& credentials, StartupReply next) {
    network_.backend().createUser(credentials, std::move(next));
}
void NetworkStartupGateway::afterLogin(StartupReply next) { network_.cloud().afterLogin(std::move(next)); }
plat::Json NetworkStartupGateway::getIfShowedEvent(int id) { return network_.player().getIfShowedEvent(id); }
void NetworkStartupGateway::setIfShowedEvent(int id, bool seen, StartupAction next) {
    network_.setIfShowedEvent(id, seen, std::move(next));
}
plat::Json NetworkStartupGateway::tableRows(const std::string& key) { return network_.tableRows(key); }
std::optional<double> NetworkStartupGateway::getResourceVersion() { return network_.boxes().getResourceVersion(); }
void NetworkStartupGateway::setResourceVersion(double version) { network_.boxes().setResourceVersion(version); }
void NetworkStartupGateway::saveResourceBox() { network_.boxes().saveResourceBox(); }

}  // namespace ov
