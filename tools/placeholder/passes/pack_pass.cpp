/*
 * Zips the output folder into one full resource pack, then writes a small marker-only pack for
 * each later version up to the target. It must run after whatever fills the output folder, because
 * the first pack takes that folder as it stands. The checks on the target and on the two folders
 * come before anything is written.
 */
#include "tools/placeholder/passes/pack_pass.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/archive/zip_writer.h"

namespace ov::placeholder {

namespace fs = std::filesystem;

// Version 42 in English gives "ostravine_resouces_v42_eng.zip". That is 30 characters, so the
// buffer of 48 holds the longest name with its terminator.
std::optional<std::string> packFileName(int version, Language language) {
    if (version < 30 || version > 50) return std::nullopt;
    char name[48];
    std::snprintf(name, sizeof name, "ostravine_resouces_v%02d%s", version,
                  language == Language::English ? "_eng.zip" : ".zip");
    return std::string(name);
}

namespace {

void writeMarker(const Job& job, int version) {
    fs::path marker = job.outputPath("packs/v" + std::to_string(version) + ".json");
    fs::create_directories(marker.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the folder is zipped.
    std::ofstream(marker) << plat::Json{{"version", version}}.dump() << "\n";
}

// A version above 50 has no name, so a target of 51 ends in this error when the loop reaches it.
std::string packPath(const Job& job, int version) {
    std::optional<std::string> name = packFileName(version, job.language);
    if (!name) throw ToolError("the game names no pack for version " + std::to_string(version));
    return (job.packsDir / *name).string();
}

}  // namespace

void writePacks(const Job& job) {
    if (job.packsDir.empty()) {
        job.out() << "packs: no packs folder given, skipped\n";
        return;
    }
    if (job.packTarget < kFirstPack) throw ToolError("pack target " + std::to_string(job.packTarget) + " is below 42");
    fs::path packs = fs::weakly_canonical(job.packsDir), out = fs::weakly_canonical(job.outDir);
    // Compares whole path components. If all of the output path matches, the packs folder is that
    // folder or lies below it, and the zip would be written into the tree it is reading. For
    // output /a/out, /a/out/packs is refused while /a/out2 passes.
    if (std::mismatch(out.begin(), out.end(), packs.begin(), packs.end()).first == out.end()) {
        throw ToolError("the packs folder must not lie inside the output folder");
    }
    fs::create_directories(job.packsDir);
    writeMarker(job, kFirstPack);
    plat::writeZipOfDirectory(packPath(job, kFirstPack), job.outDir.string());
    job.out() << "pack " << packPath(job, kFirstPack) << "\n";
    for (int version = kFirstPack + 1; version <= job.packTarget; ++version) {
        std::string marker = "packs/v" + std::to_string(version) + ".json";
        plat::writeZip(packPath(job, version), {{marker, plat::Json{{"version", version}}.dump() + "\n"}});
        job.out() << "pack " << packPath(job, version) << "\n";
    }
}

}  // namespace ov::placeholder
