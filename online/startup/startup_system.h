#pragma once
// The start-up chain's system services on the platform: push registration,
// the store page and leaving through the runtime's service slots, web pages
// through the device, the engine-drawn alerts, and the --record file (every
// alert is also printed and recorded).

#include "core/game_context.h"
#include "online/startup/startup_services.h"

namespace plat {
class Runtime;
}

namespace ov {

class PlatformStartupSystem : public StartupSystem {
public:
    explicit PlatformStartupSystem(GameContext& context) : context_(context), runtime_(context.runtime()) {}

    void alert(const std::string& title, const std::string& text, const std::string& button,
               StartupAction onPress) override;
    void requestExit() override;
    void openURL(const std::string& url) override;
    void openStorePage() override;
    void registerPush(StartupAction onFailure) override;
    void renewPopupAndComm() override;
    void loadSounds(const std::string& context) override;
    void record(const std::string& kind, const std::string& text) override;

private:
    GameContext& context_;
    plat::Runtime& runtime_;
};

}  // namespace ov
