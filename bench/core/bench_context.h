#pragma once
// A game context for a benchmark that needs no player: a gateway that answers
// as a fresh install does (Korean text, logged out) over the benchmark's
// runtime, and the shared record.

#include "core/game_context.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/box.h"
#include "tests/support/shared_record.h"

namespace bench {

class FreshInstallGateway : public ov::GatewayView {
public:
    explicit FreshInstallGateway(plat::Runtime& runtime) : runtime_(runtime) {}

    void initialize() override {}
    void setLanguage(int) override {}
    void setServerLocation(int) override {}
    int getLanguage() const override { return ov::kLanguageKorean; }
    plat::Box& getBox() override { return runtime_.boxes().box("ostravine"); }
    bool getLoggedIn() const override { return false; }
    int getCurrentCharacter() const override { return ov::kDefaultHero; }
    std::optional<std::string> getUserId() const override { return std::nullopt; }
    std::optional<double> getCash() const override { return std::nullopt; }
    std::optional<double> getStamina() const override { return std::nullopt; }
    std::optional<double> getGold() const override { return std::nullopt; }
    std::optional<double> getEStone() const override { return std::nullopt; }
    std::optional<double> getSkillPoint() const override { return std::nullopt; }
    double getCurrentTime() const override { return 0; }
    double getStaminaFullTimeLeft() const override { return 0; }

private:
    plat::Runtime& runtime_;
};

struct BenchContext {
    explicit BenchContext(plat::Runtime& runtime) : gateway(runtime), context(runtime, gateway, ov::globals()) {}

    FreshInstallGateway gateway;
    ov::GameContext context;
};

}  // namespace bench
