#pragma once
// Plays a script on the running game: before each frame the executable asks
// it to take the steps that can be taken now. A wait that runs out of frames
// ends the play with a message naming its line.

#include <functional>
#include <string>
#include <vector>

#include "app/play/playscript.h"

namespace plat {
class Runtime;
}

namespace ov {

class ScriptedPlayer {
public:
    // Writes the frame on screen to a file; false when it could not.
    using Screenshot = std::function<bool(const std::string& path)>;

    ScriptedPlayer(plat::Runtime& runtime, std::vector<PlayStep> steps, Screenshot screenshot);

    // Takes every step that can be taken before this frame; false once the
    // script is over (played through, or failed).
    bool beforeFrame();

    bool failed() const { return !failure_.empty(); }
    // Frames played so far (one per beforeFrame that let a frame run).
    long frames() const { return frames_; }
    const std::string& failure() const { return failure_; }

private:
    // Whether the current step is done (it may also fail the play).
    bool take(const PlayStep& step);
    void fail(const PlayStep& step, const std::string& why);
    // The scene, and the alert in front if one is open.
    std::string situation() const;
    void tapAt(double x, double y);

    plat::Runtime& runtime_;
    std::vector<PlayStep> steps_;
    Screenshot screenshot_;
    std::size_t next_ = 0;
    long waited_ = 0;  // frames the current step has waited
    long frames_ = 0;
    std::string failure_;
};

}  // namespace ov
