#pragma once
// The cut-scene actors' skeleton settings (assets/story/skeletonsettings.json):
// a closed table keyed by the name scripts give in `skeleton` and `pc`, each
// with its scale, load options, sensor body and action map (action key to
// animation, flip, loop and play scale).

#include <map>
#include <optional>
#include <string>

#include "actors/heroes/herotable.h"
#include "core/scenery/spine.h"
#include "core/scenery/spineloader.h"

namespace ov {

struct SkeletonSetting {
    double scale = 1;
    SpineOptions load;
    std::optional<BodyRecord> physics;
    std::map<std::string, HeroPose> actions;

    const HeroPose* action(const std::string& key) const;
    // The entry as a hero's image: scale, load options, body and poses.
    HeroImage heroImage() const;
};

// Parses the table; raises, naming the entry, on a malformed one.
std::map<std::string, SkeletonSetting> parseSkeletonSettings(const plat::Json& table);

}  // namespace ov
