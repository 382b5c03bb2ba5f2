#pragma once
// The hosted backend's REST API (Parse): cloud functions, log-in, sign-up and
// user update with a session token. Every request ends in exactly one
// ParseResponse, delivered on the game thread. Credentials and the session
// token are never printed or logged.

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/json/json_util.h"
#include "platform/net/http.h"

namespace plat {

struct ParseConfig {
    std::string appId;
    std::optional<std::string> apiKey;  // the global set has none
    std::string endpoint;               // ends in "/parse/"
    double timeoutSeconds = 30;         // a backend that never answers is a transport failure
};

// The reply record of every request.
struct ParseResponse {
    std::string requestType;     // "functions", "login" or "users"
    bool networkError = false;   // no HTTP answer (also a time-out)
    long httpStatusCode = 0;
    std::optional<std::string> error;  // the backend's text, or ours for an unusable reply
    std::optional<double> code;
    std::optional<Json> response;      // only when there is no error

    // {name "parseResponse", requestType, networkError, httpStatusCode, error?, code?, response?}
    Json toJson() const;
};

// Reads an HTTP answer as the backend's reply. A body that is no JSON object
// (a proxy's 502 page) and a function reply without `result` are errors.
ParseResponse readParseReply(const std::string& requestType, const HttpEvent& event);

// application/x-www-form-urlencoded escaping of one query value.
std::string urlEncode(const std::string& text);

using ParseCallback = std::function<void(const ParseResponse&)>;

class ParseClient {
public:
    explicit ParseClient(HttpClient& http) : http_(http) {}
    ~ParseClient();  // cancels what is still in flight
    ParseClient(const ParseClient&) = delete;
    ParseClient& operator=(const ParseClient&) = delete;

    void init(ParseConfig config) { config_ = std::move(config); }
    const ParseConfig& config() const { return config_; }

    // POST functions/<name>; the body is encoded now.
    void run(const std::string& name, const Json& params, ParseCallback callback);
    // GET login?username=..&password=..; the reply's sessionToken becomes the
    // client's token (a reply without one clears it).
    void loginUser(const Json& fields, ParseCallback callback);
    // POST users; keeps no token from the reply.
    void createUser(const Json& fields, ParseCallback callback);
    // PUT users/<objectId>; raises a ScriptError when not logged in.
    void updateUser(const std::string& objectId, const Json& fields, ParseCallback callback);

    void clearSessionToken() { sessionToken_.reset(); }
    bool hasSessionToken() const { return sessionToken_.has_value(); }

    // UTC text "%Y-%m-%dT%H:%M:%SZ".
    static std::string timestampToISODate(double epochSeconds);

private:
    HttpHeaders headers() const;
    void send(std::string method, const std::string& path, std::string body, std::string requestType,
              std::function<void(const ParseResponse&)> onReply);

    HttpClient& http_;
    ParseConfig config_;
    std::optional<std::string> sessionToken_;
    std::set<HttpRequestId> open_;
};

}  // namespace plat
