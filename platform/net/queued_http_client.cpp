/*
 * Keeps the open requests and carries events from a transport to their listeners. send() registers
 * a request and starts it, the transport calls post() as things happen, and networkStep() polls,
 * then delivers in posting order. An event counts only while its id is in open_; cancel() or the
 * delivery of an Ended event takes it out.
 */
#include "platform/net/queued_http_client.h"

#include <cstdio>
#include <system_error>

namespace plat {

QueuedHttpClient::QueuedHttpClient(App& app) : app_(app) {
    hook_ = app_.addFrameHook(FramePhase::Network, [this] { networkStep(); });
}

QueuedHttpClient::~QueuedHttpClient() {
    // The hook captures this, so it goes first. Undelivered events reach nobody, and their part
    // files are deleted.
    app_.removeFrameHook(FramePhase::Network, hook_);
    for (const Delivery& d : outbox_) {
        if (!d.partFile.empty()) std::remove(d.partFile.c_str());
    }
}

std::string QueuedHttpClient::partFileName(const std::string& downloadPath, HttpRequestId id) {
    return downloadPath + ".part" + std::to_string(id);
}

HttpRequestId QueuedHttpClient::send(HttpRequest request, HttpListener listener) {
    const HttpRequestId id = ++lastId_;
    open_[id] = Open{std::move(listener)};
    start(id, request);
    return id;
}

void QueuedHttpClient::cancel(HttpRequestId id) {
    if (open_.erase(id) == 0) return;
    // The transport may already have finished by now, since a request stays open until its Ended
    // event is delivered.
    stop(id);
    for (auto it = outbox_.begin(); it != outbox_.end();) {
        if (it->id != id) {
            ++it;
            continue;
        }
        if (!it->partFile.empty()) std::remove(it->partFile.c_str());
        it = outbox_.erase(it);
    }
}

void QueuedHttpClient::post(HttpRequestId id, HttpEvent event, std::string partFile) {
    outbox_.push_back({id, std::move(event), std::move(partFile), ++lastSerial_});
}

void QueuedHttpClient::networkStep() {
    poll();
    // Only what was queued before this step: a listener that starts a new
    // request, or a fake answering from inside a listener, is heard next frame.
    const std::uint64_t last = lastSerial_;
    while (!outbox_.empty() && outbox_.front().serial <= last) {
        // Taken out before delivery, because the listener may cancel requests and so erase from
        // the outbox.
        Delivery delivery = std::move(outbox_.front());
        outbox_.pop_front();
        deliver(std::move(delivery));
    }
}

void QueuedHttpClient::deliver(Delivery delivery) {
    auto found = open_.find(delivery.id);
    if (found == open_.end()) {
        if (!delivery.partFile.empty()) std::remove(delivery.partFile.c_str());
        return;
    }
    HttpEvent& event = delivery.event;
    if (!delivery.partFile.empty()) {
        if (std::rename(delivery.partFile.c_str(), event.file.c_str()) != 0) {
            std::remove(delivery.partFile.c_str());
            event.isError = true;
            event.errorText = "could not store the download: " + std::generic_category().message(errno);
            event.file.clear();
        }
    }
    // Copied, since erasing the entry, here or through a cancel inside the listener, would destroy
    // the function being called.
    HttpListener listener = found->second.listener;
    if (event.phase == HttpPhase::Ended) open_.erase(found);
    if (listener) app_.guard("network listener", [&] { listener(event); });
}

}  // namespace plat
