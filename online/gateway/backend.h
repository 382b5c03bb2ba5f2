#pragma once
// The one way to the backend: the call convention every cloud wrapper shares
// (overlay, request, log record, and on the reply the patch of the player
// state or the alert that restarts or repeats), and the two account wrappers.

#include <functional>
#include <optional>
#include <string>

#include "online/gateway/cloud_catalogue.h"
#include "online/gateway/server_set.h"
#include "platform/app/life_token.h"
#include "platform/app/owner.h"
#include "platform/json/json_util.h"
#include "platform/net/rest_client.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

// A continuation of a backend wrapper; gets what the call's row hands on
// (the reply record, its response, its result, the new item ids or null).
using Continuation = std::function<void(const plat::Json&)>;

class Backend {
public:
    // Replies patch the state of network, as their rows say.
    Backend(plat::Runtime& runtime, ModuleNetwork& network);
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The status check configures the client once per start.
    void configure(const ServerSet& set);
    void setServerTarget(std::string target) { serverTarget_ = std::move(target); }
    const std::string& serverTarget() const { return serverTarget_; }
    plat::RestClient& rest() { return rest_; }

    // Account wrappers (no overlay, not logged).
    void createUser(const plat::Owner& owner, const plat::Json& fields, Continuation callback);
    void loginUser(const plat::Owner& owner, const plat::Json& fields, Continuation callback);

    // Sends the row's cloud function with fields and `version`. The reply
    // does what the row says whoever asked; only the continuation waits for
    // its owner, and is skipped once the owner is gone.
    void call(const plat::Owner& owner, const CloudRow& row, plat::Json fields, Continuation callback);
    // The network alert; its button restarts.
    void transportFailure();

private:
    void send(const CloudRow& row, const plat::Json& body, Continuation callback);
    void onReply(const CloudRow& row, const plat::Json& body, const Continuation& callback,
                 const plat::RestReply& reply);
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

    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    plat::RestClient rest_;
    // Replies that arrive after the gateway is gone find this ended.
    plat::LifeToken alive_;
    std::string serverTarget_;
};

}  // namespace ov
