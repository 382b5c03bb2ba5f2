#pragma once
// The client of the hosted backend's REST API (a Parse server): cloud
// functions, log-in, sign-up and user update, with the application's headers
// and the session token of the last log-in. Each request's callback gets
// exactly one RestReply when the request has ended.
//
// Credentials travel URL-encoded in the log-in query or inside JSON bodies,
// and nothing here logs a request.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/json/json_util.h"
#include "platform/app/life_token.h"
#include "platform/net/http.h"

namespace plat {

// The backend's error code for a session token it no longer knows.
inline constexpr long kInvalidSessionToken = 209;

struct RestConfig {
    std::string appId;
    std::string apiKey;  // empty: no REST key header (one server set has none)
    std::string endpoint;  // base URL, ".../parse/"
    // A backend that never answers ends as a transport failure after this.
    double timeoutSeconds = 30;
};

// The reply record of one request ("parseResponse").
struct RestReply {
    std::string requestType;  // "functions", "login" or "users"
    bool networkError = false;  // no HTTP answer
    std::string networkErrorText;  // the transport's words, for alerts
    long httpStatusCode = 0;
    std::optional<std::string> error;  // the backend's error text
    std::optional<long> code;  // the backend's error code
    std::optional<Json> response;  // the decoded body; only when there is no error
};

using RestCallback = std::function<void(const RestReply&)>;

class RestClient {
public:
    explicit RestClient(HttpClient& http) : http_(http), session_(std::make_shared<Session>()) {}

    // A new configuration starts a new session: the token of the last one is
    // dropped (it may have been revoked, and belongs to that configuration).
    void init(RestConfig config) {
        config_ = std::move(config);
        clearSessionToken();
    }
    const RestConfig& config() const { return config_; }

    // Each reply reaches its callback only while the owner that asked lives;
    // the client's own state (the session token) follows every answer.
    // POST functions/<name> with the parameters as the JSON body; the reply's
    // response is {result}.
    HttpRequestId run(const Owner& owner, const std::string& functionName, const Json& parameters,
                      RestCallback callback);
    // GET login?username=..&password=..; every answer sets the session token
    // from its "sessionToken" (none when absent).
    HttpRequestId loginUser(const Owner& owner, const Json& fields, RestCallback callback);
    // POST users; the reply's session token is not kept (the caller logs in).
    HttpRequestId createUser(const Owner& owner, const Json& fields, RestCallback callback);
    // PUT users/<objectId>; raises a ScriptError when nobody is logged in.
    HttpRequestId updateUser(const Owner& owner, const std::string& objectId, const Json& fields,
                             RestCallback callback);

    void cancel(HttpRequestId id) { http_.cancel(id); }

    const std::optional<std::string>& sessionToken() const { return session_->token; }
    void clearSessionToken() { session_->token.reset(); }

    // Epoch seconds as UTC text, "%Y-%m-%dT%H:%M:%SZ".
    static std::string timestampToISODate(std::int64_t epochSeconds);

    // Reads an HTTP event as the backend's reply record.
    static RestReply readReply(const std::string& requestType, const HttpEvent& event);

private:
    HttpRequestId send(const std::string& method, const std::string& path, const std::string& requestType,
                       const std::optional<Json>& body, std::function<void(const RestReply&)> onReply);
    std::string url(const std::string& path) const;

    // Shared with log-in replies still in flight, which may outlive the client.
    struct Session {
        std::optional<std::string> token;
    };

    HttpClient& http_;
    RestConfig config_;
    std::shared_ptr<Session> session_;
    LifeToken alive_;  // the requests are the client's; their answers go with it
};

}  // namespace plat
