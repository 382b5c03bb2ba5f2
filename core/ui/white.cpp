/*
 * Brightens a display object at once and starts a timer that clears the filter again.
 */
#include "core/ui/white.h"

#include "platform/app/app.h"

namespace ov {

namespace {
// Goes one level deep: a group nested in the target gets the call itself, not its children.
template <typename Fn>
void eachPart(plat::DisplayObject& target, Fn fn) {
    if (auto* group = dynamic_cast<plat::Group*>(&target)) {
        for (const auto& child : group->children()) fn(*child);
    } else {
        fn(target);
    }
}
}  // namespace

void White::showWhite(const std::shared_ptr<plat::DisplayObject>& target) {
    if (!target) return;
    alphaTimer_.cancel();
    eachPart(*target, [](plat::DisplayObject& part) { part.setFilter(plat::FilterKind::Brightness, kIntensity); });
    // The pending timer must not keep a removed target alive.
    std::weak_ptr<plat::DisplayObject> weak = target;
    alphaTimer_ = app_.performWithDelay(scope_, kMs, [weak](const plat::TimerEvent&) {
        if (auto t = weak.lock()) eachPart(*t, [](plat::DisplayObject& part) { part.clearFilter(); });
    });
}

}  // namespace ov
