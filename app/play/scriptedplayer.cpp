/*
 * Plays the steps of a script against the running game by sending touches and keys and by watching
 * the scene and the display tree. beforeFrame takes steps until one has to wait, then returns true
 * to let a frame run; false means the script is done or has failed. take tries the current step,
 * and waited_ counts the frames that step has used so far. Steps that finish at once follow each
 * other with no frame between them.
 */
#include "app/play/scriptedplayer.h"

#include "app/play/layoutcheck.h"
#include "app/play/shownobjects.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/alert.h"

namespace ov {

ScriptedPlayer::ScriptedPlayer(plat::Runtime& runtime, std::vector<PlayStep> steps, Screenshot screenshot)
    : runtime_(runtime),
      steps_(std::move(steps)),
      screenshot_(std::move(screenshot)) {}

bool ScriptedPlayer::beforeFrame() {
    while (!failed() && next_ < steps_.size()) {
        const PlayStep& step = steps_[next_];
        // waited_ is 0 only on a step's first try, so each step is recorded once.
        if (waited_ == 0) {
            const std::string from = step.file.empty() ? "" : step.file + " ";
            runtime_.recorder().record("play", from + std::to_string(step.line) + " " + step.source);
        }
        if (!take(step)) {
            // A step that failed by itself must not be tried again or reported as timed out.
            if (failed()) return false;
            // The step is tried before the count is compared, so a time-out of 2 allows three
            // tries with two frames between them, and 0 allows a single try. Plain waits and holds
            // finish at their count and never time out here.
            if (waited_++ >= step.frames) {
                fail(step, "timed out after " + std::to_string(step.frames) + " frames (" + situation() + ")");
                return false;
            }
            ++frames_;
            return true;
        }
        ++next_;
        waited_ = 0;
    }
    if (!failed()) runtime_.recorder().record("play", "done after " + std::to_string(frames_) + " frames");
    return false;
}

// False means try again before the next frame, unless the step has failed.
bool ScriptedPlayer::take(const PlayStep& step) {
    using K = PlayStep::Kind;
    const plat::Group& stage = runtime_.stage();
    switch (step.kind) {
        case K::waitFrames:
            // Done once the frames have gone by: waited_ counts them.
            return waited_ >= step.frames;
        case K::waitScene: return runtime_.scenes().currentName() == step.target;
        case K::waitText: return findShownText(stage, step.target) != nullptr;
        case K::waitFrame: return findShownFrame(stage, step.target) != nullptr;
        case K::tapText:
        case K::tapFrame: {
            auto object =
                step.kind == K::tapText ? findShownText(stage, step.target) : findShownFrame(stage, step.target);
            if (!object) return false;
            const plat::Point at = middleOf(*object);
            tapAt(at.x, at.y);
            return true;
        }
        case K::tapPoint: tapAt(step.x, step.y); return true;
        case K::holdPoint:
            // Down on the first frame, up once the frames have gone by.
            if (waited_ == 0) runtime_.input().touch(plat::TouchPhase::Began, step.x, step.y);
            // For 10 frames the touch begins at waited_ 0 and ends at waited_ 10; for 0 frames
            // both happen in the same call.
            if (waited_ < step.frames) return false;
            runtime_.input().touch(plat::TouchPhase::Ended, step.x, step.y);
            return true;
        case K::key:
            runtime_.app().dispatchKey({step.target, plat::KeyPhase::Down});
            runtime_.app().dispatchKey({step.target, plat::KeyPhase::Up});
            return true;
        case K::screenshot:
            // A player given no screenshot function fails here too. The layout findings are still
            // recorded after a failure.
            if (!screenshot_ || !screenshot_(step.target)) fail(step, "could not write the screenshot");
            // What the picture shows badly goes to the record, for the layout test to judge.
            for (const std::string& fault : findLayoutFaults(stage))
                runtime_.recorder().record("layout", step.target + " " + fault);
            return !failed();
    }
    return true;
}

// alerts() may be null, so it is tested before the count, and a title is asked for only when an
// alert is open.
std::string ScriptedPlayer::situation() const {
    std::string where = "scene " + runtime_.scenes().currentName();
    // An alert in front is most often why the wait ran out: a backend error, a lost connection.
    if (const plat::AlertService* alerts = runtime_.alerts(); alerts && alerts->count() > 0) {
        where += ", alert \"" + alerts->topTitle() + "\" open";
    }
    return where;
}

void ScriptedPlayer::tapAt(double x, double y) {
    runtime_.input().touch(plat::TouchPhase::Began, x, y);
    runtime_.input().touch(plat::TouchPhase::Ended, x, y);
}

void ScriptedPlayer::fail(const PlayStep& step, const std::string& why) {
    failure_ = step.where() + " (" + step.source + "): " + why;
    runtime_.recorder().record("play", "failed " + failure_);
}

}  // namespace ov
