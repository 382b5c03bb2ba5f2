#pragma once
// The sheets loadSheet made, shared while anyone holds one: a descriptor is
// read and parsed once however many widgets ask for it (a battle's drops
// ask 150 times). An installed resource pack may bring new descriptors, so
// it forgets them all.

#include <memory>
#include <string>

#include "platform/display/sheet.h"

namespace ov {

// The sheet kept under `key` while someone still holds it; null otherwise.
std::shared_ptr<plat::ImageSheet> sharedSheet(const std::string& key);
void keepSheet(const std::string& key, const std::shared_ptr<plat::ImageSheet>& sheet);
// Later asks make their sheets anew; sheets in use stay as they are.
void forgetSharedSheets();

}  // namespace ov
