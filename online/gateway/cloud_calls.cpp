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

Json pick(const Json& record, std::initializer_list<const char*> names) {
    Json out = Json::object();
    for (const char* name : names) {
        if (const Json* value = plat::field(record, name)) out[name] = *value;
    }
    return out;
}

}  // namespace

void CloudCalls::getDataInfos(Continuation callback, const std::string& mode) {
    tables_.refresh(std::move(callback), mode);
}
void CloudCalls::getUser(Continuation callback) {
    backend_.call(cloudRow("getUser_client"), Json::object(), std::move(callback));
}
void CloudCalls::afterLogin(Continuation callback) {
    backend_.call(cloudRow("afterLogin"), Json::object(), std::move(callback));
}
void CloudCalls::getServerVersion(Continuation callback) {
    backend_.call(cloudRow("getServerVersion"), Json::object(), std::move(callback));
}
void CloudCalls::startGame(const Json& stageId, Continuation callback) {
    backend_.call(cloudRow("startGame"), Json{{"stageId", stageId}}, std::move(callback));
}
void CloudCalls::endGame(const Json& record, Continuation callback) {
    backend_.call(
        cloudRow("endGame"),
        pick(record, {"stageId", "earnedGold", "earnedExp", "gotItems", "handBonus", "gradeCount", "itemExpBonus"}),
        std::move(callback));
}
void CloudCalls::skillLvUp(const std::string& skill, Continuation callback) {
    backend_.call(cloudRow("skillLvUp"), Json{{"skill", skill}}, std::move(callback));
}
void CloudCalls::skillReset(Continuation callback) {
    backend_.call(cloudRow("skillReset"), Json::object(), std::move(callback));
}
void CloudCalls::equipEquipment(const Json& request, Continuation callback) {
    backend_.call(cloudRow("equipEquipment"), pick(request, {"equipId", "equipSlot"}), std::move(callback));
}
void CloudCalls::unequipEquipment(const Json& request, Continuation callback) {
    backend_.call(cloudRow("unequipEquipment"), pick(request, {"equipSlot"}), std::move(callback));
}
void CloudCalls::setCurrentCharacter(int code, Continuation callback) {
    backend_.call(cloudRow("setCurrentCharacter"), Json{{"character", code}}, std::move(callback));
}
void CloudCalls::sellEquipment(const std::string& equipId, Continuation callback) {
    backend_.call(cloudRow("sellEquipment"), Json{{"equipId", equipId}}, std::move(callback));
}
void CloudCalls::sellItems(const Json& objectIds, Continuation callback) {
    backend_.call(cloudRow("sellItems"), Json{{"equipIds", objectIds}}, std::move(callback));
}
void CloudCalls::reinforceEquipment(const Json& request, Continuation callback) {
    backend_.call(cloudRow("reinforceEquipment"),
                  Json{{"equipId", valueIn(request, "targetId")}, {"materialIds", valueIn(request, "materialIds")}},
                  std::move(callback));
}
void CloudCalls::evolveEquipment(const std::string& equipId, Continuation callback) {
    backend_.call(cloudRow("evoloveEquipment"), Json{{"equipId", equipId}}, std::move(callback));
}
void CloudCalls::transcendEquipment(const Json& request, Continuation callback) {
    backend_.call(cloudRow("transcendEquipment"),
                  Json{{"equipId", valueIn(request, "targetId")}, {"materialIds", valueIn(request, "materialIds")}},
                  std::move(callback));
}
void CloudCalls::staminaPurchase(const Json& productId, Continuation callback) {
    backend_.call(cloudRow("staminaPurchase"), Json{{"productId", productId}}, std::move(callback));
}
void CloudCalls::mailBox_getMails(Continuation callback) {
    backend_.call(cloudRow("mailBox_getMails"), Json::object(), std::move(callback));
}
void CloudCalls::mailBox_receive(const std::string& messageId, Continuation callback) {
    backend_.call(cloudRow("mailBox_receive"), Json{{"messageId", messageId}}, std::move(callback));
}
void CloudCalls::mailBox_receiveAll(Continuation callback) {
    backend_.call(cloudRow("mailBox_receiveAll"), Json::object(), std::move(callback));
}
void CloudCalls::randomBox_high(const Json& productId, Continuation callback) {
    backend_.call(cloudRow("randomBox_high"), Json{{"productId", productId}}, std::move(callback));
}
void CloudCalls::randomBox_twitter(Continuation callback) {
    backend_.call(cloudRow("randomBox_twitter"), Json::object(), std::move(callback));
}
void CloudCalls::goldPurchase(int count, Continuation callback) {
    backend_.call(cloudRow("goldPurchase"), Json{{"count", count}}, std::move(callback));
}
void CloudCalls::cashPurchase(const Json& productId, const std::string& receipt, Continuation callback) {
    backend_.call(cloudRow("cashPurchase"), Json{{"productId", productId}, {"receipt", receipt}}, std::move(callback));
}
void CloudCalls::lvPkgPurchase(const std::string& receipt, Continuation callback) {
    backend_.call(cloudRow("lvPkgPurchase"), Json{{"receipt", receipt}}, std::move(callback));
}
void CloudCalls::brewPurchase(const std::string& receipt, Continuation callback) {
    backend_.call(cloudRow("brewPurchase"), Json{{"receipt", receipt}}, std::move(callback));
}
void CloudCalls::lvPkgReceive(const Json& productId, Continuation callback) {
    backend_.call(cloudRow("lvPkgReceive"), Json{{"productId", productId}}, std::move(callback));
}
void CloudCalls::resetStageRunCount(const Json& stageId, Continuation callback) {
    backend_.call(cloudRow("resetStageRunCount"), Json{{"stageId", stageId}}, std::move(callback));
}
void CloudCalls::rebirth(Continuation callback, const Json& options) {
    Json fields = Json::object();
    if (const Json* fast = options.is_object() ? plat::field(options, "ifFast") : nullptr) fields["ifFast"] = *fast;
    backend_.call(cloudRow("rebirth"), std::move(fields), std::move(callback));
}
void CloudCalls::unlockDiaryWithCash(const Json& diaryId, Continuation callback) {
    backend_.call(cloudRow("unlockDiaryWithCash"), Json{{"diaryId", diaryId}}, std::move(callback));
}
void CloudCalls::checkResetStages(Continuation callback) {
    backend_.call(cloudRow("checkResetStages"), Json::object(), std::move(callback));
}
void CloudCalls::checkBuyGoldCount(Continuation callback) {
    backend_.call(cloudRow("checkBuyGoldCount"), Json::object(), std::move(callback));
}
void CloudCalls::getFreeGift(const Json& giftNum, Continuation callback) {
    backend_.call(cloudRow("getFreeGift"), Json{{"giftNum", giftNum}}, std::move(callback));
}
void CloudCalls::refreshIfShowedEvent(Continuation callback) {
    backend_.call(cloudRow("refreshIfShowedEvent"), Json{{"ifShowedEvent", state_.getIfShowedEvent()}},
                  std::move(callback));
}
void CloudCalls::openCharacter(int code, Continuation callback) {
    backend_.call(cloudRow("openCharacter"), Json{{"openCode", code}}, std::move(callback));
}
void CloudCalls::getCoupon(const std::string& couponNum, Action onAccepted, Action onRefused) {
    backend_.call(cloudRow("getCoupon"), Json{{"couponNum", couponNum}}, [onAccepted, onRefused](const Json& result) {
        const Json* accepted = plat::field(result, "accepted");
        const Action& next = accepted && accepted->is_boolean() && accepted->get<bool>() ? onAccepted : onRefused;
        if (next) next();
    });
}
void CloudCalls::expandInventory(Continuation callback) {
    const Json* size = plat::field(progress_.getChar(), "maxInventoryCount");
    if (size && size->is_number() && size->get<double>() >= kBagCap) {
        return ui_.showPopup("", gatewayText(locale_.getLanguage(), GatewayText::CannotExpand), {});
    }
    backend_.call(cloudRow("expandInventory"), Json::object(), std::move(callback));
}
void CloudCalls::issueCoupon(int, Action callback) {
    if (callback) callback();
}

}  // namespace ov
