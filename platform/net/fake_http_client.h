#pragma once
// A recording HTTP client for tests: keeps every request, and lets the test
// answer each one by hand. Answers are heard in the next network step, as
// with the real client, so a test runs a frame (advanceFrames(1)) to see them.

#include <string>
#include <vector>

#include "platform/net/queued_http_client.h"

namespace plat {

class FakeHttpClient : public QueuedHttpClient {
public:
    struct Sent {
        HttpRequestId id;
        HttpRequest request;
    };

    explicit FakeHttpClient(App& app) : QueuedHttpClient(app) {}

    // Every request made, oldest first.
    std::vector<Sent> sent;
    // Every open request that was cancelled, in order.
    std::vector<HttpRequestId> cancelled;

    const Sent& last() const;
    const Sent& byId(HttpRequestId id) const;

    void begin(HttpRequestId id);
    void progress(HttpRequestId id, std::int64_t bytes, std::int64_t estimated = -1);
    void answer(HttpRequestId id, std::string body, long status = 200, HttpHeaders headers = {});
    // Answers a download: writes the content as the finished file.
    void answerDownload(HttpRequestId id, const std::string& content, long status = 200);
    // A transport failure (no HTTP answer).
    void fail(HttpRequestId id, std::string errorText = "timed out");
    // Any event, as given.
    void deliver(HttpRequestId id, HttpEvent event);

private:
    void start(HttpRequestId id, const HttpRequest& request) override;
    void stop(HttpRequestId id) override { cancelled.push_back(id); }
};

}  // namespace plat
