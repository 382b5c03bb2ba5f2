#pragma once
// A directory only this user can reach, for files that must not be swapped
// or read by anyone else (downloads in progress).

#include <string>

namespace plat {

// Makes `path` a directory of mode 0700 and returns it. One already there is
// kept when it is a real directory (not a link) owned by this user, its mode
// tightened to 0700; anything else there (a link, a file, another user's
// directory) is left alone and a fresh "<path>-XXXXXX" is made instead.
// Throws std::runtime_error when no private directory can be made.
std::string makePrivateDirectory(const std::string& path);

}  // namespace plat
