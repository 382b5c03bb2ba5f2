/*
 * Writes the default switches at the first start, mutes music and effects by the stored ones
 * later, and answers single switches.
 */
#include "core/options.h"

#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "platform/storage/box.h"

namespace ov::options {

// The keys are stored in the player's box as spelled here; after a rename, isOn would answer false
// for records already saved.
plat::Json defaults() {
    return {
        {"sound", true},
        {"BGM", true},
        {"battleOverVibrate", false},
        {"push_maxFate", true},
        {"push_morningFateBonus", true},
        {"push_noonFateBonus", true},
        {"push_eveningFateBonus", true},
        {"push_nightFateBonus", true},
        {"push_shopRenew", true},
        {"push_azitMissionDone", true},
        {"push_azitProductinoDone", true},
    };
}

void applyAtStart(plat::Box& box, Soundtrack& music, Sfx& effects) {
    auto stored = box.get("options");
    if (!stored || stored->is_null()) {
        box.set("options", defaults());
        box.save();
        // The defaults have both sound switches on, so nothing needs muting.
        return;
    }
    // Only a stored false mutes; a record without the key leaves the player as it is.
    if (const plat::Json* bgm = plat::field(*stored, "BGM"); bgm && *bgm == false) music.mute();
    if (const plat::Json* sound = plat::field(*stored, "sound"); sound && *sound == false) effects.mute();
}

bool isOn(plat::Box& box, const std::string& key) {
    auto stored = box.get("options");
    if (!stored) return false;
    const plat::Json* value = plat::field(*stored, key);
    return value && *value == true;
}

}  // namespace ov::options
