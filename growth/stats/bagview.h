#pragma once
// What the stats panel needs of the bag: its current item and the way a
// worn item is selected in it.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

class BagView {
public:
    virtual ~BagView() = default;
    // The bag's current item, or null.
    virtual const plat::Json* currentItem() const = 0;
    virtual void setCurrentItem(const plat::Json& record) = 0;
    // Shows the tab and page that hold the item.
    virtual void selectItemByIdx(const std::string& objectId) = 0;
    virtual void setState(const std::string& state) = 0;
    virtual void refresh() = 0;
};

}  // namespace ov
