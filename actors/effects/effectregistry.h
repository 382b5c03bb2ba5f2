#pragma once
// The closed set of hero effect pools, by the module name a hero table gives.

#include <memory>
#include <string>

#include "actors/effects/attackeffect.h"

namespace ov {

// Raises for a name outside the set.
std::shared_ptr<attackEffect> makeAttackEffect(const std::string& module, GameContext& context);

}  // namespace ov
