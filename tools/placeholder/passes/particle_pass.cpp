/*
 * Copies particle emitter files to the output and paints a stand-alone dot texture for each. Every
 * file is parsed and its texture name checked before it is copied, so a rejected emitter never
 * reaches the output. Two emitters naming the same texture simply paint identical pixels over the
 * same file.
 */
#include "tools/placeholder/passes/particle_pass.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/particles/pex_file.h"
#include "platform/render/png.h"
#include "platform/storage/file_name.h"

namespace ov::placeholder {

namespace {

constexpr int kDot = 32;

void paintDot(const std::filesystem::path& path) {
    std::vector<std::uint8_t> rgba(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            // The distance from the pixel's centre to the picture's centre, where 1 is the rim.
            // Pixel 16,16 gives about 0.044 and alpha 243; the corner pixel 0,0 gives about 1.37,
            // which the clamp turns into alpha 0 instead of a negative value.
            const double d = std::hypot(x + 0.5 - kDot / 2.0, y + 0.5 - kDot / 2.0) / (kDot / 2.0);
            auto* p = &rgba[static_cast<std::size_t>((y * kDot + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(255 * std::clamp(1 - d, 0.0, 1.0));
        }
    }
    plat::writePng(path.string(), rgba, kDot, kDot);
}

}  // namespace

void writeParticles(const Job& job) {
    const std::filesystem::path folder = job.dataDir / "particles";
    // The data folder is optional: without it the pass ends quietly and logs no count.
    if (!std::filesystem::is_directory(folder)) return;
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".pex") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const plat::ParticleParams params = plat::parsePex(text.str());
        if (!plat::isBareName(params.textureName)) {
            throw ToolError(entry.path().string() + ": the texture is not a bare file name");
        }
        // copy_file does not create missing folders, so the output folder must exist first.
        std::filesystem::create_directories(job.outDir);
        std::filesystem::copy_file(entry.path(), job.outputPath(entry.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
        paintDot(job.outputPath(params.textureName));
        ++written;
    }
    job.out() << "particles " << written << "\n";
}

}  // namespace ov::placeholder
