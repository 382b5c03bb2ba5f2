/*
 * Runs two HTTP peers on loopback, each on a background thread that its constructor starts and its
 * destructor joins. The first registers its routes on an httplib server, binds a port and only
 * then starts serving. The second runs its own accept loop on a raw socket, takes one connection
 * at a time and ends it in the way chosen at construction. Both share a stop flag with their
 * thread, and the destructors set it before joining so that waiting code can leave early. The port
 * is known once a constructor returns, so url() can be used from then on.
 */
#include "tests/platform/net/local_http_server.h"

#include "tests/platform/net/serve_in_background.h"
#include "tests/platform/net/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace plat::testing {

namespace {
constexpr std::size_t kBigSize = 256 * 1024;
// The provider for /big needs 256 / 16 = 16 calls to send the whole body.
constexpr std::size_t kChunk = 16 * 1024;
}  // namespace

LocalHttpServer::LocalHttpServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Greeting", "hi");
        res.set_content("hello", "text/plain");
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html>not here</html>", "text/html");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("{\"error\":\"boom\"}", "application/json");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        // Naps 300 times for 10 ms, about 3 s in total, rather than once for the whole time, so
        // that the destructor's flag ends the wait within one nap.
        for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    });
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json headers = nlohmann::json::object();
        // A header name that occurs twice in the same spelling keeps just its last value, since
        // the assignment overwrites the earlier one.
        for (const auto& [name, value] : req.headers) headers[name] = value;
        nlohmann::json reply = {
            {"method", req.method}, {"body", req.body}, {"headers", headers}, {"target", req.target}};
        res.set_content(reply.dump(), "application/json");
    };
    server_.Get("/echo", echo);
    server_.Post("/echo", echo);
    server_.Put("/echo", echo);
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(kBigSize, "application/octet-stream",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     // The offset grows with what has been written, and min()
                                     // keeps a chunk from running past the announced length, which
                                     // would break the Content-Length.
                                     std::string chunk(std::min(kChunk, kBigSize - offset), 'x');
                                     sink.write(chunk.data(), chunk.size());
                                     return true;
                                 });
    });
    server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(kBigSize, "application/octet-stream",
                                 [this](size_t offset, size_t, httplib::DataSink& sink) {
                                     // Returning false gives up the transfer. Left alone, the body
                                     // takes 256 pieces of 1 KiB with 20 ms before each, over 5 s,
                                     // and the destructor must not wait that long.
                                     if (stopping_) return false;
                                     std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                     std::string chunk(std::min<size_t>(1024, kBigSize - offset), 'y');
                                     sink.write(chunk.data(), chunk.size());
                                     return true;
                                 });
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Throws before the thread is started, so no running thread is left behind by the failed
    // constructor.
    if (port_ <= 0) throw std::runtime_error("test server: cannot bind 127.0.0.1");
    thread_ = plat::testing::serveInBackground(server_);
}

LocalHttpServer::~LocalHttpServer() {
    // The flag goes first: a handler still busy in /slow or /trickle has to see it, or the join
    // below would last until that answer is finished.
    stopping_ = true;
    server_.stop();
    thread_.join();
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

FaultServer::FaultServer(Fault fault) : fault_(fault) {
    // The socket listens before the thread exists, so a client that connects at once waits in the
    // backlog until serve() accepts it.
    listener_ = listenOnLoopback(port_, "fault server");
    thread_ = std::thread([this] { serve(); });
}

FaultServer::~FaultServer() {
    stopping_ = true;
    // The thread polls and accepts on the listener, so it must have ended before the descriptor is
    // closed.
    thread_.join();
    ::close(listener_);
}

std::string FaultServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void FaultServer::serve() {
    while (!stopping_) {
        pollfd wait{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop flag even when no client ever connects.
        if (::poll(&wait, 1, 20) <= 0) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // Read the request head before misbehaving, as a real server would.
        std::string head;
        char buffer[1024];
        // The head may arrive in several reads, so the search covers all the text gathered so far
        // and finds an end mark split between two of them. If the peer closes early, the fault is
        // still played out with what was read. Body bytes that came in the same read as the end of
        // the head stay in it and are echoed too.
        while (head.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        if (fault_ == Fault::EchoHead) {
            std::string reply =
                "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(head.size()) + "\r\n\r\n" +
                head;
            ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        } else if (fault_ == Fault::Truncated) {
            // Announces 1000 bytes but sends the 11 of "only a part"; the close below then leaves
            // the client 989 short.
            std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly a part";
            ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        } else {
            linger hard{1, 0};  // closing with a zero linger sends a reset
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        }
        ::close(connection);
    }
}

}  // namespace plat::testing
