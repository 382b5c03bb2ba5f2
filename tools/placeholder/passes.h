#pragma once
// The placeholder tool is a list of passes run in order over one job: each
// pass makes one kind of placeholder file. A new kind of file is a new pass
// added to the registry in passes.cpp.

#include <string>
#include <vector>

#include "tools/placeholder/job.h"

namespace ov::placeholder {

using PassFn = void (*)(const Job&);

struct PassEntry {
    const char* name;
    const char* summary;
    PassFn run;
};

// Every pass, in the order a full run takes them.
const std::vector<PassEntry>& passRegistry();

// Runs the named passes in registry order (all of them when names is empty);
// raises a ToolError for a name the registry lacks.
void runPasses(const Job& job, const std::vector<std::string>& names = {});

}  // namespace ov::placeholder
