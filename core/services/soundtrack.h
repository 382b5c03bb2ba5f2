#pragma once
// One music track at a time, looping, from "bgm/" under the art folder, on
// the channel reserved for music. Muting keeps the track playing silently
// and carries over to the next track. One per run: the game context's.

#include <functional>
#include <string>
#include <utility>

namespace plat {
class MusicChannel;
class Runtime;
}  // namespace plat

namespace ov {

class Soundtrack {
public:
    // The tracks play on the runtime's audio (none: silent); `folder` names
    // the art folder, asked each time a track starts.
    Soundtrack(plat::Runtime& runtime, std::function<std::string()> folder)
        : runtime_(runtime),
          folder_(std::move(folder)) {}
    Soundtrack(const Soundtrack&) = delete;
    Soundtrack& operator=(const Soundtrack&) = delete;

    // Starts the track unless it is the one playing; an empty name does nothing.
    void start(const std::string& name);
    void stop();
    void mute();
    void unmute();

    const std::string& playing() const { return playing_; }
    bool isMuted() const;
    void reset() { playing_.clear(); }

private:
    plat::MusicChannel* channel() const;

    plat::Runtime& runtime_;
    std::function<std::string()> folder_;
    std::string playing_;
};

}  // namespace ov
