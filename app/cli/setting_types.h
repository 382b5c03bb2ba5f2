#pragma once
// The type each setting the game reads must have. A settings file that gives
// one another type ({"fonts": 5}) is refused at load, as a malformed one is,
// rather than read as if the key were missing.

#include <string>

#include "platform/settings/settings.h"

namespace ov {

// Throws plat::SettingsError naming the file (source) and the first key of a wrong type.
void checkSettingTypes(const plat::Settings& settings, const std::string& source);

}  // namespace ov
