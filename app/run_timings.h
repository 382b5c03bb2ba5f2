#pragma once
// What a headless run spent where, for the benchmarks (--timings FILE): the
// wall time it waited for backend replies apart from its own work, the game
// thread's time on a CPU and its time ready to run but left waiting for one
// (a busy machine's share, from the kernel's schedstat), and when each scene
// became current. Times are the system's monotonic clock, so a parent
// process can set them against the moment it started the game. Written as
// JSON when the run ends:
//   {"frames": N, "waitingSeconds": W, "cpuSeconds": C, "runQueueSeconds": Q,
//    "scenes": [{"name": S, "frame": F, "monotonicSeconds": T, "waitingSeconds": W,
//                "cpuSeconds": C, "runQueueSeconds": Q}, ...]}

#include <chrono>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace plat {
class SceneManager;
}

namespace ov {

class RunTimings {
public:
    using Clock = std::chrono::steady_clock;

    // Adds the time since `since` to the waiting for replies.
    void waited(Clock::time_point since) { waiting_ += Clock::now() - since; }
    // After each frame: notes a scene that has just become current.
    void frameDone(const plat::SceneManager& scenes);
    plat::Json toJson() const;
    // Raises a std::runtime_error when the file cannot be written.
    void write(const std::string& path) const;

private:
    struct SceneEntry {
        std::string name;
        long frame = 0;
        double monotonicSeconds = 0, waitingSeconds = 0, cpuSeconds = 0, runQueueSeconds = 0;
    };
    long frames_ = 0;
    Clock::duration waiting_{};
    const void* currentScene_ = nullptr;
    std::vector<SceneEntry> scenes_;
};

}  // namespace ov
