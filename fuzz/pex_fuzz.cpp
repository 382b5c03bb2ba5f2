// Particle files (.pex): the lenient tag scanner takes anything.
#include <cstdint>
#include <string>

#include "platform/particles/pex_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const plat::ParticleParams params = plat::parsePex(std::string(reinterpret_cast<const char*>(data), size));
    (void)params.get("maxParticles");
    return 0;
}
