// The call convention every backend wrapper shares, and the wrappers.

#include "core/console.h"
#include "online/gateway/gateway_messages.h"
#include "online/records/inventorydb.h"
#include "online/gateway/module_network.h"
#include "online/records/record_fields.h"
#include "online/gateway/reply_record.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

void ModuleNetwork::configure(const ServerSet& set) {
    plat::RestConfig config;
    config.appId = set.appId;
    config.apiKey = set.apiKey.value_or("");
    config.endpoint = set.endpoint;
    // The config's own default is passed along as the fallback value.
    config.timeoutSeconds = runtime_.settings().number("backend.timeoutSeconds", config.timeoutSeconds);
    rest_.init(std::move(config));
}

// With the alpha target getUser_client goes out as getUser; other targets and other rows use the
// row's name unchanged. The remote log keeps the row's name in both cases.
std::string ModuleNetwork::wireName(const CloudRow& row) const {
    if (row.wireName == "getUser_client" && serverTarget_ == "alpha") return "getUser";
    return row.wireName;
}

// Adds the client version, then passes on to send. A repeat calls send directly, because its body
// already carries the version.
void ModuleNetwork::call(const CloudRow& row, Json fields, Continuation callback) {
    fields["version"] = CLIENT_VERSION;
    send(row, std::move(fields), std::move(callback));
}

// Shows the overlay, starts the request and writes the log record; what follows a reply happens in
// onReply. Only the row's address is kept, so the row must outlive the reply, as catalogue rows
// do. The body and callback are copied so that the same request can be sent again.
void ModuleNetwork::send(const CloudRow& row, const Json& body, Continuation callback) {
    if (row.overlay == Overlay::Normal) ui_.showBusy();
    if (row.overlay == Overlay::Equipment) ui_.showEquipBusy();
    const CloudRow* rowPtr = &row;
    // Lets a reply that arrives after this object is gone return before it touches a member.
    auto alive = alive_.watch();
    runtime_.recorder().record("backend", wireName(row));
    rest_.run(alive_, wireName(row), body, [this, alive, rowPtr, body, callback](const plat::RestReply& reply) {
        if (!alive) return;
        onReply(*rowPtr, body, callback, reply);
    });
    // A repeated request comes through here too and is logged again.
    if (row.log == LogAs::No) return;
    Json record = {{"name", row.wireName}};
    if (row.log == LogAs::Params) {
        record["params"] = body;
        // Only the log's copy changes: a stageId sent as the number 12 is logged as the text 12.
        if (row.stageIdAsText && body.contains("stageId")) record["params"]["stageId"] = plat::toText(body["stageId"]);
    }
    ui_.log(std::move(record));
}

// The request is not repeated and its continuation does not run; the button restarts the game
// instead.
void ModuleNetwork::transportFailure() {
    ui_.alert(gatewayText(language_, GatewayText::TransportTitle),
              gatewayText(language_, GatewayText::TransportMessage),
              gatewayText(language_, GatewayText::TransportButton), [this] { ui_.restart(); });
}

// Only a stored boolean true counts. Missing options, a missing field or another type, such as the
// number 1, mean no vibration.
bool ModuleNetwork::vibrationOn() {
    std::optional<Json> options = getBox().get("options");
    const Json* vibrate = options ? plat::field(*options, "battleOverVibrate") : nullptr;
    return vibrate && vibrate->is_boolean() && vibrate->get<bool>();
}

// The order matters: transport failure, server error, patch, log and bar, and the continuation
// last. The continuation can thus read the new state and start another request whose overlay this
// reply will not hide. A row has a single hide point, so at most one hideAt call takes effect per
// reply.
void ModuleNetwork::onReply(const CloudRow& row, const Json& body, const Continuation& callback,
                            const plat::RestReply& reply) {
    const bool overlay = row.overlay != Overlay::None;
    auto hideAt = [&](HideAt when) {
        if (overlay && row.hide == when) ui_.hideBusy();
    };
    hideAt(HideAt::BeforeTransport);
    // Unless the row hides before transport, the overlay is still up behind this alert and the
    // restart takes it down.
    if (reply.networkError) return transportFailure();
    // Stands before the error check, so a server error vibrates as well.
    if (row.vibrates && vibrationOn()) ui_.vibrate();
    hideAt(HideAt::Reply);
    if (std::optional<std::string> error = replyError(reply)) {
        hideAt(HideAt::AfterPatch);
        // A read repeated with a session the backend no longer knows fails for
        // ever: the restart logs in anew.
        const bool sessionGone = reply.code == plat::kInvalidSessionToken;
        return serverError(row, body, callback, *error, sessionGone);
    }
    const Json& response = *reply.response;
    const Json& result = response["result"];
    // A result that the patch or the rebuild refuses ends like a server error: the alert appears
    // and the continuation is not called.
    if (std::optional<std::string> problem = takeIn(row, result, body)) {
        hideAt(HideAt::AfterPatch);
        return serverError(row, body, callback, *problem);
    }
    hideAt(HideAt::AfterPatch);
    hideAt(HideAt::SuccessOnly);
    // Has to follow takeIn, because the new ids can be found only in an inventory rebuilt from the
    // new state.
    if (!row.receivedLog.empty()) logReceivedItems(row, result);
    if (row.refreshBar) refreshAssetInfo();
    if (!callback) return;
    // For a result that holds items a and b, Items gives the bare array, Result the object around
    // it and Response the whole answer with its result field.
    switch (row.hands) {
        case Hands::Record: return callback(replyRecord(reply));
        case Hands::Response: return callback(response);
        case Hands::Result: return callback(result);
        case Hands::Items: {
            const Json* items = plat::field(result, "items");
            return callback(items ? *items : Json::array());
        }
        case Hands::Nothing: return callback(Json());
    }
}

// Serves server errors and refused replies alike. OK restarts the game or, for a Repeat row
// without a forced restart, sends the same body again with the same continuation, which then waits
// for the next answer.
void ModuleNetwork::serverError(const CloudRow& row, const Json& body, const Continuation& callback,
                                const std::string& text, bool restart) {
    const CloudRow* rowPtr = &row;
    Action onOk = [this] { ui_.restart(); };
    if (row.onError == OnServerError::Repeat && !restart)
        onOk = [this, rowPtr, body, callback] { send(*rowPtr, body, callback); };
    ui_.alert("error", text, "OK", std::move(onOk));
}

// Gives no value on success and the alert text on failure. If a patch stores the gold and then
// throws on a later field, data_ returns to the copy taken before, so the old gold is back as
// well.
std::optional<std::string> ModuleNetwork::takeIn(const CloudRow& row, const Json& result, const Json& body) {
    if (!row.patch && !row.rebuild) return std::nullopt;
    // A reply of the wrong shape is the server's fault: the state stays as it
    // was, and the player gets the server-error alert, not the crash alert.
    Json before = data_;
    // Kept apart because it is not part of data_, and restoring data_ alone would not bring it
    // back.
    const bool wasLoggedIn = loggedIn_;
    try {
        if (row.patch) row.patch(*this, result, body);
        if (row.rebuild) initDB();
        return std::nullopt;
    } catch (const std::exception& e) {
        consolePrint(std::string("refused the reply of ") + row.wireName + ": " + e.what());
        data_ = std::move(before);
        loggedIn_ = wasLoggedIn;
        // Back to the databases of the state before, which were built from it once already.
        if (row.rebuild) {
            // The failed attempt may have stopped halfway through a rebuild. A second failure is
            // only printed, so the caller still gets the alert text and no exception.
            try {
                initDB();
            } catch (const std::exception& again) {
                consolePrint(std::string("rebuilding the databases failed: ") + again.what());
            }
        }
        return "unexpected reply from the server";
    }
}

// Looks up each received id and logs its grade, equipNo and quality. Ids that are not text or not
// in the inventory are skipped; without an items array the record still goes out, with an empty
// list.
void ModuleNetwork::logReceivedItems(const CloudRow& row, const Json& result) {
    Json items = Json::array();
    if (const Json* ids = plat::field(result, "items"); ids && ids->is_array()) {
        for (const Json& id : *ids) {
            const Json* item = id.is_string() ? inventory_->getItemByIDX(id.get<std::string>()) : nullptr;
            if (!item) continue;
            items.push_back(
                {{"grade", (*item)["grade"]}, {"equipNo", (*item)["equipNo"]}, {"quality", (*item)["quality"]}});
        }
    }
    ui_.log(Json{{"name", row.receivedLog}, {"items", std::move(items)}});
}

// ---- Account wrappers

void ModuleNetwork::createUser(const Json& fields, Continuation callback) {
    auto alive = alive_.watch();
    runtime_.recorder().record("backend", "sign-up");
    rest_.createUser(alive_, fields, [this, alive, callback](const plat::RestReply& reply) {
        if (!alive) return;
        if (reply.networkError) return transportFailure();
        // An error ends here with an alert and a restart, so the continuation runs only for a
        // sign-up without one.
        if (reply.error) return ui_.alert("error", *reply.error, "OK", [this] { ui_.restart(); });
        if (callback) callback(replyRecord(reply));
    });
}

// Unlike createUser, this shows no alert for an error answer: the continuation runs then too and
// has to tell the cases apart itself.
void ModuleNetwork::loginUser(const Json& fields, Continuation callback) {
    auto alive = alive_.watch();
    runtime_.recorder().record("backend", "log-in");
    rest_.loginUser(alive_, fields, [this, alive, callback](const plat::RestReply& reply) {
        if (!alive) return;
        if (reply.networkError) return transportFailure();
        if (callback) callback(replyRecord(reply));
    });
}

// ---- Cloud wrappers

namespace {

// Absent fields are left out, not sent as null, and extra ones are dropped: a request with
// equipId, equipSlot and name, picked for the first two, loses name.
Json pick(const Json& record, std::initializer_list<const char*> names) {
    Json out = Json::object();
    for (const char* name : names) {
        if (const Json* value = plat::field(record, name)) out[name] = *value;
    }
    return out;
}

}  // namespace

void ModuleNetwork::getUser(Continuation callback) {
    call(cloudRow("getUser_client"), Json::object(), std::move(callback));
}
void ModuleNetwork::afterLogin(Continuation callback) {
    call(cloudRow("afterLogin"), Json::object(), std::move(callback));
}
void ModuleNetwork::getServerVersion(Continuation callback) {
    call(cloudRow("getServerVersion"), Json::object(), std::move(callback));
}
void ModuleNetwork::startGame(const Json& stageId, Continuation callback) {
    call(cloudRow("startGame"), Json{{"stageId", stageId}}, std::move(callback));
}
void ModuleNetwork::endGame(const Json& record, Continuation callback) {
    call(cloudRow("endGame"),
         pick(record, {"stageId", "earnedGold", "earnedExp", "gotItems", "handBonus", "gradeCount", "itemExpBonus"}),
         std::move(callback));
}
void ModuleNetwork::skillLvUp(const std::string& skill, Continuation callback) {
    call(cloudRow("skillLvUp"), Json{{"skill", skill}}, std::move(callback));
}
void ModuleNetwork::skillReset(Continuation callback) {
    call(cloudRow("skillReset"), Json::object(), std::move(callback));
}
void ModuleNetwork::equipEquipment(const Json& request, Continuation callback) {
    call(cloudRow("equipEquipment"), pick(request, {"equipId", "equipSlot"}), std::move(callback));
}
void ModuleNetwork::unequipEquipment(const Json& request, Continuation callback) {
    call(cloudRow("unequipEquipment"), pick(request, {"equipSlot"}), std::move(callback));
}
void ModuleNetwork::setCurrentCharacter(int code, Continuation callback) {
    call(cloudRow("setCurrentCharacter"), Json{{"character", code}}, std::move(callback));
}
void ModuleNetwork::sellEquipment(const std::string& equipId, Continuation callback) {
    call(cloudRow("sellEquipment"), Json{{"equipId", equipId}}, std::move(callback));
}
void ModuleNetwork::sellItems(const Json& objectIds, Continuation callback) {
    call(cloudRow("sellItems"), Json{{"equipIds", objectIds}}, std::move(callback));
}
// The caller's targetId goes on the wire as equipId.
void ModuleNetwork::reinforceEquipment(const Json& request, Continuation callback) {
    call(cloudRow("reinforceEquipment"),
         Json{{"equipId", valueIn(request, "targetId")}, {"materialIds", valueIn(request, "materialIds")}},
         std::move(callback));
}
// The name must match the catalogue's spelling, since cloudRow raises an error for
// evolveEquipment.
void ModuleNetwork::evolveEquipment(const std::string& equipId, Continuation callback) {
    call(cloudRow("evoloveEquipment"), Json{{"equipId", equipId}}, std::move(callback));
}
void ModuleNetwork::transcendEquipment(const Json& request, Continuation callback) {
    call(cloudRow("transcendEquipment"),
         Json{{"equipId", valueIn(request, "targetId")}, {"materialIds", valueIn(request, "materialIds")}},
         std::move(callback));
}
void ModuleNetwork::staminaPurchase(const Json& productId, Continuation callback) {
    call(cloudRow("staminaPurchase"), Json{{"productId", productId}}, std::move(callback));
}
void ModuleNetwork::mailBox_getMails(Continuation callback) {
    call(cloudRow("mailBox_getMails"), Json::object(), std::move(callback));
}
void ModuleNetwork::mailBox_receive(const std::string& messageId, Continuation callback) {
    call(cloudRow("mailBox_receive"), Json{{"messageId", messageId}}, std::move(callback));
}
void ModuleNetwork::mailBox_receiveAll(Continuation callback) {
    call(cloudRow("mailBox_receiveAll"), Json::object(), std::move(callback));
}
void ModuleNetwork::randomBox_high(const Json& productId, Continuation callback) {
    call(cloudRow("randomBox_high"), Json{{"productId", productId}}, std::move(callback));
}
void ModuleNetwork::randomBox_twitter(Continuation callback) {
    call(cloudRow("randomBox_twitter"), Json::object(), std::move(callback));
}
void ModuleNetwork::goldPurchase(int count, Continuation callback) {
    call(cloudRow("goldPurchase"), Json{{"count", count}}, std::move(callback));
}
void ModuleNetwork::cashPurchase(const Json& productId, const std::string& receipt, Continuation callback) {
    call(cloudRow("cashPurchase"), Json{{"productId", productId}, {"receipt", receipt}}, std::move(callback));
}
void ModuleNetwork::lvPkgPurchase(const std::string& receipt, Continuation callback) {
    call(cloudRow("lvPkgPurchase"), Json{{"receipt", receipt}}, std::move(callback));
}
void ModuleNetwork::brewPurchase(const std::string& receipt, Continuation callback) {
    call(cloudRow("brewPurchase"), Json{{"receipt", receipt}}, std::move(callback));
}
void ModuleNetwork::lvPkgReceive(const Json& productId, Continuation callback) {
    call(cloudRow("lvPkgReceive"), Json{{"productId", productId}}, std::move(callback));
}
void ModuleNetwork::resetStageRunCount(const Json& stageId, Continuation callback) {
    call(cloudRow("resetStageRunCount"), Json{{"stageId", stageId}}, std::move(callback));
}
// ifFast is sent only if options is a record that has it; with null or false the version goes out
// alone.
void ModuleNetwork::rebirth(Continuation callback, const Json& options) {
    Json fields = Json::object();
    if (const Json* fast = options.is_object() ? plat::field(options, "ifFast") : nullptr) fields["ifFast"] = *fast;
    call(cloudRow("rebirth"), std::move(fields), std::move(callback));
}
void ModuleNetwork::unlockDiaryWithCash(const Json& diaryId, Continuation callback) {
    call(cloudRow("unlockDiaryWithCash"), Json{{"diaryId", diaryId}}, std::move(callback));
}
void ModuleNetwork::checkResetStages(Continuation callback) {
    call(cloudRow("checkResetStages"), Json::object(), std::move(callback));
}
void ModuleNetwork::checkBuyGoldCount(Continuation callback) {
    call(cloudRow("checkBuyGoldCount"), Json::object(), std::move(callback));
}
void ModuleNetwork::getFreeGift(const Json& giftNum, Continuation callback) {
    call(cloudRow("getFreeGift"), Json{{"giftNum", giftNum}}, std::move(callback));
}
// The map is read at the time of the call, so a new mark has to be set before it.
void ModuleNetwork::refreshIfShowedEvent(Continuation callback) {
    call(cloudRow("refreshIfShowedEvent"), Json{{"ifShowedEvent", getIfShowedEvent()}}, std::move(callback));
}
void ModuleNetwork::openCharacter(int code, Continuation callback) {
    call(cloudRow("openCharacter"), Json{{"openCode", code}}, std::move(callback));
}
// After a transport failure or a server error neither action runs, as the alert takes over.
void ModuleNetwork::getCoupon(const std::string& couponNum, Action onAccepted, Action onRefused) {
    call(cloudRow("getCoupon"), Json{{"couponNum", couponNum}}, [onAccepted, onRefused](const Json& result) {
        const Json* accepted = plat::field(result, "accepted");
        // Only a boolean true accepts; false, a missing field or the number 1 leads to onRefused.
        const Action& next = accepted && accepted->is_boolean() && accepted->get<bool>() ? onAccepted : onRefused;
        if (next) next();
    });
}
void ModuleNetwork::expandInventory(Continuation callback) {
    const Json* size = plat::field(getChar(), "maxInventoryCount");
    // At 500 or more a popup appears, no request is sent and the continuation does not run. At 499
    // the request goes out, and so it does when the size is missing or not a number.
    if (size && size->is_number() && size->get<double>() >= kBagCap) {
        return ui_.showPopup("", gatewayText(language_, GatewayText::CannotExpand), {});
    }
    call(cloudRow("expandInventory"), Json::object(), std::move(callback));
}
// The index is ignored and the callback runs before this returns.
void ModuleNetwork::issueCoupon(int, Action callback) {
    if (callback) callback();
}

}  // namespace ov
