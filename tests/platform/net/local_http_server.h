#pragma once
// Real HTTP peers on 127.0.0.1 for the client tests: a well-behaved server
// (cpp-httplib) and a raw socket server that misbehaves on purpose.

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace plat::testing {

// Routes: /hello, /redirect (-> /hello), /loop (redirects forever), /missing
// (404), /broken (500), /slow (answers after 3 s), /echo (the request back
// as JSON), /big (256 KiB in 16 KiB chunks), /trickle (streams slowly).
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

// Accepts connections and answers every request in one fixed way: a reset, a
// body cut short, or (EchoHead) the raw request head as a 200 body, to see
// exactly what went over the wire.
class FaultServer {
public:
    enum class Fault { Reset, Truncated, EchoHead };
    explicit FaultServer(Fault fault);
    ~FaultServer();
    std::string url(const std::string& path) const;

private:
    void serve();

    Fault fault_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace plat::testing
