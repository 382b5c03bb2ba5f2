#pragma once
// module_network: the one player-state and backend gateway. It keeps the
// client's copy of the player state (`data`), answers every question the
// screens ask of it, owns the storage boxes and the data-table cache, holds
// the text language and server location, runs the client-side play gates,
// and is the only way to the backend: every cloud function has one wrapper
// here, all following one call convention.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/gateway_view.h"
#include "core/main.h"
#include "online/gateway/cloud_catalogue.h"
#include "online/gateway/gateway_ui.h"
#include "online/gateway/server_set.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "platform/net/rest_client.h"

namespace plat {
class Box;
class Runtime;
}  // namespace plat

namespace ov {

class InventoryDb;
class PcDataDb;

// A continuation of a backend wrapper; gets what the call's row hands on
// (the reply record, its response, its result, the new item ids or null).
using Continuation = std::function<void(const plat::Json&)>;

class ModuleNetwork : public GatewayView {
public:
    // Rules the client applies on its own.
    static constexpr double kChargeSeconds = 300;
    static constexpr int kConsecutiveRun = 60;
    static constexpr double kAdCoolDownMs = 600000;
    static constexpr double kGoldPurchasesPerPeriod = 200;
    static constexpr double kBagCap = 500;
    static constexpr double kLateResetPrice = 1000;
    static constexpr double kUnlimitedRuns = -99;

    ModuleNetwork(plat::Runtime& runtime, GatewayUi& ui);
    ~ModuleNetwork() override;
    ModuleNetwork(const ModuleNetwork&) = delete;
    ModuleNetwork& operator=(const ModuleNetwork&) = delete;

    // ---- Backend set-up (the status check configures it once per start).
    void configure(const ServerSet& set);
    void setServerTarget(std::string target) { serverTarget_ = std::move(target); }
    const std::string& serverTarget() const { return serverTarget_; }
    plat::RestClient& rest() { return rest_; }

    // ---- Account wrappers (no overlay, not logged).
    void createUser(const plat::Json& fields, Continuation callback);
    void loginUser(const plat::Json& fields, Continuation callback);

    // ---- Cloud functions.
    void getUser(Continuation callback = {});
    void afterLogin(Continuation callback);
    void getDataInfos(Continuation callback = {}, const std::string& mode = "");
    void getServerVersion(Continuation callback);
    void startGame(const plat::Json& stageId, Continuation callback);
    void endGame(const plat::Json& record, Continuation callback);
    void skillLvUp(const std::string& skill, Continuation callback);
    void skillReset(Continuation callback);
    void equipEquipment(const plat::Json& request, Continuation callback);  // {equipId, equipSlot}
    void unequipEquipment(const plat::Json& request, Continuation callback);  // {equipSlot}
    void setCurrentCharacter(int code, Continuation callback);
    void sellEquipment(const std::string& equipId, Continuation callback);
    void sellItems(const plat::Json& objectIds, Continuation callback);
    void reinforceEquipment(const plat::Json& request, Continuation callback);  // {targetId, materialIds}
    void evolveEquipment(const std::string& equipId, Continuation callback);
    void transcendEquipment(const plat::Json& request, Continuation callback);  // {targetId, materialIds}
    void staminaPurchase(const plat::Json& productId, Continuation callback);
    void mailBox_getMails(Continuation callback);
    void mailBox_receive(const std::string& messageId, Continuation callback = {});
    void mailBox_receiveAll(Continuation callback = {});
    void randomBox_high(const plat::Json& productId, Continuation callback = {});
    void randomBox_twitter(Continuation callback = {});
    void goldPurchase(int count, Continuation callback = {});
    void cashPurchase(const plat::Json& productId, const std::string& receipt, Continuation callback = {});
    void lvPkgPurchase(const std::string& receipt, Continuation callback = {});
    void brewPurchase(const std::string& receipt, Continuation callback = {});
    void lvPkgReceive(const plat::Json& productId, Continuation callback = {});
    void resetStageRunCount(const plat::Json& stageId, Continuation callback = {});
    // options: nothing, false, or a record that may carry ifFast.
    void rebirth(Continuation callback, const plat::Json& options = nullptr);
    void unlockDiaryWithCash(const plat::Json& diaryId, Continuation callback);
    void checkResetStages(Continuation callback);
    void checkBuyGoldCount(Continuation callback);
    void getFreeGift(const plat::Json& giftNum, Continuation callback);
    void refreshIfShowedEvent(Continuation callback);
    void openCharacter(int code, Continuation callback);
    void getCoupon(const std::string& couponNum, Action onAccepted, Action onRefused);
    void expandInventory(Continuation callback);
    // Local: no backend call.
    void issueCoupon(int index, Action callback);

    // ---- Player state.
    plat::Json& data() { return data_; }
    const plat::Json& data() const { return data_; }
    void setUserData(const plat::Json& userData);
    // Rebuilds the equipment records, then the hero stats.
    void initDB();
    bool getLoggedIn() const override { return loggedIn_; }

    void setAssetInfo(CurrencyBar* bar);
    CurrencyBar* assetInfo() const { return assetInfo_; }
    void refreshAssetInfo();

    std::optional<std::string> getUserId() const override;
    std::optional<double> getGold() const override { return userNumber("gold"); }
    std::optional<double> getCash() const override { return userNumber("cash"); }
    std::optional<double> getEStone() const override { return userNumber("e_stone"); }
    std::optional<double> getStamina() const override { return userNumber("stamina"); }
    double getMaxStamina() const { return userNumber("max_stamina").value_or(0); }
    double getStaminaChargedAt() const { return userNumber("stamina_chargedAt").value_or(0); }
    void increaseStamina();
    void setChargedAt(double seconds);
    void setCash(double amount);
    double getBuyGoldCount() const { return userNumber("buygold_count").value_or(0); }
    double getFlatRateDay() const { return userNumber("flatRateDayCount").value_or(0); }
    double getLastSnTime() const;
    double getBrewNum() const;
    // With an id: the mark under the id as text (true) or null; without: the whole map.
    plat::Json getIfShowedEvent(const std::optional<int>& id = std::nullopt);
    void setIfShowedEvent(int id, bool value, Action callback);
    // The current hero record (null before the first load).
    plat::Json& getChar();
    int getCurrentCharacter() const override;
    std::optional<double> getSkillPoint() const override;
    double getLastRebirthTime() const;
    plat::Json getCharInfo(int code) const;
    bool getIfCharLocked(int code) const;
    double getAzitLevel() const;
    plat::Json getDiaryInfo(const std::optional<plat::Json>& id = std::nullopt) const;
    plat::Json getEventSceneInfo(const std::optional<plat::Json>& id = std::nullopt) const;
    const plat::Json& getEquipments() const;
    const plat::Json& getStageInfos() const;
    std::optional<double> getStageRunCount(const plat::Json& stageId) const;
    void setStages(plat::Json stages) { data_["stages"] = std::move(stages); }
    const plat::Json& getMails() const;
    void deleteMail(const std::string& objectId);
    void deleteAllMail() { data_["mails"] = plat::Json::array(); }
    int getClientVersion() const { return CLIENT_VERSION; }

    // ---- Time, stamina, runs, ads.
    double getCurrentTime() const override;
    int getWeekDay() const;
    double getChargeTime() const { return kChargeSeconds; }
    double getStaminaFullTimeLeft() const override;
    void setConsecutiveBattle();
    void decreaseConsecutiveBattle() { --consecutiveBattleCount_; }
    void cancelConsecutiveBattle() { consecutiveBattleCount_ = 0; }
    int getConsecutiveBattleCount() const { return consecutiveBattleCount_; }
    int getMaxConsecutiveBattleCount() const { return kConsecutiveRun; }
    // Once at boot: the ad cool-down across runs and the listener that keeps it.
    void initialize() override;
    void setLastAdWatchTime();
    double getLastAdWatchTime() const { return lastAdWatchTime_; }
    int getFreeGiftTick() const { return 10; }

    // ---- Play gates: each calls its continuation or shows its popup.
    void checkCash(double amount, Action onOk);
    void checkGold(double amount, Action onOk);
    void checkStamina(double amount, Action onOk, Action onFail = {});
    void checkBuyGold(double count, Action onOk);
    void checkWeekDay(const plat::Json& day, Action onOk, Action onFail);
    void checkCanPlay(const plat::Json& stageId, double runLimit, Action onOk, Action onAfter);
    void checkAdvent(const plat::Json& stageId, Action onOk, Action onFail);
    void checkBrew(Action onOk, Action onBuy);
    void checkSkillReset(Action onOk);

    // ---- Boxes, tables, language and server.
    plat::Box& getBox() override;
    void setBox(const std::string& key, plat::Json value);
    void saveBox();
    std::optional<double> getResourceVersion();
    void setResourceVersion(double version);
    // No pack installed: the next start fetches every pack again.
    void clearResourceVersion();
    void saveResourceBox();
    // The rows of a downloaded table ("json_..."); an empty list when absent.
    plat::Json tableRows(const std::string& key);
    plat::Json getAdventOpenNo();

    void setLanguage(int language) override;
    int getLanguage() const override { return language_; }
    void setServerLocation(int location) override { serverLocation_ = location; }
    int getServerLocation() const { return serverLocation_; }
    void saveLanguageServerSettings();
    // Hero number to name, in the current language.
    plat::Json getNameT() const;
    const std::string& getMainFont() const { return mainFont_; }
    int getMaxGrade() const { return 8; }
    int getMaxCharLevel() const { return 70; }
    int getMaxAzitLevel() const { return 40; }

    InventoryDb& inventory() { return *inventory_; }
    PcDataDb& pcdata() { return *pcdata_; }
    GatewayUi& ui() { return ui_; }

private:
    struct TableRefresh;

    void call(const CloudRow& row, plat::Json fields, Continuation callback);
    void send(const CloudRow& row, const plat::Json& body, Continuation callback);
    void onReply(const CloudRow& row, const plat::Json& body, const Continuation& callback,
                 const plat::RestReply& reply);
    void transportFailure();
    std::string wireName(const CloudRow& row) const;
    bool vibrationOn();
    void logReceivedItems(const CloudRow& row, const plat::Json& result);
    // The reply's changes to the state and the databases, all or nothing:
    // what was wrong with it when it cannot be taken in.
    std::optional<std::string> takeIn(const CloudRow& row, const plat::Json& result, const plat::Json& body);
    // The backend-error alert; OK restarts or repeats the call, as the row says
    // (always restarts when told to).
    void serverError(const CloudRow& row, const plat::Json& body, const Continuation& callback, const std::string& text,
                     bool restart = false);

    void storeTables(const plat::Json& attributes, const std::shared_ptr<TableRefresh>& refresh);
    void fetchTable(const std::string& name, const plat::Json& file, const std::shared_ptr<TableRefresh>& refresh);
    void completeRefresh(const std::shared_ptr<TableRefresh>& refresh);

    std::optional<double> userNumber(const char* key) const;
    const plat::Json* user() const;

    plat::Runtime& runtime_;
    GatewayUi& ui_;
    plat::RestClient rest_;
    // Replies that arrive after the gateway is gone find this ended.
    plat::LifeToken alive_;
    std::string serverTarget_;
    plat::Json data_ = plat::Json::object();
    bool loggedIn_ = false;
    CurrencyBar* assetInfo_ = nullptr;
    int consecutiveBattleCount_ = 0;
    double lastAdWatchTime_ = -kAdCoolDownMs;
    std::uint64_t systemListener_ = 0;
    int language_ = 0;
    int serverLocation_ = 0;
    std::string mainFont_ = "SeoulHangangEB";
    std::set<std::uint64_t> downloads_;
    std::unique_ptr<InventoryDb> inventory_;
    std::unique_ptr<PcDataDb> pcdata_;
};

}  // namespace ov
