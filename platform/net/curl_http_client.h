#pragma once
// The real HTTP client: libcurl's multi interface, driven from the network
// step of each frame, so nothing ever blocks the game thread. Redirects are
// followed (http and https only); a request's time-out covers the whole
// transfer. Requests other than GET always go on a fresh connection, so a
// peer that drops one is a transport failure, never a silent second sending.

#include <map>
#include <memory>

#include "platform/net/queued_http_client.h"

namespace plat {

class CurlHttpClient : public QueuedHttpClient {
public:
    explicit CurlHttpClient(App& app);
    ~CurlHttpClient() override;

    // Sleeps until a transfer has something to do or maxMs pass; for loops
    // that have nothing else to wait on (tests, headless tools).
    void waitForActivity(int maxMs);

private:
    struct Transfer;

    void start(HttpRequestId id, const HttpRequest& request) override;
    void stop(HttpRequestId id) override;
    void poll() override;
    void finish(Transfer& transfer, int result);
    void reportProgress(Transfer& transfer);
    void failAtOnce(HttpRequestId id, const std::string& text);

    void* multi_ = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace plat
