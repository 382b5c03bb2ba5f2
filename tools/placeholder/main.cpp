// ov_placeholder: builds placeholder art for the game, laid out like the
// documents directory, so the game runs without the original resource packs.
//   ov_placeholder --out DIR [--assets DIR] [--data DIR] [--english] [--pass NAME]... [--packs DIR [--pack-target N]]

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/placeholder/passes.h"

namespace {

void usage(std::ostream& out) {
    out << "usage: ov_placeholder --out DIR [--assets DIR] [--data DIR] [--english] [--pass NAME]... [--packs DIR [--pack-target N]]\n"
           "passes, run in this order:\n";
    for (const auto& pass : ov::placeholder::passRegistry()) out << "  " << pass.name << "  " << pass.summary << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    ov::placeholder::Job job;
    job.assetsDir = OV_ASSETS_DIR;
    job.dataDir = OV_PLACEHOLDER_DATA_DIR;
    std::vector<std::string> passes;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) job.outDir = argv[++i];
        else if (arg == "--assets" && hasValue) job.assetsDir = argv[++i];
        else if (arg == "--data" && hasValue) job.dataDir = argv[++i];
        else if (arg == "--pass" && hasValue) passes.emplace_back(argv[++i]);
        else if (arg == "--packs" && hasValue) job.packsDir = argv[++i];
        else if (arg == "--pack-target" && hasValue) job.packTarget = std::atoi(argv[++i]);
        else if (arg == "--english") job.language = ov::placeholder::Language::English;
        else if (arg == "--help") return usage(std::cout), 0;
        else return usage(std::cerr), 2;
    }
    if (job.outDir.empty()) return usage(std::cerr), 2;
    try {
        ov::placeholder::runPasses(job, passes);
    } catch (const std::exception& e) {
        std::cerr << "ov_placeholder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
