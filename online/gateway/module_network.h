#pragma once
// module_network: the one player-state and backend gateway. A facade over the
// parts that each own one concern: the player state and what it says of the
// heroes and the hideout, the server clock, the session's counters, the play
// gates, the storage boxes and the data-table cache, the language and server,
// and the backend (the call convention and one wrapper per cloud function).
// The operations every subsystem reads stay here by their own names.

#include <memory>
#include <optional>
#include <string>

#include "core/gateway_view.h"
#include "core/main.h"
#include "online/gateway/backend.h"
#include "online/gateway/cloud_calls.h"
#include "online/gateway/state/game_boxes.h"
#include "online/gateway/gateway_ui.h"
#include "online/gateway/state/locale_settings.h"
#include "online/gateway/state/play_gates.h"
#include "online/gateway/state/play_session.h"
#include "online/gateway/state/player_progress.h"
#include "online/gateway/state/player_state.h"
#include "online/gateway/state/server_clock.h"
#include "online/gateway/state/table_cache.h"
#include "online/records/record_source.h"
#include "platform/json/json_util.h"

namespace plat {
class Box;
class Runtime;
}  // namespace plat

namespace ov {

class InventoryDb;
class PcDataDb;

class ModuleNetwork : public RecordSource {
public:
    ModuleNetwork(plat::Runtime& runtime, GatewayUi& ui);
    ~ModuleNetwork() override;
    ModuleNetwork(const ModuleNetwork&) = delete;
    ModuleNetwork& operator=(const ModuleNetwork&) = delete;

    // ---- The parts.
    PlayerState& player() { return player_; }
    PlayerProgress& progress() { return progress_; }
    ServerClock& clock() { return clock_; }
    PlaySession& session() { return session_; }
    PlayGates& gates() { return gates_; }
    GameBoxes& boxes() { return boxes_; }
    LocaleSettings& locale() { return locale_; }
    Backend& backend() { return backend_; }
    CloudCalls& cloud() { return cloud_; }
    InventoryDb& inventory() { return *inventory_; }
    PcDataDb& pcdata() { return *pcdata_; }
    GatewayUi& ui() { return ui_; }

    // ---- What the core, the UI kit and the record databases read (RecordSource).
    void initialize() override { session_.initialize(); }
    void setLanguage(int language) override { locale_.setLanguage(language); }
    void setServerLocation(int location) override { locale_.setServerLocation(location); }
    int getLanguage() const override { return locale_.getLanguage(); }
    plat::Box& getBox() override { return boxes_.getBox(); }
    bool getLoggedIn() const override { return player_.getLoggedIn(); }
    int getCurrentCharacter() const override { return progress_.getCurrentCharacter(); }
    std::optional<std::string> getUserId() const override { return player_.getUserId(); }
    std::optional<double> getCash() const override { return player_.getCash(); }
    std::optional<double> getStamina() const override { return player_.getStamina(); }
    std::optional<double> getGold() const override { return player_.getGold(); }
    std::optional<double> getEStone() const override { return player_.getEStone(); }
    std::optional<double> getSkillPoint() const override { return progress_.getSkillPoint(); }
    double getCurrentTime() const override { return clock_.getCurrentTime(); }
    double getStaminaFullTimeLeft() const override { return clock_.getStaminaFullTimeLeft(); }

    const plat::Json& data() const override { return player_.data(); }
    const plat::Json& getEquipments() const override { return progress_.getEquipments(); }
    // The rows of a downloaded table ("json_..."); an empty list when absent.
    plat::Json tableRows(const std::string& key) override { return boxes_.tableRows(key); }

    // ---- The gateway's own operations.
    // The player state; screens read a few fields of it directly.
    plat::Json& data() { return player_.data(); }
    // The current hero record (null before the first load).
    plat::Json& getChar() { return progress_.getChar(); }
    void setBox(const std::string& key, plat::Json value) { boxes_.setBox(key, std::move(value)); }
    void saveBox() { boxes_.saveBox(); }
    // Rebuilds the equipment records, then the hero stats.
    void initDB();
    // The hub screen's currency bar: kept, handed on to the popup, refreshed by replies.
    void setAssetInfo(CurrencyBar* bar);
    CurrencyBar* assetInfo() const { return assetInfo_; }
    void refreshAssetInfo();
    // Marks the scene as seen and, when that changed the mark, sends the whole map.
    void setIfShowedEvent(const plat::Owner& owner, int id, bool value, Action callback);
    int getClientVersion() const { return CLIENT_VERSION; }

private:
    GatewayUi& ui_;
    GameBoxes boxes_;
    LocaleSettings locale_;
    PlayerState player_;
    PlayerProgress progress_;
    ServerClock clock_;
    PlaySession session_;
    Backend backend_;
    TableCache tables_;
    CloudCalls cloud_;
    PlayGates gates_;
    CurrencyBar* assetInfo_ = nullptr;
    std::unique_ptr<InventoryDb> inventory_;
    std::unique_ptr<PcDataDb> pcdata_;
};

}  // namespace ov
