#pragma once
// The packs pass: zips what the passes before it wrote into the resource
// packs the game downloads, named as it asks for them
// ("ostravine_resouces_v42.zip", "..._v42_eng.zip" for English). Pack 42
// holds everything; each later pack up to the job's target holds only its
// marker file "packs/v<NN>.json", as an update would.

#include <optional>
#include <string>

#include "tools/placeholder/job.h"

namespace ov::placeholder {

inline constexpr int kFirstPack = 42;

// Nothing outside the versions the game names (30 to 50).
std::optional<std::string> packFileName(int version, Language language);

void writePacks(const Job& job);

}  // namespace ov::placeholder
