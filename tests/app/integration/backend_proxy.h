#pragma once
// Stands between the game and the local Parse server in the play tests: it
// passes every request on and keeps the result of every cloud function call,
// so a test can add up what the replies gave. One named function may be
// answered with a game-rule error instead, without reaching the server: a
// planted fault only the test process that owns the proxy can arrange.

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/json_util.h"

namespace ov::testing {

class BackendProxy {
public:
    // `endpoint`: a server set's endpoint, "http://127.0.0.1:1337/parse/".
    explicit BackendProxy(const std::string& endpoint);
    ~BackendProxy();
    BackendProxy(const BackendProxy&) = delete;
    BackendProxy& operator=(const BackendProxy&) = delete;

    // The endpoint to give the game in its place.
    std::string endpoint() const;
    // From now on calls of that cloud function get {"code": 141, "error": "planted fault: NAME"}.
    void failFunction(const std::string& name);
    // The "result" of each successful call of that cloud function, in order.
    std::vector<plat::Json> results(const std::string& name) const;
    // The session token of the last request that carried one.
    std::string sessionToken() const;
    // What the server set needs to call the server itself.
    const httplib::Headers& appHeaders() const { return appHeaders_; }
    // A cloud function called with the game's session, straight on the server; its result.
    plat::Json call(const std::string& name, const plat::Json& params = plat::Json::object()) const;

private:
    void pass(const httplib::Request& request, httplib::Response& response);

    std::string upstream_;  // "http://host:port"
    std::string path_;  // "/parse/"
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    httplib::Headers appHeaders_;
    mutable std::mutex mutex_;
    std::string failing_;
    std::map<std::string, std::vector<plat::Json>> results_;
    std::string session_;
};

}  // namespace ov::testing
