#pragma once
// The layering the link enforces: each row of the table in docs/architecture.md
// builds one library, which links exactly the libraries of the rows it may
// include. The build writes what every library links (file(GENERATE) in the
// top CMakeLists.txt); this compares it with the table.

#include <map>
#include <string>
#include <vector>

#include "tests/layering/include_rules.h"

namespace ov::layering {

// Every library the build declares and the targets it links directly.
using LinkGraph = std::map<std::string, std::vector<std::string>>;

// One library a line: "name: first second ..." (a name alone links nothing).
LinkGraph readLinks(const std::string& text);

// The library a row builds: "game_" and the folder with its slashes as "_"
// ("battle/contract/" builds game_battle_contract). Empty for the rows that
// build none of their own: platform/ (one plat_<module> per folder), tools,
// tests, benchmarks, fuzz targets, and rows of one file.
std::string libraryOf(const std::string& folder);

// "game_growth links game_battle, which the row of growth/ does not name", and
// the like, for every difference; empty when the links are the table's.
std::vector<std::string> linkDifferences(const std::vector<FolderRule>& rules, const LinkGraph& links);

}  // namespace ov::layering
