#pragma once
// The doors to process-wide state that game code must not open: the shared
// record (`globals()`), the installed runtime (`Runtime::current()` and its
// shorthands) and the installed gateway (`gateway()`). Game code is handed
// the game context, the runtime or the gateway by reference instead; the
// files that still open a door are listed under "## Global accessors" in
// docs/architecture.md, and the list only shrinks.

#include <filesystem>
#include <string>
#include <vector>

namespace ov::layering {

struct AccessorCall {
    std::string file;  // relative to the scanned root
    int line = 0;
    std::string call;  // as written: "globals()", "plat::Runtime::current()"
};

// The backticked folders and files of the section's list; raises
// std::runtime_error when the section is missing.
std::vector<std::string> readAccessorAllowance(const std::string& markdown);

// The calls in one file's text; comments are not code.
std::vector<AccessorCall> findAccessorCalls(const std::string& file, const std::string& text);

// Every call in the game code below `root` (its folders `folders`) that no
// entry of `allowed` covers, then one line per entry that covers no call any
// more (it must go from the list).
std::vector<std::string> checkAccessors(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                        const std::vector<std::string>& allowed);

}  // namespace ov::layering
