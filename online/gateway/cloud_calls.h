#pragma once
// One wrapper per cloud function of the backend: each builds its request
// fields and hands its row to the call convention (Backend::call).

#include <string>

#include "online/gateway/backend.h"
#include "online/gateway/gateway_ui.h"

namespace ov {

class LocaleSettings;
class PlayerProgress;
class PlayerState;
class TableCache;

class CloudCalls {
public:
    // The bag size expandInventory stops at.
    static constexpr double kBagCap = 500;

    CloudCalls(Backend& backend, TableCache& tables, PlayerState& state, PlayerProgress& progress,
               LocaleSettings& locale, GatewayUi& ui)
        : backend_(backend),
          tables_(tables),
          state_(state),
          progress_(progress),
          locale_(locale),
          ui_(ui) {}

    void getUser(Continuation callback = {});
    void afterLogin(Continuation callback);
    // The data-table refresh (TableCache::refresh).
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
    // Sends the whole map of seen scenes.
    void refreshIfShowedEvent(Continuation callback);
    void openCharacter(int code, Continuation callback);
    void getCoupon(const std::string& couponNum, Action onAccepted, Action onRefused);
    void expandInventory(Continuation callback);
    // Local: no backend call.
    void issueCoupon(int index, Action callback);

private:
    Backend& backend_;
    TableCache& tables_;
    PlayerState& state_;
    PlayerProgress& progress_;
    LocaleSettings& locale_;
    GatewayUi& ui_;
};

}  // namespace ov
