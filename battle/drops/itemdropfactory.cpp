/*
 * Serves each request with the first pooled drop that isn't in use; the drops' own inUse flags are
 * the whole bookkeeping, so a drop returns by clearing its flag. initialize must come first, as an
 * empty pool loses every request.
 */
#include "battle/drops/itemdropfactory.h"

#include "core/console.h"

namespace ov {

itemdropfactory::~itemdropfactory() = default;

void itemdropfactory::initialize(layerSetter& layers) {
    drops_.clear();
    drops_.reserve(maxItem);
    for (int i = 0; i < maxItem; ++i) {
        auto drop = std::make_shared<enemydrop>(services_);
        drop->initialize(layers);
        drops_.push_back(std::move(drop));
    }
}

bool itemdropfactory::dropItem(const SpineLoader& source, DropKind kind, const plat::Json& value) {
    // Cleared first, so a lost request doesn't leave the previous drop in lastDrop.
    last_.reset();
    for (const auto& drop : drops_) {
        if (drop->inUse()) continue;
        drop->drop(source, kind, value);
        last_ = drop;
        // True even if the drop freed itself at once, as it does for 0 gold.
        return true;
    }
    consolePrint(" no itemDrop available in the pool!! ");
    return false;
}

void itemdropfactory::refreshSpeed() {
    for (auto it = drops_.rbegin(); it != drops_.rend(); ++it) {
        if ((*it)->inUse()) (*it)->refreshSpeed();
    }
}

void itemdropfactory::removeAll() {
    for (auto it = drops_.rbegin(); it != drops_.rend(); ++it) (*it)->removeAll();
    drops_.clear();
    last_.reset();
}

}  // namespace ov
