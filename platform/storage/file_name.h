#pragma once
// Names that come from outside (the backend, a pack) and must stay a plain
// file name inside the directory they are joined to.

#include <string>

namespace plat {

// True for a non-empty name with no "/", "\\" or NUL, that is neither "." nor
// "..", and does not start with "..": safe to join to a directory.
bool isBareFileName(const std::string& name);

}  // namespace plat
