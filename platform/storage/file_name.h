#pragma once
// Names that come from outside (the backend, a pack) and must stay a plain
// file name inside the directory they are joined to.

#include <optional>
#include <string>

namespace plat {

// True for a non-empty name with no "/", "\\" or NUL, that is neither "." nor
// "..", and does not start with "..": safe to join to a directory.
bool isBareFileName(const std::string& name);

// A relative path from outside ("images/ui/a.png") made safe to join to a
// directory: "." steps and empty steps dropped, steps joined by "/". Nothing
// for an absolute path, a drive name, a backslash, a NUL, a ".." step, or a
// path with no step left.
std::optional<std::string> safeRelativePath(const std::string& path);

}  // namespace plat
