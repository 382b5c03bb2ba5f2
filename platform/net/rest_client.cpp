/*
 * Builds backend requests, sends them through the HTTP client and reads each final event into a
 * RestReply. The public calls wrap the caller's callback in its owner's guard and go through
 * send(), which needs a configured endpoint and adds the headers; readReply() then separates
 * network errors, backend errors and responses. The session token lives in a shared Session:
 * log-in writes it, send() attaches it and updateUser() demands it.
 */
#include "platform/net/rest_client.h"

#include <cmath>
#include <ctime>

#include "platform/app/error.h"
#include "platform/net/url_encoding.h"

namespace plat {

namespace {

const char* kNotLoggedIn = "User must be logged in first, sessionToken cannot be nil.";

// A missing field becomes empty text, so the log-in is still sent rather than refused here.
std::string fieldText(const Json& fields, const char* key) {
    const Json* value = field(fields, key);
    return value ? toText(*value) : std::string();
}

}  // namespace

std::string RestClient::url(const std::string& path) const {
    std::string base = config_.endpoint;
    // Lets the endpoint be given with or without its final slash: "/parse" and "/parse/" both turn
    // "users" into "/parse/users".
    if (!base.empty() && base.back() != '/') base += '/';
    return base + path;
}

HttpRequestId RestClient::send(const std::string& method, const std::string& path, const std::string& requestType,
                               const std::optional<Json>& body, std::function<void(const RestReply&)> onReply) {
    check(!config_.endpoint.empty(), "the backend client has not been configured");
    HttpRequest request;
    request.method = method;
    request.url = url(path);
    request.timeoutSeconds = config_.timeoutSeconds;
    request.headers["X-Parse-Application-Id"] = config_.appId;
    if (!config_.apiKey.empty()) request.headers["X-Parse-REST-API-Key"] = config_.apiKey;
    request.headers["X-Parse-Revocable-Session"] = "1";
    // The token is copied in now, so a log-in that completes later does not change a request
    // already sent.
    if (session_->token) request.headers["X-Parse-Session-Token"] = *session_->token;
    request.headers["Content-Type"] = "application/json";
    // Encoded now: later changes to the caller's record don't reach the wire.
    if (body) request.body = body->dump();
    // Two guards apply: alive_ covers this handler, while the public calls have already guarded
    // the caller's callback inside onReply.
    return http_.request(alive_, std::move(request),
                         [requestType, onReply = std::move(onReply)](const HttpEvent& event) {
                             if (event.phase != HttpPhase::Ended) return;
                             onReply(readReply(requestType, event));
                         });
}

HttpRequestId RestClient::run(const Owner& owner, const std::string& functionName, const Json& parameters,
                              RestCallback callback) {
    return send("POST", "functions/" + percentEncode(functionName), "functions", parameters,
                owner.guard(std::move(callback)));
}

HttpRequestId RestClient::loginUser(const Owner& owner, const Json& fields, RestCallback callback) {
    const std::string query =
        queryString({{"username", fieldText(fields, "username")}, {"password", fieldText(fields, "password")}});
    // Weak, so a waiting log-in neither keeps the session alive nor writes to one that is gone.
    std::weak_ptr<Session> session = session_;
    // Only the callback is under the caller's guard, so the token is still updated when the caller
    // goes away before the reply.
    auto onReply = [session, callback = owner.guard(std::move(callback))](const RestReply& reply) mutable {
        auto live = session.lock();
        // A network error leaves the old token in place; a refused log-in has no response and so
        // clears it.
        if (live && !reply.networkError) {
            const Json* token = reply.response ? field(*reply.response, "sessionToken") : nullptr;
            if (token && token->is_string()) live->token = token->get<std::string>();
            else live->token.reset();
        }
        callback(reply);
    };
    return send("GET", "login?" + query, "login", std::nullopt, std::move(onReply));
}

HttpRequestId RestClient::createUser(const Owner& owner, const Json& fields, RestCallback callback) {
    return send("POST", "users", "users", fields, owner.guard(std::move(callback)));
}

HttpRequestId RestClient::updateUser(const Owner& owner, const std::string& objectId, const Json& fields,
                                     RestCallback callback) {
    check(session_->token.has_value(), kNotLoggedIn);
    return send("PUT", "users/" + percentEncode(objectId), "users", fields, owner.guard(std::move(callback)));
}

RestReply RestClient::readReply(const std::string& requestType, const HttpEvent& event) {
    RestReply reply;
    reply.requestType = requestType;
    if (event.isError) {
        reply.networkError = true;
        reply.networkErrorText = event.errorText;
        return reply;
    }
    reply.httpStatusCode = event.status;
    std::optional<Json> body = parseJson(event.response);
    if (!body) {
        // An HTML error page from a proxy, say: report it as a backend error
        // rather than a success with nothing in it.
        reply.error = "unreadable reply from the server (HTTP " + std::to_string(event.status) + ")";
        return reply;
    }
    // The body decides, not the HTTP status: without an error member, readable JSON of any kind,
    // even an array, becomes the response.
    if (body->is_object() && body->contains("error")) {
        const Json& error = (*body)["error"];
        reply.error = error.is_string() ? error.get<std::string>() : error.dump();
        // The cast below drops a fraction, so 101.7 is kept as 101; NaN would fail the comparison
        // and leave code empty.
        std::optional<double> code = body->contains("code") ? readNumber((*body)["code"]) : std::nullopt;
        // Only a code a long can hold: a wild number is no code at all.
        if (code && std::abs(*code) < 1e9) reply.code = static_cast<long>(*code);
        return reply;
    }
    reply.response = std::move(*body);
    return reply;
}

std::string RestClient::timestampToISODate(std::int64_t epochSeconds) {
    std::time_t time = static_cast<std::time_t>(epochSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    // With a four-digit year the text takes 20 characters and a terminator; 0 gives
    // 1970-01-01T00:00:00Z.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace plat
