/*
 * Runs an HTTP server on a free loopback port and repeats each request it handles to the real
 * server, then hands the reply back. Handlers run on the server's threads while the test reads
 * from its own, so the session, the planted fault and the kept results are guarded by one mutex.
 * No lock is held during a request to the real server, so a slow reply doesn't block the test's
 * reads.
 */
#include "tests/app/integration/backend_proxy.h"

#include "tests/platform/net/serve_in_background.h"

#include <stdexcept>

namespace ov::testing {

namespace {

constexpr const char* kFunctions = "functions/";

}  // namespace

BackendProxy::BackendProxy(const std::string& endpoint) {
    const std::size_t host = endpoint.find("://");
    const std::size_t path = host == std::string::npos ? host : endpoint.find('/', host + 3);
    if (path == std::string::npos) throw std::invalid_argument("not an endpoint: " + endpoint);
    upstream_ = endpoint.substr(0, path);
    path_ = endpoint.substr(path);
    // Function paths are built by plain appending, so the path must end in a slash.
    if (path_.back() != '/') path_ += '/';
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { pass(request, response); };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    server_.Delete(".*", handler);
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    // Bound before the thread starts, so endpoint() has its port as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = plat::testing::serveInBackground(server_);
}

BackendProxy::~BackendProxy() {
    // Stop comes before join, since the thread ends only when the server stops listening.
    server_.stop();
    thread_.join();
}

std::string BackendProxy::endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + path_; }

void BackendProxy::failFunction(const std::string& name) {
    std::lock_guard lock(mutex_);
    // One name is held at a time; a second call replaces the first.
    failing_ = name;
}

std::vector<plat::Json> BackendProxy::results(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = results_.find(name);
    return it == results_.end() ? std::vector<plat::Json>{} : it->second;
}

std::string BackendProxy::sessionToken() const {
    std::lock_guard lock(mutex_);
    return session_;
}

// Goes past the proxy, so the call is neither kept in results() nor hit by the planted fault. A
// failed request or a status other than 200 gives a null value.
plat::Json BackendProxy::call(const std::string& name, const plat::Json& params) const {
    httplib::Headers headers;
    {
        std::lock_guard lock(mutex_);
        headers = appHeaders_;
        headers.emplace("X-Parse-Session-Token", session_);
    }
    plat::Json body = params;
    body["version"] = 1;
    httplib::Client server(upstream_);
    auto reply = server.Post(path_ + kFunctions + name, headers, body.dump(), "application/json");
    if (!reply || reply->status != 200) return plat::Json();
    return plat::parseJson(reply->body).value_or(plat::Json()).value("result", plat::Json());
}

void BackendProxy::pass(const httplib::Request& request, httplib::Response& response) {
    const std::string functionPath = path_ + kFunctions;
    // POST /parse/functions/getUser counts as a call of "getUser"; other requests are passed on
    // without being recorded.
    const bool isFunction = request.method == "POST" && request.path.rfind(functionPath, 0) == 0;
    const std::string function = isFunction ? request.path.substr(functionPath.size()) : "";
    httplib::Headers headers;
    for (const auto& [key, value] : request.headers) {
        if (key.rfind("X-Parse-", 0) == 0) headers.emplace(key, value);
    }
    {
        std::lock_guard lock(mutex_);
        for (const char* key : {"X-Parse-Application-Id", "X-Parse-REST-API-Key"}) {
            // The headers are a multimap, so the count check keeps the first value and stops one
            // entry being added per request. The session below is the opposite: the latest wins,
            // even on a request the fault then answers.
            if (request.has_header(key) && !appHeaders_.count(key))
                appHeaders_.emplace(key, request.get_header_value(key));
        }
        if (request.has_header("X-Parse-Session-Token")) session_ = request.get_header_value("X-Parse-Session-Token");
        if (isFunction && function == failing_) {
            response.status = 400;
            response.set_content(plat::Json{{"code", 141}, {"error", "planted fault: " + function}}.dump(),
                                 "application/json");
            return;
        }
    }
    httplib::Client server(upstream_);
    server.set_read_timeout(30);
    const std::string type = request.get_header_value("Content-Type");
    // The target is used because, unlike the path, it still has the query string.
    httplib::Result reply = request.method == "GET"    ? server.Get(request.target, headers)
                            : request.method == "POST" ? server.Post(request.target, headers, request.body, type)
                            : request.method == "PUT"  ? server.Put(request.target, headers, request.body, type)
                                                       : server.Delete(request.target, headers, request.body, type);
    if (!reply) {
        response.status = 502;
        return;
    }
    response.status = reply->status;
    response.set_content(reply->body, reply->get_header_value("Content-Type"));
    if (!isFunction || reply->status != 200) return;
    auto parsed = plat::parseJson(reply->body);
    // A reply with status 200 but no "result" still reaches the game and adds no entry here.
    if (!parsed || !parsed->is_object() || !parsed->contains("result")) return;
    std::lock_guard lock(mutex_);
    // Stored before the handler returns, and so before the response is sent: once the game has its
    // reply, results() already has the entry.
    results_[function].push_back((*parsed)["result"]);
}

}  // namespace ov::testing
