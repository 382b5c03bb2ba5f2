#pragma once
// Asynchronous HTTP as the game sees it. Requests are started from the game
// thread; completions are delivered on the game thread in the network step of
// a frame. The real client is libcurl's multi interface; tests use the
// recording fake.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/app/owner.h"

namespace plat {

using HttpHeaders = std::map<std::string, std::string>;

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT
    std::string url;
    HttpHeaders headers;
    std::string body;
    double timeoutSeconds = 30;
    // When set, the body is written to this file: first under a temporary
    // name, renamed only when complete.
    std::optional<std::string> downloadPath;
    bool wantProgress = false;
};

enum class HttpPhase { Began, Progress, Ended };

struct HttpEvent {
    HttpPhase phase = HttpPhase::Ended;
    bool isError = false;  // transport failure (no HTTP answer)
    long status = 0;  // HTTP status, 0 when none
    std::string response;  // body text (empty for downloads)
    std::string file;  // downloaded file path
    std::string errorText;  // transport error description
    std::int64_t bytesTransferred = 0;
    std::int64_t bytesEstimated = -1;  // -1 when unknown
    HttpHeaders responseHeaders;
};

using HttpRequestId = std::uint64_t;
using HttpListener = std::function<void(const HttpEvent&)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The listener gets at most one Ended event; Began/Progress only when
    // asked; nothing once its owner is gone.
    HttpRequestId request(const Owner& owner, HttpRequest request, HttpListener listener) {
        return send(std::move(request), owner.guard(std::move(listener)));
    }
    // A cancelled request delivers nothing more and leaves no partial file.
    virtual void cancel(HttpRequestId id) = 0;

protected:
    virtual HttpRequestId send(HttpRequest request, HttpListener listener) = 0;
};

}  // namespace plat
