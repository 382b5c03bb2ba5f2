#pragma once
// Whether a name from outside data (a descriptor, a table, a pack) names a
// file, asked without exceptions.

#include <string>

namespace plat {

// True when path names a regular file. Never throws: a name the system cannot
// take (too long, a step too long) names no file.
bool isRegularFile(const std::string& path);

}  // namespace plat
