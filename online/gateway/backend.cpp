/*
 * Carries a cloud call from its catalogue row to the server and back. call adds the client version
 * and ties the continuation to its owner, send raises the overlay, posts the request and logs it,
 * and onReply takes the reply into the player state before it hands anything on. Failures end in
 * an alert whose button restarts or, for rows that allow it, sends the same body again. The two
 * account calls skip the rows and share only the transport alert and the check that the gateway
 * still lives.
 */
#include "online/gateway/backend.h"

#include "core/console.h"
#include "core/main.h"
#include "online/gateway/gateway_messages.h"
#include "online/gateway/module_network.h"
#include "online/gateway/reply_record.h"
#include "online/records/inventorydb.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

namespace {

// Called from the constructor's initialiser list, so a runtime without a client is caught before
// rest_ is built from it.
plat::HttpClient& requireHttp(plat::Runtime& runtime) {
    plat::check(runtime.http() != nullptr, "the gateway needs the runtime's HTTP client");
    return *runtime.http();
}

// The continuation, run only while its owner lives.
Continuation ownedBy(const plat::Owner& owner, Continuation callback) {
    // An empty callback stays empty instead of becoming a guard around nothing, so the later "if
    // (callback)" tests still see that there is none.
    if (!callback) return {};
    return owner.guard(std::move(callback));
}

}  // namespace

Backend::Backend(plat::Runtime& runtime, ModuleNetwork& network)
    : runtime_(runtime),
      network_(network),
      rest_(requireHttp(runtime)) {}

void Backend::configure(const ServerSet& set) {
    plat::RestConfig config;
    config.appId = set.appId;
    config.apiKey = set.apiKey.value_or("");
    config.endpoint = set.endpoint;
    // The timeout that RestConfig starts with is passed along as the fallback for the setting.
    config.timeoutSeconds = runtime_.settings().number("backend.timeoutSeconds", config.timeoutSeconds);
    rest_.init(std::move(config));
}

// Only the one function differs by server: on "alpha" getUser_client goes out as getUser. The log
// records and console lines keep the row's own name.
std::string Backend::wireName(const CloudRow& row) const {
    if (row.wireName == "getUser_client" && serverTarget_ == "alpha") return "getUser";
    return row.wireName;
}

// Done once per call, not in send: a repeat goes straight to send with a body that already has its
// version and a callback that is already guarded.
void Backend::call(const plat::Owner& owner, const CloudRow& row, Json fields, Continuation callback) {
    fields["version"] = CLIENT_VERSION;
    send(row, std::move(fields), ownedBy(owner, std::move(callback)));
}

void Backend::send(const CloudRow& row, const Json& body, Continuation callback) {
    GatewayUi& ui = network_.ui();
    if (row.overlay == Overlay::Normal) ui.showBusy();
    if (row.overlay == Overlay::Equipment) ui.showEquipBusy();
    // The reply, and a repeat from the alert after it, use the row through this pointer, so the
    // row must outlive them. The body and the callback are captured by copy.
    const CloudRow* rowPtr = &row;
    auto alive = alive_.watch();
    runtime_.recorder().record("backend", wireName(row));
    rest_.run(alive_, wireName(row), body, [this, alive, rowPtr, body, callback](const plat::RestReply& reply) {
        // Has to come before any member is touched, since this may be gone by the time the reply
        // arrives.
        if (!alive) return;
        onReply(*rowPtr, body, callback, reply);
    });
    if (row.log == LogAs::No) return;
    Json record = {{"name", row.wireName}};
    if (row.log == LogAs::Params) {
        record["params"] = body;
        // Changes only the logged copy; the request keeps stageId in the type the caller gave.
        if (row.stageIdAsText && body.contains("stageId")) record["params"]["stageId"] = plat::toText(body["stageId"]);
    }
    ui.log(std::move(record));
}

void Backend::transportFailure() {
    const int language = network_.getLanguage();
    network_.ui().alert(gatewayText(language, GatewayText::TransportTitle),
                        gatewayText(language, GatewayText::TransportMessage),
                        gatewayText(language, GatewayText::TransportButton), [this] { network_.ui().restart(); });
}

// Missing options, a missing field and a value that is not a boolean all count as off.
bool Backend::vibrationOn() {
    std::optional<Json> options = network_.getBox().get("options");
    const Json* vibrate = options ? plat::field(*options, "battleOverVibrate") : nullptr;
    return vibrate && vibrate->is_boolean() && vibrate->get<bool>();
}

// The order matters: transport failure, server error, taking in the reply, log and asset bar, then
// the callback. The callback therefore runs only on success and sees the state already patched.
// Since only the callback is guarded by the owner, the patch is applied even when the asking
// screen has gone.
void Backend::onReply(const CloudRow& row, const Json& body, const Continuation& callback,
                      const plat::RestReply& reply) {
    GatewayUi& ui = network_.ui();
    const bool overlay = row.overlay != Overlay::None;
    // A row names one moment for hiding, and the calls below mark the moments as they pass.
    // BeforeTransport hides even when the network failed, Reply needs an answer of some kind,
    // AfterPatch covers server errors, refused replies and success, and SuccessOnly is reached on
    // success alone.
    auto hideAt = [&](HideAt when) {
        if (overlay && row.hide == when) ui.hideBusy();
    };
    hideAt(HideAt::BeforeTransport);
    if (reply.networkError) return transportFailure();
    // Stands before the error check, so a reply that carries a server error vibrates too.
    if (row.vibrates && vibrationOn()) ui.vibrate();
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
    if (std::optional<std::string> problem = takeIn(row, result, body)) {
        hideAt(HideAt::AfterPatch);
        return serverError(row, body, callback, *problem);
    }
    hideAt(HideAt::AfterPatch);
    hideAt(HideAt::SuccessOnly);
    // Comes after takeIn, so that the ids are looked up in the inventory as the reply left it.
    if (!row.receivedLog.empty()) logReceivedItems(row, result);
    if (row.refreshBar) network_.refreshAssetInfo();
    if (!callback) return;
    switch (row.hands) {
        case Hands::Record: return callback(replyRecord(reply));
        case Hands::Response: return callback(response);
        case Hands::Result: return callback(result);
        case Hands::Items: {
            const Json* items = plat::field(result, "items");
            // A result without items hands on an empty array, so the caller gets a list to walk
            // either way.
            return callback(items ? *items : Json::array());
        }
        case Hands::Nothing: return callback(Json());
    }
}

void Backend::serverError(const CloudRow& row, const Json& body, const Continuation& callback, const std::string& text,
                          bool restart) {
    const CloudRow* rowPtr = &row;
    Action onOk = [this] { network_.ui().restart(); };
    // The repeat calls send, so the overlay, the recorder entry and the log record come again with
    // it. The restart flag overrides a Repeat row.
    if (row.onError == OnServerError::Repeat && !restart)
        onOk = [this, rowPtr, body, callback] { send(*rowPtr, body, callback); };
    network_.ui().alert("error", text, "OK", std::move(onOk));
}

// An empty optional means success; a text is the problem that onReply shows in the alert. Rows
// that neither patch nor rebuild skip the snapshot altogether.
std::optional<std::string> Backend::takeIn(const CloudRow& row, const Json& result, const Json& body) {
    if (!row.patch && !row.rebuild) return std::nullopt;
    // A reply of the wrong shape is the server's fault: the state stays as it
    // was, and the player gets the server-error alert, not the crash alert.
    PlayerState::Snapshot before = network_.player().snapshot();
    try {
        if (row.patch) row.patch(network_, result, body);
        // Rebuilds from the state just patched, so it must follow the patch. If it throws, the
        // patch is undone as well, although the patch itself had succeeded.
        if (row.rebuild) network_.initDB();
        return std::nullopt;
    } catch (const std::exception& e) {
        consolePrint(std::string("refused the reply of ") + row.wireName + ": " + e.what());
        network_.player().restore(std::move(before));
        // Back to the databases of the state before, which were built from it once already.
        if (row.rebuild) {
            // A second failure is only printed, so that the caller still gets the problem text and
            // the player the alert.
            try {
                network_.initDB();
            } catch (const std::exception& again) {
                consolePrint(std::string("rebuilding the databases failed: ") + again.what());
            }
        }
        return "unexpected reply from the server";
    }
}

// Ids that are not strings or are not in the inventory are left out. The record is written even
// when no item remains.
void Backend::logReceivedItems(const CloudRow& row, const Json& result) {
    Json items = Json::array();
    if (const Json* ids = plat::field(result, "items"); ids && ids->is_array()) {
        for (const Json& id : *ids) {
            const Json* item = id.is_string() ? network_.inventory().getItemByIDX(id.get<std::string>()) : nullptr;
            if (!item) continue;
            items.push_back(
                {{"grade", (*item)["grade"]}, {"equipNo", (*item)["equipNo"]}, {"quality", (*item)["quality"]}});
        }
    }
    network_.ui().log(Json{{"name", row.receivedLog}, {"items", std::move(items)}});
}

void Backend::createUser(const plat::Owner& owner, const Json& fields, Continuation callback) {
    callback = ownedBy(owner, std::move(callback));
    auto alive = alive_.watch();
    runtime_.recorder().record("backend", "sign-up");
    rest_.createUser(alive_, fields, [this, alive, callback](const plat::RestReply& reply) {
        if (!alive) return;
        if (reply.networkError) return transportFailure();
        // A refused sign-up ends here with a restart and the callback is not run, unlike loginUser
        // below.
        if (reply.error) return network_.ui().alert("error", *reply.error, "OK", [this] { network_.ui().restart(); });
        if (callback) callback(replyRecord(reply));
    });
}

void Backend::loginUser(const plat::Owner& owner, const Json& fields, Continuation callback) {
    callback = ownedBy(owner, std::move(callback));
    auto alive = alive_.watch();
    runtime_.recorder().record("backend", "log-in");
    rest_.loginUser(alive_, fields, [this, alive, callback](const plat::RestReply& reply) {
        if (!alive) return;
        if (reply.networkError) return transportFailure();
        // A login error raises no alert here: the callback gets the reply record for it too and
        // has to tell the two apart.
        if (callback) callback(replyRecord(reply));
    });
}

}  // namespace ov
