#pragma once
// The layering the build enforces: which folders may include which, read from
// the table under "## Allowed directions" in docs/architecture.md, and a scan
// of a source tree that names every include the table forbids.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ov::layering {

// One row of the table. `folder` is a folder ("core/", "battle/contract/") or
// one file ("app/main.cpp"); the longest match decides which row a file obeys.
// `mayInclude` names rows: "core/" is the row of that folder (not the rows
// below it), "screens/*" that row and every row below it.
struct FolderRule {
    std::string folder;
    std::vector<std::string> mayInclude;
    bool libraryHeaders = false;  // may include SDL, GL, Box2D, curl, ... directly
};

struct Violation {
    std::string file;  // relative to the scanned root
    int line = 0;
    std::string include;
    std::string reason;
};

// One quoted or angled include of a source file; `target` is the root-relative
// file it names when that is a file of the tree, else empty.
struct Include {
    std::string file;
    int line = 0;
    std::string written;
    std::string target;
    bool quoted = false;
};

// Raises std::runtime_error when the section or its table is missing or a
// row is malformed, so a broken table never passes as "nothing forbidden".
std::vector<FolderRule> readRules(const std::string& markdown);

// Checks one file's text; `file` is its path relative to the root, and
// `exists` tells whether a root-relative path names a file (an include
// written relative to the including file's folder is read as that file).
std::vector<Violation> checkFile(const std::string& file, const std::string& text, const std::vector<FolderRule>& rules,
                                 const std::function<bool(const std::string&)>& exists);

// Every C and C++ source below `root`, except hidden folders, build folders
// and the folders in `skipped` (relative to the root).
std::vector<Violation> scanTree(const std::filesystem::path& root, const std::vector<FolderRule>& rules,
                                const std::vector<std::string>& skipped);

// Every include of a file of the tree by a source below `root` (skipping as scanTree does).
std::vector<Include> treeIncludes(const std::filesystem::path& root, const std::vector<FolderRule>& rules,
                                  const std::vector<std::string>& skipped);

// Whether the row lets its files include those of the row of `folder`.
bool allows(const FolderRule& rule, const std::string& folder);

// "core/a.cpp:3: #include \"online/b.h\": core/ may not include online/"
std::string describe(const Violation& violation);

}  // namespace ov::layering
