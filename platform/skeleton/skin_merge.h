#pragma once
// Several skins merged into one: how a figure wears its equipment.

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace plat::skel {

// A new skin holding every attachment of the named skins, in list order, so a
// later skin's attachment replaces an earlier one's of the same slot and
// name. Names the data lacks are skipped and listed in `missing` when given.
std::shared_ptr<Skin> mergeSkins(const SkeletonData& data, const std::string& mergedName,
                                 const std::vector<std::string>& skinNames, std::vector<std::string>* missing);

}  // namespace plat::skel
