#pragma once
// Short sound effects from a preloaded set per context ("battle", "village",
// "eventScene"), read from "se/" under the art folder. Names outside the
// loaded set play nothing. One per run: the game context's.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plat {
class Runtime;
class SoundEffects;
}  // namespace plat

namespace ov {

class Sfx {
public:
    // The effects play on the runtime's audio (none: silent); `folder` names
    // the art folder, asked each time a set loads.
    Sfx(plat::Runtime& runtime, std::function<std::string()> folder) : runtime_(runtime), folder_(std::move(folder)) {}
    Sfx(const Sfx&) = delete;
    Sfx& operator=(const Sfx&) = delete;

    // Loads the context's set unless it is the one loaded.
    void initialize(const std::string& context);
    void play(const std::string& name);
    void disposeAll();
    void mute();
    void unmute();

    bool isMuted() const;
    const std::string& currentScene() const { return currentScene_; }
    // How many effects the loaded set holds.
    std::size_t loadedCount() const;
    // The file names of a context's set, in load order.
    static const std::vector<std::string>& contextSet(const std::string& context);

private:
    plat::SoundEffects* effects() const;

    plat::Runtime& runtime_;
    std::function<std::string()> folder_;
    std::string currentScene_;
};

}  // namespace ov
