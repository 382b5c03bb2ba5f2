/*
 * Replaces sound output with a log of requests. Loads hand out ids counting up from 1, and the map
 * turns them back into paths, so played lists files rather than ids. Music has no end of its own:
 * it counts as playing from startMusic until stopMusic.
 */
#pragma once
// An audio device for tests that loads any path and records what it is asked.

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace ov::testing {

class RecordingBackend final : public plat::AudioBackend {
public:
    SoundId loadSound(const std::string& path) override {
        loads.push_back(path);
        paths[++last] = path;
        return last;
    }
    // Frees are just counted; the path stays in the map.
    void freeSound(SoundId) override { ++frees; }
    void playSound(SoundId sound) override { played.push_back(paths[sound]); }
    bool startMusic(const std::string& path) override {
        music.push_back(path);
        musicOn = true;
        return true;
    }
    void stopMusic() override { musicOn = false; }
    bool musicPlaying() const override { return musicOn; }
    void setMusicVolume(double v) override { volume = v; }
    double musicVolume() const override { return volume; }

    std::vector<std::string> loads, played, music;
    std::map<SoundId, std::string> paths;
    SoundId last = 0;
    int frees = 0;
    bool musicOn = false;
    double volume = 0.7;
};

}  // namespace ov::testing
