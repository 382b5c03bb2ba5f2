/*
 * Sends JSON POST requests to the configured server and remembers the UID that an account reply
 * brings. Each Req method builds its body and passes it to post, whose callback hands the answer
 * to onReply. initialize has to run before any request, because it supplies the address, the
 * account fields and the HTTP client pointer that post uses.
 */
#include "online/popups/network.h"

#include "core/functions.h"
#include "platform/settings/settings.h"

namespace ov {

void Network::initialize(const plat::Settings& settings, plat::HttpClient& http) {
    headers_ = {{"Content-Type", "application/json"}};
    url_ = settings.text("devServer.url");
    nickName_ = settings.text("devServer.nickName");
    userKey_ = settings.text("devServer.userKey");
    http_ = &http;
}

plat::Json Network::accountBody() const {
    return {{"NickName", nickName_}, {"UserKey", userKey_}, {"UserKeyType", UserKeyType()}};
}

void Network::ReqCheckVersion() { post("/Login/ReqCheckVersion", {{"Version", "1.0.0"}}, Reply::Version); }
void Network::ReqLoginProcessor() { post("/Login/ReqLoginProcessor", accountBody(), Reply::Account); }
void Network::ReqCreateUserProcessor() { post("/Login/ReqCreateUserProcessor", accountBody(), Reply::Account); }
void Network::ReqUserInfoProcessor() {
    // Until an account reply has carried a UID, this sends JSON null in its place.
    post("/Login/ReqUserInfoProcessor", {{"UID", uid_.value_or(nullptr)}}, Reply::Account);
}

void Network::post(const std::string& path, const plat::Json& body, Reply kind) {
    plat::HttpRequest request;
    request.method = "POST";
    request.url = url_ + path;
    request.headers = headers_;
    request.body = body.dump();
    http_->request(alive_, std::move(request), [this, kind](const plat::HttpEvent& event) { onReply(event, kind); });
}

void Network::onReply(const plat::HttpEvent& event, Reply kind) {
    if (event.phase != plat::HttpPhase::Ended) return;
    // A transport error and a body that does not parse both leave the reply empty, so they share
    // one log entry and uid_ keeps its former value.
    auto reply = event.isError ? std::nullopt : plat::parseJson(event.response);
    if (!reply) {
        print_r({{"isError", event.isError},
                 {"status", event.status},
                 {"response", event.response},
                 {"errorText", event.errorText}});
        return;
    }
    if (kind == Reply::Account && reply->is_object() && reply->contains("UID")) uid_ = (*reply)["UID"];
}

}  // namespace ov
