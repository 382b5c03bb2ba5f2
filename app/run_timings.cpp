/*
 * Gathers a headless run's time figures in memory and turns them into JSON at the end. The frame
 * loop reports its network waits and each finished frame; a change of current scene adds an entry
 * holding the totals so far. Processor figures are read for the calling thread, so the calls
 * belong on the thread that runs the game.
 */
#include "app/run_timings.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include "platform/scene/scene_manager.h"

namespace ov {

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// This thread's time on a CPU and time waiting in the run queue, in seconds
// (zeros where the kernel keeps no schedstat).
std::pair<double, double> threadSchedule() {
    std::ifstream in("/proc/thread-self/schedstat");
    double onCpuNs = 0, queuedNs = 0;
    if (!(in >> onCpuNs >> queuedNs)) return {0, 0};
    return {onCpuNs / 1e9, queuedNs / 1e9};
}

}  // namespace

void RunTimings::frameDone(const plat::SceneManager& scenes) {
    // Counted before the scene check, so a scene current after the very first frame is entered
    // with frame 1.
    ++frames_;
    const void* current = scenes.current();
    // The stored pointer is only compared, never followed, so it may outlast its scene.
    if (current == currentScene_) return;
    currentScene_ = current;
    // Having no scene is remembered too, so a scene that returns after such a gap gets a new
    // entry.
    if (!current) return;
    const auto [cpu, queued] = threadSchedule();
    // The figures are running totals, not per scene: waits of 1.5 and then 4.0 in neighbouring
    // entries mean 2.5 seconds waited between them.
    scenes_.push_back(
        {scenes.currentName(), frames_, seconds(Clock::now().time_since_epoch()), seconds(waiting_), cpu, queued});
}

plat::Json RunTimings::toJson() const {
    plat::Json scenes = plat::Json::array();
    for (const SceneEntry& s : scenes_) {
        scenes.push_back({{"name", s.name},
                          {"frame", s.frame},
                          {"monotonicSeconds", s.monotonicSeconds},
                          {"waitingSeconds", s.waitingSeconds},
                          {"cpuSeconds", s.cpuSeconds},
                          {"runQueueSeconds", s.runQueueSeconds}});
    }
    const auto [cpu, queued] = threadSchedule();
    return {{"frames", frames_},
            {"waitingSeconds", seconds(waiting_)},
            {"cpuSeconds", cpu},
            {"runQueueSeconds", queued},
            {"scenes", scenes}};
}

void RunTimings::write(const std::string& path) const {
    std::ofstream out(path);
    out << toJson().dump(2) << '\n';
    // A failed open leaves the stream in error and turns the output into a no-op, so this one
    // check covers it as well.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace ov
