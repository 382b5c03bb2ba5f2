#pragma once
// Files the game creates where someone else might have left something: a
// part file of a download or an unpack.

#include <cstdio>
#include <string>

namespace plat {

// Opens a new file for writing: never an existing file, never through a link
// planted under the name (a leftover of that name is unlinked first, which
// removes a link, not what it points at). Null when it cannot be made.
std::FILE* openNewFile(const std::string& path, unsigned mode = 0644);

}  // namespace plat
