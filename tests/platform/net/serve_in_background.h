#pragma once
// Runs a test server's loop on a thread of its own and returns once the loop runs: a stop() that came
// before it would be lost, and the join would then wait for ever.

#include <httplib.h>

#include <chrono>
#include <thread>

namespace plat::testing {

inline std::thread serveInBackground(httplib::Server& server) {
    std::thread loop([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return loop;
}

}  // namespace plat::testing
