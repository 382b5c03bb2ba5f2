#pragma once
// The sheets loadSheet made, shared while anyone holds one: a descriptor is
// read and parsed once however many widgets ask for it (a battle's drops
// ask 150 times). One run of the game keeps one, in its shared record. An
// installed resource pack may bring new descriptors, so it forgets them all.

#include <map>
#include <memory>
#include <string>

namespace plat {
class ImageSheet;
}

namespace ov {

class SheetCache {
public:
    // The sheet kept under `key` while someone still holds it; null otherwise.
    std::shared_ptr<plat::ImageSheet> find(const std::string& key) const;
    void keep(const std::string& key, const std::shared_ptr<plat::ImageSheet>& sheet);
    // Later asks make their sheets anew; sheets in use stay as they are.
    void forget() { sheets_.clear(); }

private:
    std::map<std::string, std::weak_ptr<plat::ImageSheet>> sheets_;
};

}  // namespace ov
