#pragma once
// A file holding one JSON value ("savedid.json"). Writes go to a temporary
// file that replaces the old one only when complete.

#include <optional>
#include <string>
#include <sys/types.h>

#include "platform/json/json_util.h"

namespace plat {

// Nothing when the file is missing or not valid JSON.
std::optional<Json> readJsonFile(const std::string& path);
// Throws std::runtime_error naming the file on failure. `mode` is the file's
// permission bits (owner-only for anything private).
void writeJsonFile(const std::string& path, const Json& value, mode_t mode = 0644);

// The same atomic replace for raw bytes.
void writeFileAtomically(const std::string& path, const std::string& bytes, mode_t mode = 0644);

}  // namespace plat
