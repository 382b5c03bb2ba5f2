/*
 * Plays effects through the installed SoundOutput, with its state in one function-local static.
 * initialize() releases the previous context's files and loads the new ones, recording each
 * success in a map from name to path. play() and disposeAll() work from that map, so a file that
 * failed to load is simply silent. The mute flag is kept here and outlasts a change of context.
 */
#include "core/sfx.h"

#include "core/globals.h"
#include "core/sound_output.h"

namespace ov::sfx {

namespace {

// The full path is stored because the output identifies an effect by it; playing and releasing
// thus use the very path that was loaded, even if the resource directory changes later.
struct State {
    std::string currentScene;
    std::map<std::string, std::string> sources;  // name -> loaded path
    bool ifMute = false;
};

State& state() {
    static State s;
    return s;
}

const std::map<std::string, std::vector<std::string>>& sets() {
    static const std::map<std::string, std::vector<std::string>> s = {
        {"battle",
         {"attack_melee.wav", "coil_attack.wav", "coil_skill02.wav", "coil_skill03.wav", "archer_skill1.wav",
          "Skill_melee_attack.wav", "jump.wav", "hyper_charge.wav", "berserker_hyper.wav", "common_Attacked.wav",
          "FireBallHit.wav", "coin.wav", "healing.wav", "potion_buff_get.wav", "obstacle_break.wav", "Gem_drop.wav",
          "berserker_hyper.wav", "mob_archer_charge.wav", "mob_archer_fire.wav", "skill_buff.wav", "ghost_wakeup.wav",
          "baobap_die.wav", "monster_die.wav", "baobap_laser.wav", "maxhyperstart.wav", "Warning_Sound.wav",
          "Fireball.wav"}},
        {"village",
         {"UI_touch.wav", "gacha_start.wav", "gach_result.wav", "UI_buy_sell.wav", "Skill_melee_attack.wav",
          "cash_effect.mp3"}},
        {"eventScene",
         {"clock09.mp3", "drum.wav", "attack_melee.wav", "archer_skill1.wav", "Skill_melee_attack.wav", "jump.wav",
          "hyper_charge.wav", "berserker_hyper.wav", "common_Attacked.wav", "FireBallHit.wav", "coin.wav", "healing.wav",
          "potion_buff_get.wav", "obstacle_break.wav", "Gem_drop.wav", "mob_archer_charge.wav", "mob_archer_fire.wav",
          "skill_buff.wav", "ghost_wakeup.wav", "baobap_die.wav", "monster_die.wav", "baobap_laser.wav",
          "maxhyperstart.wav", "logo.wav", "common_Attacked.wav"}},
    };
    return s;
}

}  // namespace

const std::vector<std::string>& contextSet(const std::string& context) {
    static const std::vector<std::string> none;
    auto it = sets().find(context);
    return it == sets().end() ? none : it->second;
}

void initialize(const std::string& context) {
    State& s = state();
    // The context starts out empty, so initialize("") on a fresh state returns here.
    if (context == s.currentScene) return;
    disposeAll();
    s.currentScene = context;
    for (const std::string& name : contextSet(context)) {
        // Some sets list a file twice, such as common_Attacked.wav in "eventScene"; a second load
        // would have no matching release, as the map holds one entry per name.
        if (s.sources.count(name)) continue;
        std::string path = globals().resourceDirectory + "/se/" + name;
        // Without an output, or when loading fails, the name stays out of the map.
        if (SoundOutput* out = soundOutput(); out && out->loadEffect(path)) s.sources[name] = path;
    }
}

void play(const std::string& name) {
    State& s = state();
    if (s.ifMute) return;
    auto it = s.sources.find(name);
    if (it == s.sources.end()) return;
    if (SoundOutput* out = soundOutput()) out->playEffect(it->second);
}

// Releases before clearing, since the map is the only record of what was loaded. Context and mute
// flag are kept.
void disposeAll() {
    State& s = state();
    if (SoundOutput* out = soundOutput()) {
        for (const auto& [name, path] : s.sources) out->releaseEffect(path);
    }
    s.sources.clear();
}

// Only makes later play() calls return early; the output is not told.
void mute() { state().ifMute = true; }
void unmute() { state().ifMute = false; }
bool isMuted() { return state().ifMute; }
const std::string& currentScene() { return state().currentScene; }

// The names come in the map's sorted order, not in load order.
std::vector<std::string> loadedNames() {
    std::vector<std::string> names;
    for (const auto& [name, path] : state().sources) names.push_back(name);
    return names;
}

// The effects must be released first, because replacing the state drops their paths. It also ends
// muting and clears the context.
void reset() {
    disposeAll();
    state() = State();
}

}  // namespace ov::sfx
