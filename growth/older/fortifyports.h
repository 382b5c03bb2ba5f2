#pragma once
// What the older fortify screen needs from pieces the game never built: the
// item store that decides a chance-based fortify, the bag that lists its
// items, and the screen's own success pop-up. The store answers a fortify
// later, through its callback, and only a backend may decide it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/node.h"
#include "platform/json/json_util.h"

namespace ov {

class FortifyStore {
public:
    virtual ~FortifyStore() = default;
    // The older item records ({itemSec, fileName, grade letter, itemLevel, ...}).
    virtual plat::Json items() = 0;
    // Fortifies the base with the material, or with stones when there is none;
    // `done` gets whether it succeeded.
    virtual void fortifyItem(const std::string& base, const std::optional<std::string>& material,
                             std::function<void(bool)> done) = 0;
    // The consumables owned; `fortifyGem` is the fortify stones.
    virtual plat::Json getAssetConsumeItems() = 0;
};

class FortifyBag {
public:
    virtual ~FortifyBag() = default;
    // The bag calls this with the touched item's record.
    virtual void setOnSelectIcon(std::function<void(const plat::Json& item)> onSelect) = 0;
    // Marks the base in the bag; nothing clears the mark.
    virtual void setFortifyItem(const std::optional<std::string>& itemSec) = 0;
    virtual void refreshTab() = 0;
    virtual void run() = 0;
    virtual void removeAll() = 0;
    virtual std::shared_ptr<plat::DisplayObject> displayObject() = 0;
};

class FortifySuccessView {
public:
    virtual ~FortifySuccessView() = default;
    virtual void initialize() = 0;
    virtual void run() = 0;
    virtual void showPopup(const plat::Json& item) = 0;
    virtual void removeAll() = 0;
    virtual std::shared_ptr<plat::DisplayObject> bgGroup() = 0;
    virtual std::shared_ptr<plat::DisplayObject> display_obj() = 0;
};

}  // namespace ov
