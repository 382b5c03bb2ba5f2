#include "app/run_timings.h"

#include <fstream>
#include <stdexcept>

#include "platform/scene/scene_manager.h"

namespace ov {

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

void RunTimings::frameDone(const plat::SceneManager& scenes) {
    ++frames_;
    const void* current = scenes.current();
    if (current == currentScene_) return;
    currentScene_ = current;
    if (!current) return;
    scenes_.push_back({scenes.currentName(), frames_, seconds(Clock::now().time_since_epoch()), seconds(waiting_)});
}

plat::Json RunTimings::toJson() const {
    plat::Json scenes = plat::Json::array();
    for (const SceneEntry& s : scenes_) {
        scenes.push_back({{"name", s.name},
                          {"frame", s.frame},
                          {"monotonicSeconds", s.monotonicSeconds},
                          {"waitingSeconds", s.waitingSeconds}});
    }
    return {{"frames", frames_}, {"waitingSeconds", seconds(waiting_)}, {"scenes", scenes}};
}

void RunTimings::write(const std::string& path) const {
    std::ofstream out(path);
    out << toJson().dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace ov
