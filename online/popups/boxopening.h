#pragma once
// What the tweet gift needs of the equipment shop's box-opening overlay: a
// window that plays a box of the given skin, reveals the new items by
// objectId and calls `after` once it has closed. The screen that builds the
// gift hands it the real overlay.

#include <functional>
#include <memory>
#include <string>

#include "core/ui/uibase.h"
#include "platform/json/json_util.h"

namespace ov {

class BoxOpening : public UIBase {
public:
    using UIBase::UIBase;
    virtual void run(const std::string& skin, const plat::Json& objectIds, std::function<void()> after) = 0;
};

// Makes the overlay when it is first needed: it builds four hero figures.
using BoxOpeningFactory = std::function<std::shared_ptr<BoxOpening>()>;

}  // namespace ov
