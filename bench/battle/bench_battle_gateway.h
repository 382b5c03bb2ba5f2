#pragma once
// The player and the backend as a benchmarked battle sees them: the
// backend's sample tables, a level-10 hero no enemy can defeat, an endGame
// that answers at once, and the core's gateway view of a signed-in English
// player (it installs itself); the HUD's view of the same player.

#include <map>
#include <string>

#include "battle/hud/hudgateway.h"
#include "battle/scene/battlegateway.h"
#include "core/gateway_view.h"
#include "core/game_context.h"
#include "platform/runtime/runtime.h"
#include "tests/support/shared_record.h"

namespace bench {

plat::Json sampleStage(int stageId);
// A script that only sets the scroll speed: the benchmark brings the enemies.
plat::Json quietStage();

class BenchBattleGateway : public ov::BattleGateway, public ov::GatewayView {
public:
    // The sample enemies, or the same with HP that no strike ends.
    enum class Enemies { asShipped, sturdy };
    // The walking soldier of the sample table.
    static constexpr int kSturdyEnemy = 50002;

    BenchBattleGateway(plat::Runtime& runtime, Enemies enemies);
    ~BenchBattleGateway() override;

    // The game context over this gateway and the shared record.
    ov::GameContext& context() { return context_; }

    plat::Json finalData(int charNo) override;
    plat::Json equips(int) override { return plat::Json::object(); }
    plat::Json tableRows(const std::string& key) override;
    int language() override { return 2; }
    int currentCharacter() override { return ov::kDefaultHero; }
    void endGame(const plat::Owner&, const plat::Json&, std::function<void(const plat::Json&)> reply) override {
        reply(plat::Json::object());
    }
    bool showedEvent(int) override { return true; }
    int consecutiveBattleCount() override { return 0; }
    void hideBusy() override {}

    void initialize() override {}
    void setLanguage(int) override {}
    void setServerLocation(int) override {}
    int getLanguage() const override { return ov::kLanguageEnglish; }
    plat::Box& getBox() override { return runtime_.boxes().box("ostravine"); }
    bool getLoggedIn() const override { return true; }
    int getCurrentCharacter() const override { return ov::kDefaultHero; }
    std::optional<std::string> getUserId() const override { return "bench"; }
    std::optional<double> getCash() const override { return 0; }
    std::optional<double> getStamina() const override { return 0; }
    std::optional<double> getGold() const override { return 0; }
    std::optional<double> getEStone() const override { return 0; }
    std::optional<double> getSkillPoint() const override { return 0; }
    double getCurrentTime() const override { return 0; }
    double getStaminaFullTimeLeft() const override { return 0; }

private:
    plat::Runtime& runtime_;
    std::map<std::string, plat::Json> tables_;
    ov::GameContext context_{runtime_, *this, ov::globals()};
};

// A battle scene owns its gateway; this one passes everything on to a
// benchmark's, whose tables were read before any clock started.
class ForwardingBattleGateway : public ov::BattleGateway {
public:
    explicit ForwardingBattleGateway(ov::BattleGateway& to) : to_(to) {}
    plat::Json finalData(int charNo) override { return to_.finalData(charNo); }
    plat::Json equips(int charNo) override { return to_.equips(charNo); }
    plat::Json tableRows(const std::string& key) override { return to_.tableRows(key); }
    int language() override { return to_.language(); }
    int currentCharacter() override { return to_.currentCharacter(); }
    void endGame(const plat::Owner& owner, const plat::Json& record,
                 std::function<void(const plat::Json&)> reply) override {
        to_.endGame(owner, record, std::move(reply));
    }
    bool showedEvent(int directingId) override { return to_.showedEvent(directingId); }
    int consecutiveBattleCount() override { return to_.consecutiveBattleCount(); }
    void hideBusy() override { to_.hideBusy(); }

private:
    ov::BattleGateway& to_;
};

// The same hero and stats for the HUD; no run of battles; a reload applied at once.
class BenchHudGateway : public ov::HudGateway {
public:
    explicit BenchHudGateway(BenchBattleGateway& battle) : battle_(battle) {}

    int language() override { return battle_.language(); }
    int currentCharacter() override { return battle_.currentCharacter(); }
    plat::Json finalData(int charNo) override { return battle_.finalData(charNo); }
    void getUser(const plat::Owner&, std::function<void()> applied) override { applied(); }
    void cancelConsecutiveBattle() override {}
    int consecutiveBattleCount() override { return 0; }
    int maxConsecutiveBattleCount() override { return 0; }

private:
    BenchBattleGateway& battle_;
};

}  // namespace bench
