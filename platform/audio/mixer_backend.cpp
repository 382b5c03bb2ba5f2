// The SDL2_mixer backend and the silent stand-in used when no device opens.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/audio/audio_backend.h"

namespace plat {

namespace {

// Owns the loaded chunks and the one music stream. Ids count up from 1 and are not reused, so a
// stale id finds nothing instead of another sound. openAudioBackend makes it only once the mixer
// is open, since the destructor closes it.
class MixerBackend final : public AudioBackend {
public:
    // Music and chunks are freed while the mixer is still open, then the libraries shut down in
    // the reverse order of openAudioBackend.
    ~MixerBackend() override {
        stopMusic();
        for (auto& [id, chunk] : sounds_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SoundId loadSound(const std::string& path) override {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return 0;
        sounds_[++lastId_] = chunk;
        return lastId_;
    }

    void freeSound(SoundId sound) override {
        auto it = sounds_.find(sound);
        if (it == sounds_.end()) return;
        // A chunk still sounding must not be freed under the mixer.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(it->second);
        sounds_.erase(it);
    }

    // Channel -1 takes the first free channel and 0 means no repeats; when all channels are busy
    // the effect is dropped.
    void playSound(SoundId sound) override {
        auto it = sounds_.find(sound);
        if (it != sounds_.end()) Mix_PlayChannel(-1, it->second, 0);
    }

    bool startMusic(const std::string& path) override {
        stopMusic();
        // By content, not by extension: placeholder tracks are WAV under ".mp3" names.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file) return false;
        // The 1 hands the file to SDL_mixer, which closes it even when loading fails, so no branch
        // here has to.
        music_ = Mix_LoadMUS_RW(file, 1);
        if (!music_) return false;
        if (Mix_PlayMusic(music_, -1) != 0) {
            stopMusic();
            return false;
        }
        return true;
    }

    void stopMusic() override {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    bool musicPlaying() const override { return music_ && Mix_PlayingMusic(); }

    // The mixer keeps whole steps from 0 to 128, so a volume read back can differ a little: 0.3
    // gives 38.4, is set as 38 and reads as 0.296875.
    void setMusicVolume(double volume) override {
        Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    }
    double musicVolume() const override { return Mix_VolumeMusic(-1) / static_cast<double>(MIX_MAX_VOLUME); }

private:
    std::map<SoundId, Mix_Chunk*> sounds_;
    SoundId lastId_ = 0;
    Mix_Music* music_ = nullptr;
};

// Keeps the music state so the game's rules still hold, but makes no sound.
class SilentBackend final : public AudioBackend {
public:
    SoundId loadSound(const std::string&) override { return 0; }
    void freeSound(SoundId) override {}
    void playSound(SoundId) override {}
    bool startMusic(const std::string&) override { return false; }
    void stopMusic() override {}
    bool musicPlaying() const override { return false; }
    void setMusicVolume(double volume) override { volume_ = std::clamp(volume, 0.0, 1.0); }
    double musicVolume() const override { return volume_; }

private:
    double volume_ = 1;
};

constexpr int kEffectChannels = 16;

}  // namespace

// A failure undoes what succeeded before it and falls back to the silent backend, so the caller
// gets a usable object either way. The driver hint has to come before the audio subsystem starts,
// because SDL reads it then.
std::unique_ptr<AudioBackend> openAudioBackend(bool headless) {
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no device (%s); playing silently\n", SDL_GetError());
        return std::make_unique<SilentBackend>();
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: cannot open the mixer (%s); playing silently\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentBackend>();
    }
    // SDL_mixer opens with 8 channels; this raises the number so that 16 effects can overlap.
    Mix_AllocateChannels(kEffectChannels);
    return std::make_unique<MixerBackend>();
}

}  // namespace plat
