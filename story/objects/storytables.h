#pragma once
// The cut-scenes' shipped tables of one resource folder: the skeleton
// settings and the sprite sets, each read on its first use and kept while
// the story's services live, so pointers into them stay good that long.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "story/objects/skeletonsettings.h"
#include "story/objects/spritesets.h"

namespace ov {

class StoryTables {
public:
    explicit StoryTables(std::string resourceDirectory) : resourceDirectory_(std::move(resourceDirectory)) {}
    StoryTables(const StoryTables&) = delete;
    StoryTables& operator=(const StoryTables&) = delete;

    // Nothing for a key the table lacks; raises when the file is missing or
    // malformed (and reads it again on the next call).
    const SkeletonSetting* skeletonSetting(const std::string& key);
    const std::vector<plat::SpriteSequence>* spriteSet(const std::string& key);

private:
    std::string resourceDirectory_;
    std::optional<std::map<std::string, SkeletonSetting>> skeletons_;
    std::optional<SpriteSets> sprites_;
};

}  // namespace ov
