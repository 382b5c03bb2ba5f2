#pragma once
// pex: particle files (.pex) read into the emitter parameter record the
// particle system is made from. Callers give paths such as
// "images/objects/eff_obj_firelion.pex" under a base directory.

#include <optional>
#include <string>

#include "platform/particles/pex_file.h"

namespace ov::pex {

// baseDir nothing: the application's own resource directory (not the
// documents). Raises "<fileName> not found" for a file that cannot be read,
// and refuses a path that leaves the base directory.
plat::ParticleParams load(const std::string& fileName, const std::optional<std::string>& textureFileName = std::nullopt,
                          const std::optional<std::string>& baseDir = std::nullopt);

}  // namespace ov::pex
