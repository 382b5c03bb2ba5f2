#pragma once
// The two development globals of the battle's single-enemy test spawn. No
// part of the game sets them: a developer does, in code or a debugger.
// Unset counts as off; a test's fresh record clears them.

#include <optional>

namespace ov {

inline std::optional<bool> DEBUGMODE;
inline std::optional<int> ONEENEMY;

}  // namespace ov
