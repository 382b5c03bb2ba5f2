#pragma once
// The busy overlay's equipment look: the power-up skeleton
// "images/ui/powerup_loading.json" at 1.4 times its size, its one animation
// played once.

#include <memory>
#include <string>

#include "core/ui/busyanimation.h"

namespace ov {

std::unique_ptr<BusyAnimation> powerUpAnimation(GameContext& context, const std::string& imageSheet,
                                                const std::string& imageSheetLua);

}  // namespace ov
