/*
 * Plays a list of taps and key presses, one step at a time. The constructor reads the steps;
 * frame, meant to be called once a frame, waits until the current step is due, acts and moves on,
 * with next_, waited_ and acted_ holding the position between calls.
 */
#include "app/devinput.h"

#include "platform/runtime/runtime.h"

namespace ov {

DevInput::DevInput(plat::Runtime& runtime, const plat::Json* steps) : runtime_(runtime) {
    if (!steps || !steps->is_array()) return;
    for (const plat::Json& entry : *steps) {
        // Entries that are not objects are skipped, and a missing field takes the default given
        // below.
        if (!entry.is_object()) continue;
        Step step;
        step.scene = entry.value("scene", "");
        step.key = entry.value("key", "");
        step.x = entry.value("x", 0.0);
        step.y = entry.value("y", 0.0);
        step.frame = entry.value("frame", 0);
        step.everyFrames = entry.value("everyFrames", 0);
        steps_.push_back(step);
    }
}

void DevInput::act(const Step& step) {
    runtime_.recorder().record("devinput", step.key.empty()
                                               ? "tap " + plat::numberToText(step.x) + "," + plat::numberToText(step.y)
                                               : "key " + step.key);
    // A key wins over a position: a step with both sends no touch.
    if (!step.key.empty()) {
        runtime_.app().dispatchKey({step.key, plat::KeyPhase::Down});
        runtime_.app().dispatchKey({step.key, plat::KeyPhase::Up});
        return;
    }
    runtime_.input().touch(plat::TouchPhase::Began, step.x, step.y);
    runtime_.input().touch(plat::TouchPhase::Ended, step.x, step.y);
}

void DevInput::advance() {
    ++next_;
    waited_ = 0;
    acted_ = false;
}

void DevInput::frame() {
    if (next_ >= steps_.size()) return;
    const Step& step = steps_[next_];
    if (!step.scene.empty() && runtime_.scenes().currentName() != step.scene) {
        // A repeating step ends when its scene is left.
        if (acted_) advance();
        return;
    }
    // With frame 30 and everyFrames 10, a step acts on the 30th, 40th and 50th call and so on,
    // counting only calls made while its scene is current.
    const int due = acted_ ? step.everyFrames : step.frame;
    if (++waited_ < due) return;
    act(step);
    waited_ = 0;
    acted_ = true;
    if (step.everyFrames <= 0) advance();
}

}  // namespace ov
