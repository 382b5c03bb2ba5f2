/*
 * Plays sequences of sheet frames against the app's clock. One counter, step_, runs on over all
 * loops; the frame on show, the loop ends and the finish are worked out from it. play sets
 * startMs_ so that the current step is due now and subscribes to the app's frame event, which
 * calls update; update walks step_ up to the clock and reports through event. Pausing, finishing,
 * switching sequence and destruction all end the subscription.
 */
#include "platform/display/sprite.h"

#include <cmath>

#include "platform/app/app.h"
#include "platform/app/error.h"

namespace plat {

namespace {
constexpr double kDefaultFrameMs = 1000.0 / 30.0;
}

Sprite::Sprite(std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> sequences)
    : sheet_(std::move(sheet)),
      sequences_(std::move(sequences)) {
    check(!sequences_.empty(), "a sprite needs at least one sequence");
    for (auto& s : sequences_) {
        // Expands start and count into the list the rest of the class reads: start 5 and count 3
        // give 5, 6, 7.
        if (s.frames.empty()) {
            for (int i = 0; i < s.count; ++i) s.frames.push_back(s.start + i);
        }
        check(!s.frames.empty(), "sprite sequence \"" + s.name + "\" has no frames");
        const ImageSheet* owner = s.sheet ? s.sheet.get() : sheet_.get();
        check(owner != nullptr, "sprite sequence \"" + s.name + "\" has no image sheet");
        // Called for its range check alone, so a bad frame number raises here and not during a
        // draw.
        for (int f : s.frames) owner->frame(f);
    }
}

Sprite::~Sprite() { unsubscribe(); }

void Sprite::setSequence(const std::string& name) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name == name) {
            // Ends the subscription and drops a pending Began before the sequence changes; no
            // Ended is sent.
            pause();
            sequence_ = static_cast<int>(i);
            step_ = 0;
            finished_ = false;
            return;
        }
    }
    raise("sprite has no sequence \"" + name + "\"");
}

// Steps in one loop. A bounce over 4 frames shows 1 2 3 4 3 2, so 6. A single frame keeps length
// 1, since the formula would give 0 and shownIndex divides by it.
long Sprite::cycleLength() const {
    long n = numFrames();
    return current().loopDirection == LoopDirection::Bounce && n > 1 ? 2 * n - 2 : n;
}

// The time covers one forward pass: 400 ms over 4 frames is 100 ms a step, so a bounce loop of 6
// steps lasts 600.
double Sprite::stepMs() const { return current().time > 0 ? current().time / numFrames() : kDefaultFrameMs; }

int Sprite::shownIndex() const {
    long n = numFrames(), p = step_ % cycleLength();
    // The way back of a bounce mirrors the index: with 4 frames, step 4 gives 8 - 2 - 4 = 2, the
    // third frame.
    return static_cast<int>(p < n ? p : 2 * n - 2 - p);
}

double Sprite::now() const {
    App* app = app_ ? app_ : App::current();
    return app ? app->getTimer() : 0;
}

void Sprite::play() {
    if (playing_) return;
    if (finished_) step_ = 0;  // a finished sequence plays again from the start
    finished_ = false;
    // Moves the start back by the steps already shown: step 3 at 100 ms a step, resumed at 5000,
    // starts from 4700.
    startMs_ = now() - static_cast<double>(step_) * stepMs();
    playing_ = true;
    beganPending_ = true;
    subscribe();
}

void Sprite::pause() {
    if (!playing_) return;
    playing_ = false;
    beganPending_ = false;
    unsubscribe();
}

void Sprite::setFrame(int frame) {
    if (frame < 1 || frame > numFrames()) raise("sprite frame " + std::to_string(frame) + " is out of range");
    // Also forgets completed loops, so a limited loopCount is counted anew.
    step_ = frame - 1;
    finished_ = false;
    startMs_ = now() - static_cast<double>(step_) * stepMs();
}

void Sprite::update(double nowMs) {
    if (!playing_) return;
    if (beganPending_) {
        beganPending_ = false;
        event(SpritePhase::Began);
    }
    const long length = cycleLength();
    const long loops = current().loopCount;
    const long finalStep = loops > 0 ? loops * length : -1;  // the step at which it ends
    // The small addend stops rounding error from holding back a step that is due exactly now.
    long target = static_cast<long>(std::floor((nowMs - startMs_) / stepMs() + 1e-6));
    if (loops == 0 && target - step_ > 2 * length) {
        // With length 4, step 0 and target 11 this moves on by 4, leaving 7 steps to report. Whole
        // loops keep the frame in phase; the skipped ones send no events.
        step_ += ((target - step_) / length - 1) * length;  // skip whole loops nobody could see
    }
    while (playing_ && step_ < target) {
        // Two loops of 4 make finalStep 8, so the end comes when step 8 is due. A forward sequence
        // stays on step 7, its last frame; a bounce takes step 8, which is frame 1. The state is
        // settled before Ended goes out so that a listener may call play, and the return keeps the
        // old target from advancing that new run.
        if (finalStep >= 0 && step_ + 1 >= finalStep) {
            if (current().loopDirection == LoopDirection::Bounce) step_ = finalStep;
            playing_ = false;
            finished_ = true;
            unsubscribe();
            event(SpritePhase::Ended);
            return;
        }
        ++step_;
        event(step_ % length == 0 ? SpritePhase::Loop : SpritePhase::Next);
    }
}

Bounds Sprite::localBounds() const {
    const SheetFrame& f = shownSheet().frame(sheetFrame());
    // Uses the untrimmed size, so frames trimmed differently from equal sources keep the same box.
    return anchoredBox(f.sourceWidth, f.sourceHeight);
}

void Sprite::drawContent(const DrawContext& ctx) const {
    shownSheet().drawFrame(ctx, sheetFrame(), localBounds(), fillColor());
}

const char* phaseName(SpritePhase phase) {
    switch (phase) {
        case SpritePhase::Began: return "began";
        case SpritePhase::Next: return "next";
        case SpritePhase::Loop: return "loop";
        case SpritePhase::Ended: return "ended";
    }
    return "";
}

ListenerId Sprite::addSpriteListener(const Owner& owner, SpriteListener listener) {
    dropListenersOfGoneOwners();
    return listeners_.add({{owner, std::move(listener)}});
}

void Sprite::dropListenersOfGoneOwners() {
    listeners_.removeIf([](const Listener& l) { return !l.owner.alive(); });
}

bool Sprite::removeSpriteListener(ListenerId id) { return listeners_.remove(id); }

void Sprite::event(SpritePhase phase) {
    auto keepAlive = weak_from_this().lock();  // a listener may remove this sprite
    dropListenersOfGoneOwners();
    listeners_.dispatch(SpriteEvent{phase, current().name});
    if (hasEventListeners("sprite")) {
        dispatchEvent("sprite", Json{{"name", "sprite"}, {"phase", phaseName(phase)}, {"sequence", current().name}});
    }
}

void Sprite::subscribe() {
    if (frameListener_) return;
    app_ = App::current();
    if (!app_) return;  // no loop: advanced by hand through update()
    // Weak, so that the subscription does not keep the sprite alive. The lock inside holds it for
    // the whole update, even if a listener lets go of it.
    std::weak_ptr<DisplayObject> weak = shared_from_this();
    frameListener_ = app_->addEnterFrame(Owner(weak), [weak](const FrameEvent& e) {
        if (auto self = weak.lock()) static_cast<Sprite*>(self.get())->update(e.time);
    });
}

void Sprite::unsubscribe() {
    if (!frameListener_) return;
    // The loop may already be gone when a sprite outlives it.
    if (app_ && App::current() == app_) app_->removeEnterFrame(frameListener_);
    frameListener_ = 0;
}

}  // namespace plat
