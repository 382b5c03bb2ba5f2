/*
 * Loads a context's effects into the runtime's audio and plays them by bare file name.
 * initialize() swaps the whole set: it unloads the old one, notes the new context and loads each
 * file from the folder callback's path. Loaded sounds and the mute state live in the audio's
 * effects object, not here, and every method looks it up anew. Without audio the calls do nothing
 * and the queries give false or 0.
 */
#include "core/services/sfx.h"

#include <map>

#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// Built on first use and kept for the whole run, so contextSet() can hand out references into it.
const std::map<std::string, std::vector<std::string>>& sets() {
    static const std::map<std::string, std::vector<std::string>> s = {
        {"battle",
         {"attack_melee.wav",
          "coil_attack.wav",
          "coil_skill02.wav",
          "coil_skill03.wav",
          "archer_skill1.wav",
          "Skill_melee_attack.wav",
          "jump.wav",
          "hyper_charge.wav",
          "berserker_hyper.wav",
          "common_Attacked.wav",
          "FireBallHit.wav",
          "coin.wav",
          "healing.wav",
          "potion_buff_get.wav",
          "obstacle_break.wav",
          "Gem_drop.wav",
          "berserker_hyper.wav",
          "mob_archer_charge.wav",
          "mob_archer_fire.wav",
          "skill_buff.wav",
          "ghost_wakeup.wav",
          "baobap_die.wav",
          "monster_die.wav",
          "baobap_laser.wav",
          "maxhyperstart.wav",
          "Warning_Sound.wav",
          "Fireball.wav"}},
        {"village",
         {"UI_touch.wav", "gacha_start.wav", "gach_result.wav", "UI_buy_sell.wav", "Skill_melee_attack.wav",
          "cash_effect.mp3"}},
        {"eventScene",
         {"clock09.mp3",
          "drum.wav",
          "attack_melee.wav",
          "archer_skill1.wav",
          "Skill_melee_attack.wav",
          "jump.wav",
          "hyper_charge.wav",
          "berserker_hyper.wav",
          "common_Attacked.wav",
          "FireBallHit.wav",
          "coin.wav",
          "healing.wav",
          "potion_buff_get.wav",
          "obstacle_break.wav",
          "Gem_drop.wav",
          "mob_archer_charge.wav",
          "mob_archer_fire.wav",
          "skill_buff.wav",
          "ghost_wakeup.wav",
          "baobap_die.wav",
          "monster_die.wav",
          "baobap_laser.wav",
          "maxhyperstart.wav",
          "logo.wav",
          "common_Attacked.wav"}},
    };
    return s;
}

}  // namespace

// An unknown context gives a shared empty list, so initialize() with such a name unloads the old
// set and loads nothing.
const std::vector<std::string>& Sfx::contextSet(const std::string& context) {
    static const std::vector<std::string> none;
    auto it = sets().find(context);
    return it == sets().end() ? none : it->second;
}

plat::SoundEffects* Sfx::effects() const {
    plat::Audio* audio = runtime_.audio();
    return audio ? &audio->effects() : nullptr;
}

void Sfx::initialize(const std::string& context) {
    if (context == currentScene_) return;
    disposeAll();
    // Noted before the audio check, so currentScene() is right even when there is no sound.
    currentScene_ = context;
    plat::SoundEffects* fx = effects();
    if (!fx) return;
    const std::string folder = folder_() + "/se/";
    for (const std::string& name : contextSet(context)) {
        // Skips names listed twice: "battle" has 27 entries but berserker_hyper.wav appears two
        // times, so 26 files are loaded.
        if (!fx->isLoaded(name)) fx->load(name, folder + name);
    }
}

void Sfx::play(const std::string& name) {
    if (plat::SoundEffects* fx = effects()) fx->play(name);
}

// Unloads everything in the shared effects object, including a sound that se::soundOn() put there
// on the same runtime.
void Sfx::disposeAll() {
    if (plat::SoundEffects* fx = effects()) fx->unloadAll();
}

void Sfx::mute() {
    if (plat::SoundEffects* fx = effects()) fx->mute();
}

void Sfx::unmute() {
    if (plat::SoundEffects* fx = effects()) fx->unmute();
}

// Reads the audio's own flag, so without audio it stays false even after mute().
bool Sfx::isMuted() const {
    plat::SoundEffects* fx = effects();
    return fx && fx->muted();
}

std::size_t Sfx::loadedCount() const {
    plat::SoundEffects* fx = effects();
    return fx ? fx->size() : 0;
}

}  // namespace ov
