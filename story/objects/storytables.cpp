/*
 * Answers two keyed lookups from JSON files that are parsed on demand. Both accessors take the
 * same path: fill an empty optional member, then search the map inside it and return a pointer to
 * the entry, or null.
 */
#include "story/objects/storytables.h"

#include "platform/app/error.h"
#include "platform/storage/json_file.h"

namespace ov {

const SkeletonSetting* StoryTables::skeletonSetting(const std::string& key) {
    if (!skeletons_) {
        std::optional<plat::Json> file = plat::readJsonFile(resourceDirectory_ + "/story/skeletonsettings.json");
        plat::check(file.has_value(), "story/skeletonsettings.json is missing or malformed");
        // Assigned last, so a throw on the way here leaves the optional empty.
        skeletons_ = parseSkeletonSettings(*file);
    }
    auto it = skeletons_->find(key);
    return it == skeletons_->end() ? nullptr : &it->second;
}

const std::vector<plat::SpriteSequence>* StoryTables::spriteSet(const std::string& key) {
    if (!sprites_) {
        std::optional<plat::Json> table = plat::readJsonFile(resourceDirectory_ + "/story/spritesets.json");
        std::optional<plat::Json> descriptor = plat::readJsonFile(resourceDirectory_ + "/imageAtlases/eventscene.json");
        plat::check(table && descriptor, "story/spritesets.json or the cut-scene descriptor is missing or malformed");
        // Needs both files, because the descriptor's frame order supplies the frame numbers.
        sprites_ = parseSpriteSets(*table, *descriptor);
    }
    auto it = sprites_->find(key);
    return it == sprites_->end() ? nullptr : &it->second;
}

}  // namespace ov
