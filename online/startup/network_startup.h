/*
 * Adapts the network module to the interface the start-up steps are written against, so that they
 * depend on StartupGateway alone. It stores three references and no data of its own; whatever is
 * set or saved lives in the module behind it.
 */
#pragma once
// The start-up chain's view of the real gateway (module_network).

#include "online/startup/startup_services.h"

namespace plat {
class Settings;
}

namespace ov {

// Declared but not included, so users of this header do not pull in the network module.
class ModuleNetwork;

class NetworkStartupGateway : public StartupGateway {
public:
    // The system services hear of a refused log-in (the run's record).
    NetworkStartupGateway(ModuleNetwork& network, const plat::Settings& settings, StartupSystem& system)
        : network_(network),
          settings_(settings),
          system_(system) {}

    plat::Box& getBox() override;
    void saveBox() override;
    void setLanguage(int language) override;
    int getLanguage() const override;
    void setServerLocation(int location) override;
    int getServerLocation() const override;
    void saveLanguageServerSettings() override;
    // Returns the chosen set's server name, or nothing when the settings hold no such set.
    std::optional<std::string> useServerSet(const std::string& target) override;
    int getClientVersion() const override;
    void getServerVersion(const plat::Owner& owner, StartupReply next) override;
    void getDataInfos(const plat::Owner& owner, StartupReply next) override;
    void loginUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) override;
    void createUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) override;
    void afterLogin(const plat::Owner& owner, StartupReply next) override;
    plat::Json getIfShowedEvent(int id) override;
    void setIfShowedEvent(const plat::Owner& owner, int id, bool seen, StartupAction next) override;
    plat::Json tableRows(const std::string& key) override;
    std::optional<double> getResourceVersion() override;
    void setResourceVersion(double version) override;
    void saveResourceBox() override;

private:
    // None of the three is owned; all must outlive this object.
    ModuleNetwork& network_;
    const plat::Settings& settings_;
    // Also used from the log-in callback, so it has to last until pending log-ins have been
    // answered.
    StartupSystem& system_;
};

}  // namespace ov
