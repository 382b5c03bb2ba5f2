/*
 * Declares the typed entry points for backend requests, so that callers pass plain arguments and a
 * continuation instead of wire fields. What follows a successful reply is set by the matching row
 * of the cloud catalogue: which part of the player state is patched, whether the databases are
 * rebuilt and which form of the reply the continuation gets. Code that needs the new state
 * therefore belongs in the continuation, not after the call. The class keeps only references to
 * gateway parts that it shares with others.
 */
#pragma once
// One wrapper per cloud function of the backend: each builds its request
// fields and hands its row, and the owner its continuation works for, to the
// call convention (Backend::call).

#include <string>

#include "online/gateway/backend.h"
#include "online/gateway/gateway_ui.h"

namespace ov {

// Forward declarations are enough here because these types appear only as references; code that
// calls into them needs their own headers.
class LocaleSettings;
class PlayerProgress;
class PlayerState;
class TableCache;

class CloudCalls {
public:
    // The bag size expandInventory stops at.
    static constexpr double kBagCap = 500;

    // Nothing passed in is owned, so all six objects must outlive this one. ModuleNetwork ensures
    // that for its own parts by declaring its CloudCalls member after them, as members are
    // destroyed in reverse order.
    CloudCalls(Backend& backend, TableCache& tables, PlayerState& state, PlayerProgress& progress,
               LocaleSettings& locale, GatewayUi& ui)
        : backend_(backend),
          tables_(tables),
          state_(state),
          progress_(progress),
          locale_(locale),
          ui_(ui) {}

    void getUser(const plat::Owner& owner, Continuation callback = {});
    void afterLogin(const plat::Owner& owner, Continuation callback);
    // The data-table refresh (TableCache::refresh).
    void getDataInfos(const plat::Owner& owner, Continuation callback = {}, const std::string& mode = "");
    void getServerVersion(const plat::Owner& owner, Continuation callback);
    void startGame(const plat::Owner& owner, const plat::Json& stageId, Continuation callback);
    // The row has no patch and no rebuild, so the player state is still the one from before the
    // reply when the continuation gets the result.
    void endGame(const plat::Owner& owner, const plat::Json& record, Continuation callback);
    void skillLvUp(const plat::Owner& owner, const std::string& skill, Continuation callback);
    void skillReset(const plat::Owner& owner, Continuation callback);
    void equipEquipment(const plat::Owner& owner, const plat::Json& request,
                        Continuation callback);  // {equipId, equipSlot}
    void unequipEquipment(const plat::Owner& owner, const plat::Json& request, Continuation callback);  // {equipSlot}
    void setCurrentCharacter(const plat::Owner& owner, int code, Continuation callback);
    void sellEquipment(const plat::Owner& owner, const std::string& equipId, Continuation callback);
    // The ids travel under the wire field equipIds, and the reply brings the whole new equipment
    // list rather than the items removed.
    void sellItems(const plat::Owner& owner, const plat::Json& objectIds, Continuation callback);
    void reinforceEquipment(const plat::Owner& owner, const plat::Json& request,
                            Continuation callback);  // {targetId, materialIds}
    void evolveEquipment(const plat::Owner& owner, const std::string& equipId, Continuation callback);
    void transcendEquipment(const plat::Owner& owner, const plat::Json& request,
                            Continuation callback);  // {targetId, materialIds}
    void staminaPurchase(const plat::Owner& owner, const plat::Json& productId, Continuation callback);
    void mailBox_getMails(const plat::Owner& owner, Continuation callback);
    void mailBox_receive(const plat::Owner& owner, const std::string& messageId, Continuation callback = {});
    void mailBox_receiveAll(const plat::Owner& owner, Continuation callback = {});
    // The continuation gets only the array of received items; the player state in the same reply
    // is taken in before that.
    void randomBox_high(const plat::Owner& owner, const plat::Json& productId, Continuation callback = {});
    void randomBox_twitter(const plat::Owner& owner, Continuation callback = {});
    void goldPurchase(const plat::Owner& owner, int count, Continuation callback = {});
    void cashPurchase(const plat::Owner& owner, const plat::Json& productId, const std::string& receipt,
                      Continuation callback = {});
    void lvPkgPurchase(const plat::Owner& owner, const std::string& receipt, Continuation callback = {});
    void brewPurchase(const plat::Owner& owner, const std::string& receipt, Continuation callback = {});
    // The row hands on nothing, so the continuation gets a null value and has to read package_lv
    // and cash from the player state.
    void lvPkgReceive(const plat::Owner& owner, const plat::Json& productId, Continuation callback = {});
    void resetStageRunCount(const plat::Owner& owner, const plat::Json& stageId, Continuation callback = {});
    // options: nothing, false, or a record that may carry ifFast.
    void rebirth(const plat::Owner& owner, Continuation callback, const plat::Json& options = nullptr);
    void unlockDiaryWithCash(const plat::Owner& owner, const plat::Json& diaryId, Continuation callback);
    void checkResetStages(const plat::Owner& owner, Continuation callback);
    void checkBuyGoldCount(const plat::Owner& owner, Continuation callback);
    void getFreeGift(const plat::Owner& owner, const plat::Json& giftNum, Continuation callback);
    // Sends the whole map of seen scenes.
    void refreshIfShowedEvent(const plat::Owner& owner, Continuation callback);
    void openCharacter(const plat::Owner& owner, int code, Continuation callback);
    // Takes two actions instead of a continuation, so the caller never has to read the reply's
    // fields.
    void getCoupon(const plat::Owner& owner, const std::string& couponNum, Action onAccepted, Action onRefused);
    void expandInventory(const plat::Owner& owner, Continuation callback);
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
