/*
 * A small HTTP server on the loopback interface that counts requests and hangs up on chosen ones.
 * One thread accepts connections and gives each its own conversation thread, which reads whole
 * requests and records them by path. A request containing the drop marker then gets its connection
 * closed without an answer; others get a fixed answer or are relayed to an upstream port. Threads
 * wait in short polls so that they notice the stop flag, and the delivery counts are shared under
 * a mutex.
 */
#include "tests/platform/net/dropping_server.h"

#include "tests/platform/net/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace plat::testing {

namespace {

// The Content-Length of a request head, 0 when it has none.
std::size_t contentLength(const std::string& head) {
    // Header names ignore case, so the search runs on a lower-case copy.
    std::string lower;
    for (char c : head) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break ties the match to the start of a line, so a header such as
    // X-Content-Length is not taken for it.
    auto at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    // 17 is the length of the searched text, line break included. stoul skips the blank after the
    // colon and stops at the end of the line.
    return std::stoul(lower.substr(at + 17));
}

// The text between the first two spaces, without the query: "GET /a?b=1 HTTP/1.1" gives "/a".
// Without a "?" find returns npos and substr keeps it all.
std::string pathOf(const std::string& head) {
    auto first = head.find(' ');
    auto second = head.find(' ', first + 1);
    std::string target = head.substr(first + 1, second - first - 1);
    return target.substr(0, target.find('?'));
}

}  // namespace

DroppingServer::DroppingServer(std::string dropMarker, std::string answerBody, int upstreamPort)
    : dropMarker_(std::move(dropMarker)),
      answerBody_(std::move(answerBody)),
      upstreamPort_(upstreamPort) {
    // Has to come before the thread starts, as serve() polls the listener at once.
    listener_ = listenOnLoopback(port_, "dropping server");
    thread_ = std::thread([this] { serve(); });
}

// The order matters: the flag ends the loops, the join waits for them, and only then is the socket
// closed, so no thread polls a closed descriptor.
DroppingServer::~DroppingServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string DroppingServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Takes the lock because conversation threads may be counting meanwhile. A path not yet seen gives
// 0 and is not added.
int DroppingServer::deliveries(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = deliveries_.find(path);
    return found == deliveries_.end() ? 0 : found->second;
}

void DroppingServer::serve() {
    std::vector<std::thread> conversations;
    while (!stopping_) {
        pollfd wait{listener_, POLLIN, 0};
        // Waits at most 20 ms, so a stop is noticed soon even when nobody connects.
        if (::poll(&wait, 1, 20) <= 0) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        ++connections_;
        conversations.emplace_back([this, connection] { converse(connection); });
    }
    // The conversations use this object, so they must end before serve() does, which in turn is
    // what the destructor waits for.
    for (std::thread& t : conversations) t.join();
}

void DroppingServer::converse(int connection) {
    // Bytes received but not yet used. It outlives a single request, since one read may bring the
    // end of one and the start of the next.
    std::string pending;
    char buffer[4096];
    // Appends at least one byte and returns true, or returns false when the peer has closed, an
    // error occurs or the server is stopping. A poll that times out just goes round again.
    auto readMore = [&] {
        while (!stopping_) {
            pollfd wait{connection, POLLIN, 0};
            int ready = ::poll(&wait, 1, 20);
            if (ready < 0) return false;
            if (ready == 0) continue;
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            pending.append(buffer, static_cast<size_t>(n));
            return true;
        }
        return false;
    };
    while (true) {
        std::size_t end;
        while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
            if (!readMore()) return (void)::close(connection);
        }
        const std::string head = pending.substr(0, end + 4);
        // A head of 120 bytes announcing a body of 14 makes a request of 134 bytes, and reading
        // goes on until pending holds that many.
        const std::size_t total = head.size() + contentLength(head);
        while (pending.size() < total) {
            if (!readMore()) return (void)::close(connection);
        }
        const std::string request = pending.substr(0, total);
        pending.erase(0, total);
        {
            // Counted before the drop below, so a client that sees its connection close finds the
            // delivery already recorded. The block frees the lock before any network call.
            std::lock_guard lock(mutex_);
            ++deliveries_[pathOf(head)];
        }
        // Searches head and body alike, so the marker may be part of the path or of the content.
        if (request.find(dropMarker_) != std::string::npos) {
            ++dropped_;
            return (void)::close(connection);
        }
        // An upstream port of 0 selects the fixed answer. Its Content-Length lets the client find
        // the end while the connection stays open for another request.
        std::string reply = upstreamPort_
                                ? relay(request)
                                : "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: keep-alive\r\n"
                                  "Content-Length: " +
                                      std::to_string(answerBody_.size()) + "\r\n\r\n" + answerBody_;
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
}

std::string DroppingServer::relay(const std::string& request) const {
    int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(upstreamPort_));
    if (::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(upstream);
        // A complete answer with an empty body, so the client gets a normal HTTP error and its
        // connection can go on.
        return "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
    }
    // One request per upstream connection: ask it to close, so its end marks the answer's end.
    std::string forwarded = request;
    // Goes in right after the request line, ahead of the other headers; the 2 skips the line
    // break.
    forwarded.insert(forwarded.find("\r\n") + 2, "Connection: close\r\n");
    ::send(upstream, forwarded.data(), forwarded.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(upstream, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(upstream);
    // The client's connection stays open for the next request.
    const std::size_t headEnd = answer.find("\r\n\r\n");
    std::string head = answer.substr(0, headEnd);
    std::string lower;
    for (char c : head) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Lower-casing keeps the length, so a position found in lower is valid in head as well.
    if (auto at = lower.find("\r\nconnection: close"); at != std::string::npos) {
        head.replace(at, std::string("\r\nconnection: close").size(), "\r\nConnection: keep-alive");
    }
    // An answer without a complete head is passed on just as it came.
    return headEnd == std::string::npos ? answer : head + answer.substr(headEnd);
}

}  // namespace plat::testing
