#pragma once
// The atlas pass: every sheet descriptor of the application becomes its sheet
// PNG, each frame a rectangle in its own colour with its name written in it.

#include <filesystem>
#include <vector>

#include "tools/placeholder/bitmap.h"
#include "tools/placeholder/descriptor.h"
#include "tools/placeholder/job.h"

namespace ov::placeholder {

// The descriptors to paint for the job's language: Korean takes "X.json",
// English "X_eng.json" (or "X.json" where a sheet has no English form).
std::vector<std::filesystem::path> descriptorsFor(const Job& job);

Bitmap paintSheet(const Job& job, const SheetDescriptor& sheet);

void paintAtlases(const Job& job);

}  // namespace ov::placeholder
