#include "core/ui/sheetcache.h"

#include <map>

namespace ov {

namespace {

std::map<std::string, std::weak_ptr<plat::ImageSheet>>& sheets() {
    static std::map<std::string, std::weak_ptr<plat::ImageSheet>> made;
    return made;
}

}  // namespace

std::shared_ptr<plat::ImageSheet> sharedSheet(const std::string& key) {
    auto found = sheets().find(key);
    return found == sheets().end() ? nullptr : found->second.lock();
}

void keepSheet(const std::string& key, const std::shared_ptr<plat::ImageSheet>& sheet) {
    // Keys of sheets nobody holds any more go, so the map stays as small as what is in use.
    std::erase_if(sheets(), [](const auto& entry) { return entry.second.expired(); });
    sheets()[key] = sheet;
}

void forgetSharedSheets() { sheets().clear(); }

}  // namespace ov
