/*
 * Stands in for the network without doing any I/O: request() files the listener under a new id and
 * returns, so nothing is heard until the test acts. begin(), answer() and fail() each build an
 * event and hand it to deliver(), which looks the listener up by id. An Ended event or a cancel
 * removes the listener, and later events for that id are dropped silently. The request itself
 * stays in `sent` for inspection.
 */
#pragma once
// A recording HTTP client for the hub tests: keeps every request and lets the
// test answer it with the phases it chooses.

#include "platform/net/http.h"

#include <map>
#include <string>
#include <vector>

namespace ov::hub::testing {

class FakeHttpClient : public plat::HttpClient {
public:
    struct Sent {
        plat::HttpRequestId id;
        plat::HttpRequest request;
    };

    plat::HttpRequestId request(plat::HttpRequest request, plat::HttpListener listener) override {
        const plat::HttpRequestId id = nextId_++;
        sent.push_back({id, request});
        listeners_[id] = std::move(listener);
        return id;
    }

    void cancel(plat::HttpRequestId id) override {
        cancelled.push_back(id);
        listeners_.erase(id);
    }

    bool isOpen(plat::HttpRequestId id) const { return listeners_.count(id) != 0; }

    // Delivers one phase; Ended closes the request.
    void deliver(plat::HttpRequestId id, plat::HttpEvent event) {
        const auto found = listeners_.find(id);
        if (found == listeners_.end()) return;
        // Copied because the stored listener may be erased before the call. Erasing first means
        // the request already reads as closed inside the callback, which may also start or cancel
        // requests.
        plat::HttpListener listener = found->second;
        if (event.phase == plat::HttpPhase::Ended) listeners_.erase(found);
        listener(event);
    }

    void begin(plat::HttpRequestId id) {
        plat::HttpEvent event;
        event.phase = plat::HttpPhase::Began;
        deliver(id, std::move(event));
    }

    void answer(plat::HttpRequestId id, std::string body, long status = 200) {
        plat::HttpEvent event;
        event.phase = plat::HttpPhase::Ended;
        event.status = status;
        event.response = std::move(body);
        deliver(id, std::move(event));
    }

    void fail(plat::HttpRequestId id, std::string errorText = "timed out") {
        plat::HttpEvent event;
        event.phase = plat::HttpPhase::Ended;
        event.isError = true;
        event.errorText = std::move(errorText);
        deliver(id, std::move(event));
    }

    // Needs at least one request. The reference can dangle after the next request, when the vector
    // may reallocate.
    const Sent& last() const { return sent.back(); }

    std::vector<Sent> sent;
    std::vector<plat::HttpRequestId> cancelled;

private:
    // Starts at 1, so an id of 0 matches no request.
    plat::HttpRequestId nextId_ = 1;
    std::map<plat::HttpRequestId, plat::HttpListener> listeners_;
};

}  // namespace ov::hub::testing
