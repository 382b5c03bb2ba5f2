#pragma once
// One music track at a time, looping, from "bgm/" under the resource
// directory, on the channel reserved for music. Muting keeps the track
// playing silently and carries over to the next track.

#include <string>

namespace ov::soundtrack {

// Starts the track unless it is the one playing; an empty name does nothing.
void start(const std::string& name);
void stop();
void mute();
void unmute();

const std::string& playing();
bool isMuted();
void reset();

}  // namespace ov::soundtrack
