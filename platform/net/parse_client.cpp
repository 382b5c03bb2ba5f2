/*
 * Turns backend calls into HTTP requests and each finished HTTP event into a ParseResponse. The
 * public calls build a method, path and body for the private send(), which adds the headers and
 * notes the id in open_. When the Ended event comes, the id leaves open_ and readParseReply()
 * sorts the event into network error, backend error or response. A log-in reply also sets or
 * clears the session token that later requests carry.
 */
#include "platform/net/parse_client.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "platform/app/error.h"

namespace plat {

Json ParseResponse::toJson() const {
    Json out = {{"name", "parseResponse"},
                {"requestType", requestType},
                {"networkError", networkError},
                {"httpStatusCode", httpStatusCode}};
    if (error) out["error"] = *error;
    if (code) out["code"] = *code;
    if (response) out["response"] = *response;
    return out;
}

ParseResponse readParseReply(const std::string& requestType, const HttpEvent& event) {
    ParseResponse reply;
    reply.requestType = requestType;
    reply.httpStatusCode = event.status;
    // No body is parsed here and error stays empty, so a caller must test networkError as well as
    // error.
    if (event.isError) {
        reply.networkError = true;
        return reply;
    }
    std::optional<Json> body = parseJson(event.response);
    if (!body || !body->is_object()) {
        reply.error = "Unexpected reply from the server (HTTP " + std::to_string(event.status) + ")";
        return reply;
    }
    // An error member means failure whatever the HTTP status. Text is taken as it is and other
    // JSON is dumped, so an error of {"a":1} is reported as that text.
    if (const Json* error = field(*body, "error")) {
        reply.error = error->is_string() ? error->get<std::string>() : error->dump();
        if (const Json* code = field(*body, "code"); code && code->is_number()) reply.code = code->get<double>();
        return reply;
    }
    if (requestType == "functions" && !body->contains("result")) {
        reply.error = "Unexpected reply from the server (HTTP " + std::to_string(event.status) + ")";
        return reply;
    }
    reply.response = std::move(*body);
    return reply;
}

std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and a negative index into
    // hex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high half of the byte picks the first digit, the low half the second: '/' is
            // 0x2F, so 2 and 15 give %2F.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

ParseClient::~ParseClient() {
    // The listeners capture this, so no open request may outlive the client.
    for (HttpRequestId id : open_) http_.cancel(id);
}

HttpHeaders ParseClient::headers() const {
    HttpHeaders h = {{"X-Parse-Application-Id", config_.appId},
                     {"X-Parse-Revocable-Session", "1"},
                     {"Content-Type", "application/json"}};
    if (config_.apiKey) h["X-Parse-REST-API-Key"] = *config_.apiKey;
    if (sessionToken_) h["X-Parse-Session-Token"] = *sessionToken_;
    return h;
}

void ParseClient::send(std::string method, const std::string& path, std::string body, std::string requestType,
                       std::function<void(const ParseResponse&)> onReply) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = config_.endpoint + path;
    request.headers = headers();
    request.body = std::move(body);
    request.timeoutSeconds = config_.timeoutSeconds;
    // The listener needs the id that request() has yet to return, so both share this cell; it is
    // filled before a later network step runs the listener.
    auto id = std::make_shared<HttpRequestId>(0);
    *id = http_.request(std::move(request), [this, id, requestType, onReply = std::move(onReply)](const HttpEvent& event) {
        if (event.phase != HttpPhase::Ended) return;
        // Removed before the callback runs, so open_ no longer lists this request if the callback
        // destroys the client.
        open_.erase(*id);
        onReply(readParseReply(requestType, event));
    });
    open_.insert(*id);
}

void ParseClient::run(const std::string& name, const Json& params, ParseCallback callback) {
    send("POST", "functions/" + name, params.dump(), "functions", std::move(callback));
}

void ParseClient::loginUser(const Json& fields, ParseCallback callback) {
    std::string query;
    for (const auto& [key, value] : fields.items()) {
        if (!query.empty()) query += '&';
        query += urlEncode(key) + '=' + urlEncode(toText(value));
    }
    send("GET", "login?" + query, "", "login", [this, callback = std::move(callback)](const ParseResponse& reply) {
        // A network error says nothing about the session, so the old token stays. Any other reply
        // without a text token, a refused log-in included, clears it.
        if (!reply.networkError) {
            const Json* token = reply.response ? field(*reply.response, "sessionToken") : nullptr;
            if (token && token->is_string()) {
                sessionToken_ = token->get<std::string>();
            } else {
                sessionToken_.reset();
            }
        }
        callback(reply);
    });
}

void ParseClient::createUser(const Json& fields, ParseCallback callback) {
    send("POST", "users", fields.dump(), "users", std::move(callback));
}

void ParseClient::updateUser(const std::string& objectId, const Json& fields, ParseCallback callback) {
    check(sessionToken_.has_value(), "User must be logged in first, sessionToken cannot be nil.");
    send("PUT", "users/" + urlEncode(objectId), fields.dump(), "users", std::move(callback));
}

std::string ParseClient::timestampToISODate(double epochSeconds) {
    // The fraction is dropped: 1.9 becomes second 1, written 1970-01-01T00:00:01Z.
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace plat
