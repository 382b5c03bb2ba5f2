/*
 * Turns typed calls into the field names the cloud functions take and passes them to Backend::call
 * with the matching catalogue row. The row, not the method here, decides on overlay, logging,
 * state patch and what the callback receives. A few methods do more: getDataInfos goes to the
 * table cache, getCoupon splits its answer in two, and expandInventory can refuse before anything
 * is sent. In calls through the backend, the owner guards only the callback; once sent, a request
 * still has its effect on the state.
 */
#include "online/gateway/cloud_calls.h"

#include "online/gateway/gateway_messages.h"
#include "online/gateway/gateway_ui.h"
#include "online/gateway/state/locale_settings.h"
#include "online/gateway/state/player_progress.h"
#include "online/gateway/state/player_state.h"
#include "online/gateway/state/table_cache.h"
#include "online/records/record_fields.h"

namespace ov {

using plat::Json;

namespace {

// Copies just the named fields and leaves absent ones out instead of sending them as null. A
// record with stageId, earnedGold and some other field, picked for endGame, yields stageId and
// earnedGold only.
Json pick(const Json& record, std::initializer_list<const char*> names) {
    Json out = Json::object();
    for (const char* name : names) {
        if (const Json* value = plat::field(record, name)) out[name] = *value;
    }
    return out;
}

}  // namespace

// Goes through the table cache, which gets the callback and the mode; no catalogue row is named
// here.
void CloudCalls::getDataInfos(const plat::Owner& owner, Continuation callback, const std::string& mode) {
    tables_.refresh(owner, std::move(callback), mode);
}
void CloudCalls::getUser(const plat::Owner& owner, Continuation callback) {
    // The row is the same for every server; Backend::wireName swaps the name sent when the target
    // is "alpha".
    backend_.call(owner, cloudRow("getUser_client"), Json::object(), std::move(callback));
}
void CloudCalls::afterLogin(const plat::Owner& owner, Continuation callback) {
    backend_.call(owner, cloudRow("afterLogin"), Json::object(), std::move(callback));
}
void CloudCalls::getServerVersion(const plat::Owner& owner, Continuation callback) {
    // No fields of its own, but the body must still be an object, because Backend::call writes the
    // version into it.
    backend_.call(owner, cloudRow("getServerVersion"), Json::object(), std::move(callback));
}
void CloudCalls::startGame(const plat::Owner& owner, const Json& stageId, Continuation callback) {
    // stageId is sent in whatever JSON type the caller holds; a row's stageIdAsText alters the log
    // record, not the request.
    backend_.call(owner, cloudRow("startGame"), Json{{"stageId", stageId}}, std::move(callback));
}
// The caller may pass its whole battle record: anything outside this list stays on the device, so
// a new field has to be added here before the server sees it.
void CloudCalls::endGame(const plat::Owner& owner, const Json& record, Continuation callback) {
    backend_.call(
        owner, cloudRow("endGame"),
        pick(record, {"stageId", "earnedGold", "earnedExp", "gotItems", "handBonus", "gradeCount", "itemExpBonus"}),
        std::move(callback));
}
void CloudCalls::skillLvUp(const plat::Owner& owner, const std::string& skill, Continuation callback) {
    backend_.call(owner, cloudRow("skillLvUp"), Json{{"skill", skill}}, std::move(callback));
}
void CloudCalls::skillReset(const plat::Owner& owner, Continuation callback) {
    backend_.call(owner, cloudRow("skillReset"), Json::object(), std::move(callback));
}
void CloudCalls::equipEquipment(const plat::Owner& owner, const Json& request, Continuation callback) {
    backend_.call(owner, cloudRow("equipEquipment"), pick(request, {"equipId", "equipSlot"}), std::move(callback));
}
void CloudCalls::unequipEquipment(const plat::Owner& owner, const Json& request, Continuation callback) {
    // Only the slot is sent; an equipId in the request is dropped, so one request object can serve
    // both this and equipEquipment.
    backend_.call(owner, cloudRow("unequipEquipment"), pick(request, {"equipSlot"}), std::move(callback));
}
void CloudCalls::setCurrentCharacter(const plat::Owner& owner, int code, Continuation callback) {
    backend_.call(owner, cloudRow("setCurrentCharacter"), Json{{"character", code}}, std::move(callback));
}
void CloudCalls::sellEquipment(const plat::Owner& owner, const std::string& equipId, Continuation callback) {
    backend_.call(owner, cloudRow("sellEquipment"), Json{{"equipId", equipId}}, std::move(callback));
}
void CloudCalls::sellItems(const plat::Owner& owner, const Json& objectIds, Continuation callback) {
    // The ids go out as "equipIds", the plural of the single "equipId" that sellEquipment sends.
    backend_.call(owner, cloudRow("sellItems"), Json{{"equipIds", objectIds}}, std::move(callback));
}
// The caller's targetId becomes equipId on the wire, while materialIds keeps its name.
// transcendEquipment takes a request of the same shape and differs only in its row.
void CloudCalls::reinforceEquipment(const plat::Owner& owner, const Json& request, Continuation callback) {
    backend_.call(owner, cloudRow("reinforceEquipment"),
                  Json{{"equipId", valueIn(request, "targetId")}, {"materialIds", valueIn(request, "materialIds")}},
                  std::move(callback));
}
void CloudCalls::evolveEquipment(const plat::Owner& owner, const std::string& equipId, Continuation callback) {
    // The row is looked up by this exact spelling, so changing it here alone would ask the
    // catalogue for another name.
    backend_.call(owner, cloudRow("evoloveEquipment"), Json{{"equipId", equipId}}, std::move(callback));
}
void CloudCalls::transcendEquipment(const plat::Owner& owner, const Json& request, Continuation callback) {
    backend_.call(owner, cloudRow("transcendEquipment"),
                  Json{{"equipId", valueIn(request, "targetId")}, {"materialIds", valueIn(request, "materialIds")}},
                  std::move(callback));
}
void CloudCalls::staminaPurchase(const plat::Owner& owner, const Json& productId, Continuation callback) {
    backend_.call(owner, cloudRow("staminaPurchase"), Json{{"productId", productId}}, std::move(callback));
}
void CloudCalls::mailBox_getMails(const plat::Owner& owner, Continuation callback) {
    backend_.call(owner, cloudRow("mailBox_getMails"), Json::object(), std::move(callback));
}
void CloudCalls::mailBox_receive(const plat::Owner& owner, const std::string& messageId, Continuation callback) {
    backend_.call(owner, cloudRow("mailBox_receive"), Json{{"messageId", messageId}}, std::move(callback));
}
void CloudCalls::mailBox_receiveAll(const plat::Owner& owner, Continuation callback) {
    backend_.call(owner, cloudRow("mailBox_receiveAll"), Json::object(), std::move(callback));
}
void CloudCalls::randomBox_high(const plat::Owner& owner, const Json& productId, Continuation callback) {
    backend_.call(owner, cloudRow("randomBox_high"), Json{{"productId", productId}}, std::move(callback));
}
void CloudCalls::randomBox_twitter(const plat::Owner& owner, Continuation callback) {
    backend_.call(owner, cloudRow("randomBox_twitter"), Json::object(), std::move(callback));
}
void CloudCalls::goldPurchase(const plat::Owner& owner, int count, Continuation callback) {
    backend_.call(owner, cloudRow("goldPurchase"), Json{{"count", count}}, std::move(callback));
}
void CloudCalls::cashPurchase(const plat::Owner& owner, const Json& productId, const std::string& receipt,
                              Continuation callback) {
    // The receipt is part of the body, so if the row repeats after a server error, the same
    // receipt is sent again rather than a new purchase being started.
    backend_.call(owner, cloudRow("cashPurchase"), Json{{"productId", productId}, {"receipt", receipt}},
                  std::move(callback));
}
void CloudCalls::lvPkgPurchase(const plat::Owner& owner, const std::string& receipt, Continuation callback) {
    // Unlike cashPurchase, this call and brewPurchase send no product id: the choice of row says
    // what was bought.
    backend_.call(owner, cloudRow("lvPkgPurchase"), Json{{"receipt", receipt}}, std::move(callback));
}
void CloudCalls::brewPurchase(const plat::Owner& owner, const std::string& receipt, Continuation callback) {
    backend_.call(owner, cloudRow("brewPurchase"), Json{{"receipt", receipt}}, std::move(callback));
}
void CloudCalls::lvPkgReceive(const plat::Owner& owner, const Json& productId, Continuation callback) {
    backend_.call(owner, cloudRow("lvPkgReceive"), Json{{"productId", productId}}, std::move(callback));
}
void CloudCalls::resetStageRunCount(const plat::Owner& owner, const Json& stageId, Continuation callback) {
    backend_.call(owner, cloudRow("resetStageRunCount"), Json{{"stageId", stageId}}, std::move(callback));
}
// Options that are not an object, null among them, or that lack ifFast send no such field at all,
// rather than a false one. Other options are ignored.
void CloudCalls::rebirth(const plat::Owner& owner, Continuation callback, const Json& options) {
    Json fields = Json::object();
    if (const Json* fast = options.is_object() ? plat::field(options, "ifFast") : nullptr) fields["ifFast"] = *fast;
    backend_.call(owner, cloudRow("rebirth"), std::move(fields), std::move(callback));
}
void CloudCalls::unlockDiaryWithCash(const plat::Owner& owner, const Json& diaryId, Continuation callback) {
    backend_.call(owner, cloudRow("unlockDiaryWithCash"), Json{{"diaryId", diaryId}}, std::move(callback));
}
void CloudCalls::checkResetStages(const plat::Owner& owner, Continuation callback) {
    backend_.call(owner, cloudRow("checkResetStages"), Json::object(), std::move(callback));
}
void CloudCalls::checkBuyGoldCount(const plat::Owner& owner, Continuation callback) {
    backend_.call(owner, cloudRow("checkBuyGoldCount"), Json::object(), std::move(callback));
}
void CloudCalls::getFreeGift(const plat::Owner& owner, const Json& giftNum, Continuation callback) {
    backend_.call(owner, cloudRow("getFreeGift"), Json{{"giftNum", giftNum}}, std::move(callback));
}
void CloudCalls::refreshIfShowedEvent(const plat::Owner& owner, Continuation callback) {
    // The value is read when the call is made; a repeat from the alert sends that same value, even
    // if the state has changed since.
    backend_.call(owner, cloudRow("refreshIfShowedEvent"), Json{{"ifShowedEvent", state_.getIfShowedEvent()}},
                  std::move(callback));
}
void CloudCalls::openCharacter(const plat::Owner& owner, int code, Continuation callback) {
    backend_.call(owner, cloudRow("openCharacter"), Json{{"openCode", code}}, std::move(callback));
}
// Exactly one of the two actions is chosen once a reply has been taken in. A transport failure or
// server error shows the backend's alert instead and runs neither.
void CloudCalls::getCoupon(const plat::Owner& owner, const std::string& couponNum, Action onAccepted,
                           Action onRefused) {
    backend_.call(
        owner, cloudRow("getCoupon"), Json{{"couponNum", couponNum}}, [onAccepted, onRefused](const Json& result) {
            const Json* accepted = plat::field(result, "accepted");
            // Only a boolean true accepts; a missing field, a number or a text counts as refused.
            // Both branches are Actions of the same type, so the reference binds to the chosen one
            // without a copy.
            const Action& next = accepted && accepted->is_boolean() && accepted->get<bool>() ? onAccepted : onRefused;
            if (next) next();
        });
}
// The cap is checked on the device first: at kBagCap or above the player gets the popup, nothing
// is sent and the callback is not run. A size that is missing or not a number does not block the
// call, which leaves the decision to the server.
void CloudCalls::expandInventory(const plat::Owner& owner, Continuation callback) {
    const Json* size = plat::field(progress_.getChar(), "maxInventoryCount");
    if (size && size->is_number() && size->get<double>() >= kBagCap) {
        return ui_.showPopup("", gatewayText(locale_.getLanguage(), GatewayText::CannotExpand), {});
    }
    backend_.call(owner, cloudRow("expandInventory"), Json::object(), std::move(callback));
}
// Sends nothing and leaves the number unread; the callback runs before this returns.
void CloudCalls::issueCoupon(int, Action callback) {
    if (callback) callback();
}

}  // namespace ov
