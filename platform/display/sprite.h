#pragma once
// Frame-animated sprites on image sheets. Sequences name a run of frames
// ({start, count}) or a list ({frames}); `time` is one pass through the
// frames in ms (0: 30 frames a second); loopCount 0 loops forever; a bounce
// pass goes 1..n and back to 2, and a finished bounce rests on frame 1.
// Sprites advance on the app's clock every frame, so they are deterministic
// on the virtual clock. Each step goes to the sprite listeners as a
// SpriteEvent; the "sprite" event listeners get it as a record with "phase"
// ("began", "next", "loop" or "ended") and "sequence", built only for them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/inline_function.h"
#include "platform/app/listeners.h"
#include "platform/app/owner.h"
#include "platform/display/node.h"
#include "platform/display/sheet.h"

namespace plat {

class App;

enum class LoopDirection { Forward, Bounce };

enum class SpritePhase { Began, Next, Loop, Ended };
const char* phaseName(SpritePhase phase);

struct SpriteEvent {
    SpritePhase phase;
    const std::string& sequence;
};

// Held inline: effects listen to their sprites afresh with every strike.
using SpriteListener = InlineFunction<void(const SpriteEvent&)>;

struct SpriteSequence {
    std::string name;
    int start = 1, count = 1;
    std::vector<int> frames;  // when not empty, used in place of start/count
    double time = 0;
    int loopCount = 0;
    LoopDirection loopDirection = LoopDirection::Forward;
    std::shared_ptr<ImageSheet> sheet;  // null: the sprite's own sheet
};

class Sprite : public DisplayObject {
public:
    // Starts on the first sequence, paused on its first frame.
    Sprite(std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> sequences);
    ~Sprite() override;

    // Switches sequence (raises when unknown), paused on its first frame.
    void setSequence(const std::string& name);
    const std::string& sequence() const { return current().name; }
    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // 1-based within the sequence.
    void setFrame(int frame);
    int frame() const { return shownIndex() + 1; }
    int numFrames() const { return static_cast<int>(current().frames.size()); }
    // The sheet frame on show, and the sheet it is a frame of.
    int sheetFrame() const { return current().frames[static_cast<std::size_t>(shownIndex())]; }
    const ImageSheet& shownSheet() const { return current().sheet ? *current().sheet : *sheet_; }

    // Told of every step, in the order listeners were added, while the
    // listener's owner lives.
    ListenerId addSpriteListener(const Owner& owner, SpriteListener listener);
    bool removeSpriteListener(ListenerId id);

    // Brings the animation to clock time nowMs; the app calls this every frame.
    void update(double nowMs);

    Bounds localBounds() const override;

protected:
    void drawContent(const DrawContext& ctx) const override;

private:
    const SpriteSequence& current() const { return sequences_[static_cast<std::size_t>(sequence_)]; }
    long cycleLength() const;
    double stepMs() const;
    int shownIndex() const;
    double now() const;
    void event(SpritePhase phase);
    void dropListenersOfGoneOwners();
    void subscribe();
    void unsubscribe();

    std::shared_ptr<ImageSheet> sheet_;
    std::vector<SpriteSequence> sequences_;
    int sequence_ = 0;
    long step_ = 0;  // frames shown since the sequence started, over all loops
    double startMs_ = 0;
    bool playing_ = false, beganPending_ = false, finished_ = false;
    App* app_ = nullptr;
    ListenerId frameListener_ = 0;
    struct Listener : OwnedCallback<SpriteListener> {
        void operator()(const SpriteEvent& event) {
            owner.run([&] { fn(event); });
        }
    };
    ListenerList<Listener> listeners_;
};

}  // namespace plat
