#pragma once
// Screen views for the analytics service: every screen reports its path when
// shown; windows report "before" on close to return to the screen below.

#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace ov::ga {

// Starts the service; without a record it runs in its debug form.
void init(const std::optional<plat::Json>& settings);
// "before" stands for the path reported before the current one.
void enterScene(const std::string& path);
const std::string& getCurrentScene();

// The start-up record, from the settings file.
plat::Json startRecord();
void reset();

}  // namespace ov::ga
