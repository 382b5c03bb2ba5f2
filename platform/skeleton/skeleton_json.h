#pragma once
// Reads skeleton export files of the 2.1 generation (JSON). Every length is
// multiplied by the scale given. Anything malformed, a name that refers to
// no bone, slot, skin or event, or an image name that could leave its folder
// ("/", "\\", "..") throws SkeletonError naming the file and the place.

#include <memory>
#include <string>

#include "platform/skeleton/skeleton_data.h"

namespace plat::skel {

// `source` names the file in messages.
std::shared_ptr<SkeletonData> parseSkeleton(const std::string& jsonText, double scale, const std::string& source);
std::shared_ptr<SkeletonData> loadSkeletonFile(const std::string& path, double scale = 1);

}  // namespace plat::skel
