#pragma once
// Cycles between role folders: the direct subfolders of a top folder
// ("actors/heroes/"), joined by the includes of their files. A file directly
// in a top folder belongs to no role folder.

#include <string>
#include <vector>

#include "tests/layering/include_rules.h"

namespace ov::layering {

// "actors/heroes/" for "actors/heroes/hero.h"; empty for "core/main.h".
std::string roleFolderOf(const std::string& path);

struct RoleCycle {
    std::vector<std::string> folders;  // every role folder that lies on a cycle with the others, in name order
    std::vector<std::string> steps;  // one cycle through the first of them: "a/x/ -> b/y/ (a/x/f.h:3)"
};

// One entry per set of role folders that reach each other, in name order.
std::vector<RoleCycle> roleCycles(const std::vector<Include>& includes);

// "actors/heroes/ -> actors/effects/ (actors/heroes/hero.h:4) -> actors/heroes/ (actors/effects/pool.cpp:2)"
std::string describe(const RoleCycle& cycle);

}  // namespace ov::layering
