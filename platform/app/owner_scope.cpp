/*
 * Defines the Owner members that need OwnerScope complete.
 */
#include "platform/app/owner_scope.h"

namespace plat {

Owner::Owner(const OwnerScope& scope)
    : watcher_(scope.watch()),
      self_(scope.self_),
      holdsSelf_(scope.holdsSelf()),
      timers_(&scope.timers_) {}

TimerHandle Owner::adopt(TimerHandle handle) const {
    // alive() is tested before timers_ is dereferenced, as the scope may be gone.
    if (timers_ && alive()) timers_->add(handle);
    return handle;
}

}  // namespace plat
