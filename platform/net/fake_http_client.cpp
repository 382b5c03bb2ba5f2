/*
 * Records the requests it is given and turns each test call into an HttpEvent. The answering
 * methods never run a listener themselves: they queue through post(), and the base class's network
 * step does the rest, including dropping answers to cancelled requests and renaming finished
 * downloads.
 */
#include "platform/net/fake_http_client.h"

#include <fstream>

#include "platform/app/error.h"

namespace plat {

void FakeHttpClient::start(HttpRequestId id, const HttpRequest& request) { sent.push_back({id, request}); }

// The reference points into sent, so a later request can invalidate it when the vector grows.
const FakeHttpClient::Sent& FakeHttpClient::last() const {
    check(!sent.empty(), "no request was made");
    return sent.back();
}

const FakeHttpClient::Sent& FakeHttpClient::byId(HttpRequestId id) const {
    for (const Sent& s : sent) {
        if (s.id == id) return s;
    }
    raise("no request with id " + std::to_string(id));
}

// Hides the base class's private deliver(), which runs the listener; this one only queues.
void FakeHttpClient::deliver(HttpRequestId id, HttpEvent event) { post(id, std::move(event)); }

void FakeHttpClient::begin(HttpRequestId id) {
    HttpEvent event;
    event.phase = HttpPhase::Began;
    post(id, std::move(event));
}

void FakeHttpClient::progress(HttpRequestId id, std::int64_t bytes, std::int64_t estimated) {
    HttpEvent event;
    event.phase = HttpPhase::Progress;
    event.bytesTransferred = bytes;
    event.bytesEstimated = estimated;
    post(id, std::move(event));
}

void FakeHttpClient::answer(HttpRequestId id, std::string body, long status, HttpHeaders headers) {
    // The phase keeps its default, Ended, so delivering this event closes the request.
    HttpEvent event;
    event.status = status;
    event.bytesTransferred = static_cast<std::int64_t>(body.size());
    event.bytesEstimated = event.bytesTransferred;
    event.response = std::move(body);
    event.responseHeaders = std::move(headers);
    post(id, std::move(event));
}

void FakeHttpClient::answerDownload(HttpRequestId id, const std::string& content, long status) {
    const HttpRequest& request = byId(id).request;
    check(request.downloadPath.has_value(), "request " + std::to_string(id) + " is not a download");
    HttpEvent event;
    event.status = status;
    event.bytesTransferred = static_cast<std::int64_t>(content.size());
    event.bytesEstimated = event.bytesTransferred;
    // Outside 200 to 299 no file is written: a 404 ends with file empty, though the byte counts
    // still follow content.
    if (status < 200 || status >= 300) return post(id, std::move(event));
    const std::string part = partFileName(*request.downloadPath, id);
    // The temporary stream closes at the end of this statement, so the data is flushed before
    // post() queues the rename.
    std::ofstream(part, std::ios::binary) << content;
    event.file = *request.downloadPath;
    post(id, std::move(event), part);
}

void FakeHttpClient::fail(HttpRequestId id, std::string errorText) {
    HttpEvent event;
    event.isError = true;
    event.errorText = std::move(errorText);
    post(id, std::move(event));
}

}  // namespace plat
