#pragma once
// The enemy skin table: how each skin name of the enemy table looks and
// collides (image kind, sensor body, sequences and named actions, shadow).
// It ships with the application as battle/enemyskininfo.json; every enemy of
// a skin reads the same entry. Extra sprite-sheet images of a kind (wings,
// arrows) come parsed as parts; other extras (warning frames) are read from
// the entry's raw record.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "actors/base/character.h"
#include "platform/json/json_util.h"

namespace ov {

// An extra sprite-sheet image of a skin: its sheet, named actions and offset
// from the enemy's image (not scaled).
struct enemySkinPart {
    ImageSheetOptions sheet;
    std::map<std::string, ImageSequenceOptions> actions;
    plat::Point adj{0, 0};

    const ImageSequenceOptions* action(const std::string& key) const;
};

struct enemySkin {
    std::string name;
    std::string imageType;  // "imageSheet" or "skeleton"
    BodyRecord physics;
    ImageSheetOptions sheet;  // imageType "imageSheet"
    SkeletonImageOptions skeleton;  // imageType "skeleton"
    std::map<std::string, ImageSequenceOptions> actions;
    plat::Point shadowAdj{0, 0};
    plat::Point shadowScale{1, 1};
    // Every member that describes a sprite-sheet image of its own ("wing", "arrow").
    std::map<std::string, enemySkinPart> parts;
    plat::Json raw;  // the whole entry, for kinds with extras

    // The image table for the actor base, drawn at `scale`.
    ActorInitTable initTable(double scale) const;
    // The named action, or nothing when the skin lacks it.
    const ImageSequenceOptions* action(const std::string& key) const;
    // The named part, or nothing when the skin lacks it.
    const enemySkinPart* part(const std::string& key) const;
};

class enemySkinTable {
public:
    // A map from skin name to entry; a malformed entry raises naming the skin.
    explicit enemySkinTable(const plat::Json& entries);
    // battle/enemyskininfo.json of the resource directory.
    static enemySkinTable load(const std::string& resourceDirectory);

    // Nothing for an unknown name.
    const enemySkin* find(const std::string& skinName) const;
    std::size_t size() const { return skins_.size(); }

private:
    std::map<std::string, enemySkin> skins_;
};

}  // namespace ov
