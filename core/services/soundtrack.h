#pragma once
// One music track at a time, looping, from "bgm/" under the resource
// directory, on the channel reserved for music. Muting keeps the track
// playing silently and carries over to the next track. One per run: the
// game context's.

#include <string>

namespace plat {
class MusicChannel;
class Runtime;
}  // namespace plat

namespace ov {

struct Globals;

class Soundtrack {
public:
    // The tracks play on the runtime's audio (none: silent) from the shared
    // record's resource directory.
    Soundtrack(plat::Runtime& runtime, const Globals& state) : runtime_(runtime), state_(state) {}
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
    const Globals& state_;
    std::string playing_;
};

}  // namespace ov
