#include "online/startup/startup_services.h"

#include "platform/app/error.h"

namespace ov {

namespace {

struct Installed {
    StartupGateway* gateway = nullptr;
    StartupSystem* system = nullptr;
    std::string deviceKey;
};

Installed& installed() {
    static Installed services;
    return services;
}

}  // namespace

StartupGateway& startupGateway() {
    plat::check(installed().gateway != nullptr, "no start-up gateway installed");
    return *installed().gateway;
}

StartupSystem& startupSystem() {
    plat::check(installed().system != nullptr, "no start-up system services installed");
    return *installed().system;
}

const std::string& startupDeviceKey() { return installed().deviceKey; }

void installStartupServices(StartupGateway* gateway, StartupSystem* system, std::string deviceKey) {
    installed() = Installed{gateway, system, std::move(deviceKey)};
}

void uninstallStartupServices() { installed() = Installed{}; }

}  // namespace ov

#include <ctime>

namespace ov {
double deviceEpochSeconds() { return static_cast<double>(std::time(nullptr)); }
}  // namespace ov
