#pragma once
// class.enemytable: the enemy records of an earlier form of the enemy table
// (name, number, level, scale, height, text colour, base, face and skin),
// shipped as assets/battle/older/enemytable.json and decoded once loaded.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

// The records under the resource directory; raises when the file is missing or not a list.
plat::Json enemytable(const std::string& resourceDirectory);

}  // namespace ov
