#pragma once
// A raw HTTP/1.1 peer on 127.0.0.1 that keeps connections alive and answers
// every request with 200 and a fixed body, except requests that hold the drop
// marker (in the head or the body): it reads those whole, then closes the
// connection without a word. It counts what it read, so a test sees how often
// a request really reached the peer. Given an upstream port, it passes every
// other request on to that server (one upstream connection per request) and
// its answer back, keeping the client's connection alive: a proxy in front of
// the local backend that drops just the marked call.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace plat::testing {

class DroppingServer {
public:
    explicit DroppingServer(std::string dropMarker = "drop", std::string answerBody = "{}", int upstreamPort = 0);
    ~DroppingServer();
    DroppingServer(const DroppingServer&) = delete;
    DroppingServer& operator=(const DroppingServer&) = delete;

    std::string url(const std::string& path) const;
    int port() const { return port_; }
    // How many whole requests for this path arrived.
    int deliveries(const std::string& path) const;
    // How many whole requests with the drop marker arrived.
    int dropped() const { return dropped_; }
    int connections() const { return connections_; }

private:
    void serve();
    // Reads and answers requests on one connection until it closes or a
    // request is dropped.
    void converse(int connection);
    // The upstream server's answer to one request, its connection header made keep-alive.
    std::string relay(const std::string& request) const;

    std::string dropMarker_;
    std::string answerBody_;
    int upstreamPort_ = 0;
    std::atomic<int> dropped_{0};
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::map<std::string, int> deliveries_;
    std::thread thread_;
};

}  // namespace plat::testing
