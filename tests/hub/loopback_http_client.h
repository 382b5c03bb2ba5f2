#pragma once
// A plain HTTP client for the end-to-end test while the platform's libcurl
// client is not in the tree: each request runs on its own thread, and poll()
// delivers finished ones on the calling thread, as the frame's network step does.

#include "platform/net/http.h"

#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ov::hub::testing {

class LoopbackHttpClient : public plat::HttpClient {
public:
    ~LoopbackHttpClient() override {
        for (auto& [id, job] : jobs_) job->worker.join();
    }

    plat::HttpRequestId request(plat::HttpRequest request, plat::HttpListener listener) override {
        const plat::HttpRequestId id = nextId_++;
        auto job = std::make_unique<Job>();
        job->listener = std::move(listener);
        Job* raw = job.get();
        raw->worker = std::thread([raw, request = std::move(request)] { raw->event = perform(request); raw->done = true; });
        jobs_.emplace(id, std::move(job));
        return id;
    }

    void cancel(plat::HttpRequestId id) override {
        if (const auto found = jobs_.find(id); found != jobs_.end()) found->second->cancelled = true;
    }

    // Delivers every finished, uncancelled request.
    void poll() {
        std::vector<std::pair<plat::HttpListener, plat::HttpEvent>> finished;
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            Job& job = *it->second;
            if (!job.done) {
                ++it;
                continue;
            }
            job.worker.join();
            if (!job.cancelled) finished.emplace_back(std::move(job.listener), std::move(job.event));
            it = jobs_.erase(it);
        }
        for (auto& [listener, event] : finished) listener(event);
    }

private:
    struct Job {
        plat::HttpListener listener;
        plat::HttpEvent event;
        std::atomic<bool> done = false;
        bool cancelled = false;
        std::thread worker;
    };

    static plat::HttpEvent perform(const plat::HttpRequest& request) {
        // "http://host:port/path?query"
        const std::string rest = request.url.substr(std::string("http://").size());
        const std::size_t slash = rest.find('/');
        httplib::Client client("http://" + rest.substr(0, slash));
        const auto seconds = static_cast<time_t>(request.timeoutSeconds);
        const auto micros = static_cast<time_t>((request.timeoutSeconds - double(seconds)) * 1e6);
        client.set_connection_timeout(seconds, micros);
        client.set_read_timeout(seconds, micros);
        httplib::Headers headers;
        std::string contentType = "text/plain";
        for (const auto& [name, value] : request.headers) {
            if (name == "Content-Type") {
                contentType = value;
            } else {
                headers.emplace(name, value);
            }
        }
        plat::HttpEvent event;
        event.phase = plat::HttpPhase::Ended;
        const auto result = client.Post(rest.substr(slash), headers, request.body, contentType);
        if (!result) {
            event.isError = true;
            event.errorText = httplib::to_string(result.error());
            return event;
        }
        event.status = result->status;
        event.response = result->body;
        return event;
    }

    plat::HttpRequestId nextId_ = 1;
    std::map<plat::HttpRequestId, std::unique_ptr<Job>> jobs_;
};

}  // namespace ov::hub::testing
