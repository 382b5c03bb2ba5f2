#pragma once
// The enemy skin table: how each skin name of the enemy table looks and
// collides (image kind, sensor body, sequences and named actions, shadow).
// It ships with the application as battle/enemyskininfo.json; every enemy of
// a skin reads the same entry. Kinds that need more (wings, arrows, warning
// frames) read their extras from the entry's raw record.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "actors/base/character.h"
#include "platform/json/json_util.h"

namespace ov {

struct enemySkin {
    std::string name;
    std::string imageType;  // "imageSheet" or "skeleton"
    BodyRecord physics;
    ImageSheetOptions sheet;  // imageType "imageSheet"
    SkeletonImageOptions skeleton;  // imageType "skeleton"
    std::map<std::string, ImageSequenceOptions> actions;
    plat::Point shadowAdj{0, 0};
    plat::Point shadowScale{1, 1};
    plat::Json raw;  // the whole entry, for kinds with extras

    // The image table for the actor base, drawn at `scale`.
    ActorInitTable initTable(double scale) const;
    // The named action, or nothing when the skin lacks it.
    const ImageSequenceOptions* action(const std::string& key) const;
};

// Parts of a skin entry, also read by kinds for their extras (dust, summoning
// circles). Each raises naming the skin when the entry is malformed.
plat::SpriteSequence skinSequenceOf(const plat::Json& row, const std::string& skin);
ImageSequenceOptions skinActionOf(const plat::Json& row, const std::string& skin);
// A sprite-sheet image: imageSheet, imageSheetAtlas, sequence, optional blendMode and alpha.
ImageSheetOptions skinSheetImageOf(const plat::Json& entry, const std::string& skin);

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
