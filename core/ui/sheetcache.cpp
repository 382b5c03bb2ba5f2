#include "core/ui/sheetcache.h"

#include "platform/display/sheet.h"

namespace ov {

std::shared_ptr<plat::ImageSheet> SheetCache::find(const std::string& key) const {
    auto found = sheets_.find(key);
    return found == sheets_.end() ? nullptr : found->second.lock();
}

void SheetCache::keep(const std::string& key, const std::shared_ptr<plat::ImageSheet>& sheet) {
    // Keys of sheets nobody holds any more go, so the map stays as small as what is in use.
    std::erase_if(sheets_, [](const auto& entry) { return entry.second.expired(); });
    sheets_[key] = sheet;
}

}  // namespace ov
