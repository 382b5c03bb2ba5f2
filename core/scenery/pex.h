#pragma once
// pex: particle files (.pex) read into the emitter parameter record the
// particle system is made from. Callers give paths such as
// "images/objects/eff_obj_firelion.pex" under a base directory.

#include <optional>
#include <string>

#include "platform/particles/pex_file.h"

namespace ov::pex {

// baseDir is the application's resource directory (not the documents) for
// the game's own effects. Raises "<fileName> not found" for a file that
// cannot be read, and refuses a path that leaves the base directory.
plat::ParticleParams load(const std::string& fileName, const std::optional<std::string>& textureFileName,
                          const std::string& baseDir);

}  // namespace ov::pex
