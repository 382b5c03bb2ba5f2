#pragma once
// Scripted input for unattended runs, from the setting "development.input":
// a list of steps, each {"scene": name, "frame": n, then "key": name or
// "x"/"y" (a tap), optionally "everyFrames": m}. A step waits until its scene
// is the current one, then n frames more, then acts; a step with everyFrames
// taps again every m frames while its scene stays current. Steps run in order.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class DevInput {
public:
    DevInput(plat::Runtime& runtime, const plat::Json* steps);
    // Once per frame, before the frame runs.
    void frame();

private:
    struct Step {
        std::string scene, key;
        double x = 0, y = 0;
        int frame = 0, everyFrames = 0;
    };
    void act(const Step& step);
    void advance();

    plat::Runtime& runtime_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waited_ = 0;
    bool acted_ = false;
};

}  // namespace ov
