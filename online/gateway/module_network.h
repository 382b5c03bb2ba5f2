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
#include "online/gateway/game_boxes.h"
#include "online/gateway/gateway_ui.h"
#include "online/gateway/locale_settings.h"
#include "online/gateway/play_gates.h"
#include "online/gateway/play_session.h"
#include "online/gateway/player_progress.h"
#include "online/gateway/player_state.h"
#include "online/gateway/server_clock.h"
#include "online/gateway/table_cache.h"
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

    // ---- The gateway's own operations.
    plat::Json& data() { return player_.data(); }
    const plat::Json& data() const override { return player_.data(); }
    // The current hero record (null before the first load).
    plat::Json& getChar() { return progress_.getChar(); }
    const plat::Json& getEquipments() const override { return progress_.getEquipments(); }
    // The rows of a downloaded table ("json_..."); an empty list when absent.
    plat::Json tableRows(const std::string& key) override { return boxes_.tableRows(key); }
    void setBox(const std::string& key, plat::Json value) { boxes_.setBox(key, std::move(value)); }
    void saveBox() { boxes_.saveBox(); }
    // Rebuilds the equipment records, then the hero stats.
    void initDB();
    // The hub screen's currency bar: kept, handed on to the popup, refreshed by replies.
    void setAssetInfo(CurrencyBar* bar);
    CurrencyBar* assetInfo() const { return assetInfo_; }
    void refreshAssetInfo();
    // Marks the scene as seen and, when that changed the mark, sends the whole map.
    void setIfShowedEvent(int id, bool value, Action callback);

    // ---- Forwarders to the parts, while the callers move to them.
    static constexpr double kChargeSeconds = ServerClock::kChargeSeconds;
    static constexpr int kConsecutiveRun = PlaySession::kConsecutiveRun;
    static constexpr double kAdCoolDownMs = PlaySession::kAdCoolDownMs;
    static constexpr double kGoldPurchasesPerPeriod = PlayGates::kGoldPurchasesPerPeriod;
    static constexpr double kBagCap = CloudCalls::kBagCap;
    static constexpr double kLateResetPrice = PlayGates::kLateResetPrice;
    static constexpr double kUnlimitedRuns = PlayGates::kUnlimitedRuns;

    void configure(const ServerSet& set) { backend_.configure(set); }
    void setServerTarget(std::string target) { backend_.setServerTarget(std::move(target)); }
    const std::string& serverTarget() const { return backend_.serverTarget(); }
    plat::RestClient& rest() { return backend_.rest(); }
    void createUser(const plat::Json& fields, Continuation callback) {
        backend_.createUser(fields, std::move(callback));
    }
    void loginUser(const plat::Json& fields, Continuation callback) { backend_.loginUser(fields, std::move(callback)); }

    void getUser(Continuation callback = {}) { cloud_.getUser(std::move(callback)); }
    void afterLogin(Continuation callback) { cloud_.afterLogin(std::move(callback)); }
    void getDataInfos(Continuation callback = {}, const std::string& mode = "") {
        cloud_.getDataInfos(std::move(callback), mode);
    }
    void getServerVersion(Continuation callback) { cloud_.getServerVersion(std::move(callback)); }
    void startGame(const plat::Json& stageId, Continuation callback) { cloud_.startGame(stageId, std::move(callback)); }
    void endGame(const plat::Json& record, Continuation callback) { cloud_.endGame(record, std::move(callback)); }
    void skillLvUp(const std::string& skill, Continuation callback) { cloud_.skillLvUp(skill, std::move(callback)); }
    void skillReset(Continuation callback) { cloud_.skillReset(std::move(callback)); }
    void equipEquipment(const plat::Json& request, Continuation callback) {
        cloud_.equipEquipment(request, std::move(callback));
    }
    void unequipEquipment(const plat::Json& request, Continuation callback) {
        cloud_.unequipEquipment(request, std::move(callback));
    }
    void setCurrentCharacter(int code, Continuation callback) { cloud_.setCurrentCharacter(code, std::move(callback)); }
    void sellEquipment(const std::string& equipId, Continuation callback) {
        cloud_.sellEquipment(equipId, std::move(callback));
    }
    void sellItems(const plat::Json& objectIds, Continuation callback) {
        cloud_.sellItems(objectIds, std::move(callback));
    }
    void reinforceEquipment(const plat::Json& request, Continuation callback) {
        cloud_.reinforceEquipment(request, std::move(callback));
    }
    void evolveEquipment(const std::string& equipId, Continuation callback) {
        cloud_.evolveEquipment(equipId, std::move(callback));
    }
    void transcendEquipment(const plat::Json& request, Continuation callback) {
        cloud_.transcendEquipment(request, std::move(callback));
    }
    void staminaPurchase(const plat::Json& productId, Continuation callback) {
        cloud_.staminaPurchase(productId, std::move(callback));
    }
    void mailBox_getMails(Continuation callback) { cloud_.mailBox_getMails(std::move(callback)); }
    void mailBox_receive(const std::string& messageId, Continuation callback = {}) {
        cloud_.mailBox_receive(messageId, std::move(callback));
    }
    void mailBox_receiveAll(Continuation callback = {}) { cloud_.mailBox_receiveAll(std::move(callback)); }
    void randomBox_high(const plat::Json& productId, Continuation callback = {}) {
        cloud_.randomBox_high(productId, std::move(callback));
    }
    void randomBox_twitter(Continuation callback = {}) { cloud_.randomBox_twitter(std::move(callback)); }
    void goldPurchase(int count, Continuation callback = {}) { cloud_.goldPurchase(count, std::move(callback)); }
    void cashPurchase(const plat::Json& productId, const std::string& receipt, Continuation callback = {}) {
        cloud_.cashPurchase(productId, receipt, std::move(callback));
    }
    void lvPkgPurchase(const std::string& receipt, Continuation callback = {}) {
        cloud_.lvPkgPurchase(receipt, std::move(callback));
    }
    void brewPurchase(const std::string& receipt, Continuation callback = {}) {
        cloud_.brewPurchase(receipt, std::move(callback));
    }
    void lvPkgReceive(const plat::Json& productId, Continuation callback = {}) {
        cloud_.lvPkgReceive(productId, std::move(callback));
    }
    void resetStageRunCount(const plat::Json& stageId, Continuation callback = {}) {
        cloud_.resetStageRunCount(stageId, std::move(callback));
    }
    void rebirth(Continuation callback, const plat::Json& options = nullptr) {
        cloud_.rebirth(std::move(callback), options);
    }
    void unlockDiaryWithCash(const plat::Json& diaryId, Continuation callback) {
        cloud_.unlockDiaryWithCash(diaryId, std::move(callback));
    }
    void checkResetStages(Continuation callback) { cloud_.checkResetStages(std::move(callback)); }
    void checkBuyGoldCount(Continuation callback) { cloud_.checkBuyGoldCount(std::move(callback)); }
    void getFreeGift(const plat::Json& giftNum, Continuation callback) {
        cloud_.getFreeGift(giftNum, std::move(callback));
    }
    void refreshIfShowedEvent(Continuation callback) { cloud_.refreshIfShowedEvent(std::move(callback)); }
    void openCharacter(int code, Continuation callback) { cloud_.openCharacter(code, std::move(callback)); }
    void getCoupon(const std::string& couponNum, Action onAccepted, Action onRefused) {
        cloud_.getCoupon(couponNum, std::move(onAccepted), std::move(onRefused));
    }
    void expandInventory(Continuation callback) { cloud_.expandInventory(std::move(callback)); }
    void issueCoupon(int index, Action callback) { cloud_.issueCoupon(index, std::move(callback)); }

    void setUserData(const plat::Json& userData) { player_.setUserData(userData); }
    double getMaxStamina() const { return player_.getMaxStamina(); }
    double getStaminaChargedAt() const { return player_.getStaminaChargedAt(); }
    void increaseStamina() { player_.increaseStamina(); }
    void setChargedAt(double seconds) { player_.setChargedAt(seconds); }
    void setCash(double amount) { player_.setCash(amount); }
    double getBuyGoldCount() const { return player_.getBuyGoldCount(); }
    double getFlatRateDay() const { return player_.getFlatRateDay(); }
    double getLastSnTime() const { return clock_.getLastSnTime(); }
    double getBrewNum() const { return player_.getBrewNum(); }
    plat::Json getIfShowedEvent(const std::optional<int>& id = std::nullopt) { return player_.getIfShowedEvent(id); }
    double getLastRebirthTime() const { return progress_.getLastRebirthTime(); }
    plat::Json getCharInfo(int code) const { return progress_.getCharInfo(code); }
    bool getIfCharLocked(int code) const { return progress_.getIfCharLocked(code); }
    double getAzitLevel() const { return progress_.getAzitLevel(); }
    plat::Json getDiaryInfo(const std::optional<plat::Json>& id = std::nullopt) const {
        return progress_.getDiaryInfo(id);
    }
    plat::Json getEventSceneInfo(const std::optional<plat::Json>& id = std::nullopt) const {
        return progress_.getEventSceneInfo(id);
    }
    const plat::Json& getStageInfos() const { return progress_.getStageInfos(); }
    std::optional<double> getStageRunCount(const plat::Json& stageId) const {
        return progress_.getStageRunCount(stageId);
    }
    void setStages(plat::Json stages) { progress_.setStages(std::move(stages)); }
    const plat::Json& getMails() const { return player_.getMails(); }
    void deleteMail(const std::string& objectId) { player_.deleteMail(objectId); }
    void deleteAllMail() { player_.deleteAllMail(); }
    int getClientVersion() const { return CLIENT_VERSION; }

    int getWeekDay() const { return clock_.getWeekDay(); }
    double getChargeTime() const { return clock_.getChargeTime(); }
    void setConsecutiveBattle() { session_.setConsecutiveBattle(); }
    void decreaseConsecutiveBattle() { session_.decreaseConsecutiveBattle(); }
    void cancelConsecutiveBattle() { session_.cancelConsecutiveBattle(); }
    int getConsecutiveBattleCount() const { return session_.getConsecutiveBattleCount(); }
    int getMaxConsecutiveBattleCount() const { return session_.getMaxConsecutiveBattleCount(); }
    void setLastAdWatchTime() { session_.setLastAdWatchTime(); }
    double getLastAdWatchTime() const { return session_.getLastAdWatchTime(); }
    int getFreeGiftTick() const { return session_.getFreeGiftTick(); }

    void checkCash(double amount, Action onOk) { gates_.checkCash(amount, std::move(onOk)); }
    void checkGold(double amount, Action onOk) { gates_.checkGold(amount, std::move(onOk)); }
    void checkStamina(double amount, Action onOk, Action onFail = {}) {
        gates_.checkStamina(amount, std::move(onOk), std::move(onFail));
    }
    void checkBuyGold(double count, Action onOk) { gates_.checkBuyGold(count, std::move(onOk)); }
    void checkWeekDay(const plat::Json& day, Action onOk, Action onFail) {
        gates_.checkWeekDay(day, std::move(onOk), std::move(onFail));
    }
    void checkCanPlay(const plat::Json& stageId, double runLimit, Action onOk, Action onAfter) {
        gates_.checkCanPlay(stageId, runLimit, std::move(onOk), std::move(onAfter));
    }
    void checkAdvent(const plat::Json& stageId, Action onOk, Action onFail) {
        gates_.checkAdvent(stageId, std::move(onOk), std::move(onFail));
    }
    void checkBrew(Action onOk, Action onBuy) { gates_.checkBrew(std::move(onOk), std::move(onBuy)); }
    void checkSkillReset(Action onOk) { gates_.checkSkillReset(std::move(onOk)); }

    std::optional<double> getResourceVersion() { return boxes_.getResourceVersion(); }
    void setResourceVersion(double version) { boxes_.setResourceVersion(version); }
    void clearResourceVersion() { boxes_.clearResourceVersion(); }
    void saveResourceBox() { boxes_.saveResourceBox(); }
    plat::Json getAdventOpenNo() { return boxes_.getAdventOpenNo(); }
    int getServerLocation() const { return locale_.getServerLocation(); }
    void saveLanguageServerSettings() { locale_.saveLanguageServerSettings(); }
    plat::Json getNameT() const { return locale_.getNameT(); }
    const std::string& getMainFont() const { return locale_.getMainFont(); }
    int getMaxGrade() const { return progress_.getMaxGrade(); }
    int getMaxCharLevel() const { return progress_.getMaxCharLevel(); }
    int getMaxAzitLevel() const { return progress_.getMaxAzitLevel(); }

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
