#pragma once
// The half every HttpClient shares: the table of open requests, and an outbox
// of events that the network step of each frame hands to the listeners. A
// transport (curl, or the test fake) only starts, stops and posts.
//
// Cancelling drops whatever the outbox still holds for the request, so a
// cancelled request never hears anything again. A download's file is written
// under a temporary name and renamed to its final name when its Ended event is
// delivered, so neither a cancel nor a failure leaves a partial file behind.

#include <deque>
#include <map>
#include <string>

#include "platform/app/app.h"
#include "platform/net/http.h"

namespace plat {

class QueuedHttpClient : public HttpClient {
public:
    explicit QueuedHttpClient(App& app);
    ~QueuedHttpClient() override;
    QueuedHttpClient(const QueuedHttpClient&) = delete;
    QueuedHttpClient& operator=(const QueuedHttpClient&) = delete;

    void cancel(HttpRequestId id) final;

    // True from request() until its Ended event has been delivered or it was cancelled.
    bool isOpen(HttpRequestId id) const { return open_.count(id) != 0; }
    std::size_t openCount() const { return open_.size(); }

    // The temporary name a download is written under until it is complete.
    static std::string partFileName(const std::string& downloadPath, HttpRequestId id);

protected:
    HttpRequestId send(HttpRequest request, HttpListener listener) final;
    // The transport takes up a new request / abandons a running one.
    virtual void start(HttpRequestId id, const HttpRequest& request) = 0;
    virtual void stop(HttpRequestId id) = 0;
    // Runs at the start of every network step, before the outbox is delivered.
    virtual void poll() {}

    // Queues an event for the next network step. For a finished download pass
    // the temporary file: it becomes event.file on delivery.
    void post(HttpRequestId id, HttpEvent event, std::string partFile = {});

    App& app() { return app_; }

private:
    struct Delivery {
        HttpRequestId id;
        HttpEvent event;
        std::string partFile;
        std::uint64_t serial;
    };
    struct Open {
        HttpListener listener;
    };

    void networkStep();
    void deliver(Delivery delivery);

    App& app_;
    ListenerId hook_ = 0;
    HttpRequestId lastId_ = 0;
    std::uint64_t lastSerial_ = 0;
    std::map<HttpRequestId, Open> open_;
    std::deque<Delivery> outbox_;
};

}  // namespace plat
