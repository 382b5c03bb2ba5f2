/*
 * Builds a fresh skin by copying in each skin found, in turn; the skeleton data is only read, so
 * registering the result is left to the caller.
 */
#include "platform/skeleton/skin_merge.h"

namespace plat::skel {

std::shared_ptr<Skin> mergeSkins(const SkeletonData& data, const std::string& mergedName,
                                 const std::vector<std::string>& skinNames, std::vector<std::string>* missing) {
    auto merged = std::make_shared<Skin>(mergedName);
    for (const auto& name : skinNames) {
        if (auto skin = data.findSkin(name)) {
            merged->addAll(*skin);
        } else if (missing) {
            missing->push_back(name);
        }
    }
    return merged;
}

}  // namespace plat::skel
