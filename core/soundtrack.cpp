/*
 * Plays one named track through the installed SoundOutput and mutes by setting its volume to 0.
 * The saved volume doubles as the mute flag, and start() leaves the volume alone, so a new track
 * stays muted.
 */
#include "core/soundtrack.h"

#include <optional>

#include "core/globals.h"
#include "core/sound_output.h"

namespace ov::soundtrack {

namespace {
struct State {
    std::string playing;
    // The volume before mute; set only while muted.
    std::optional<double> savedVolume;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void start(const std::string& name) {
    State& s = state();
    if (name.empty() || name == s.playing) return;
    stop();
    if (SoundOutput* out = soundOutput()) out->playMusic(globals().resourceDirectory + "/bgm/" + name);
    s.playing = name;
}

void stop() {
    SoundOutput* out = soundOutput();
    // With nothing playing, the remembered name is kept.
    if (!out || !out->musicPlaying()) return;
    state().playing.clear();
    out->stopMusic();
}

void mute() {
    State& s = state();
    // A second mute would save the silent volume and lose the real one.
    if (s.savedVolume) return;
    SoundOutput* out = soundOutput();
    // A volume of 0.6 is saved here and put back by unmute(). Without an output, 1.0 is saved, so
    // isMuted() still turns true.
    s.savedVolume = out ? out->musicVolume() : 1.0;
    if (out) out->setMusicVolume(0);
}

void unmute() {
    State& s = state();
    if (!s.savedVolume) return;
    if (SoundOutput* out = soundOutput()) out->setMusicVolume(*s.savedVolume);
    s.savedVolume.reset();
}

const std::string& playing() { return state().playing; }
bool isMuted() { return state().savedVolume.has_value(); }
void reset() { state() = State(); }

}  // namespace ov::soundtrack
