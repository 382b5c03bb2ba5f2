// Particle files (.pex).
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/particles/pex_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const plat::ParticleParams params =
            plat::parsePex(std::string(reinterpret_cast<const char*>(data), size), std::nullopt, "fuzz");
        (void)params.get("maxParticles");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
