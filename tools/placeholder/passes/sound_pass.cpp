/*
 * Writes a generated tone for each name in two JSON lists, short ones for effects and longer ones
 * for music. Both lists go through writeAll, which differs between them only in key, folder and
 * length. The pitch comes from a hash of the name and lies between 220 and 879.
 */
#include "tools/placeholder/passes/sound_pass.h"

#include <functional>

#include "platform/audio/wav_writer.h"
#include "platform/storage/file_name.h"

namespace ov::placeholder {

namespace {

constexpr double kEffectMs = 150, kMusicMs = 2000;

// A pitch of its own for every name, so effects can be told apart by ear.
double pitchOf(const std::string& name) { return 220 + static_cast<double>(std::hash<std::string>{}(name) % 660); }

void writeAll(const Job& job, const plat::Json& data, const char* key, const std::string& folder, double ms) {
    const plat::Json* names = plat::field(data, key);
    // The list must be present, but it may be empty; the folder is then still created and a count
    // of 0 logged.
    if (!names || !names->is_array()) throw ToolError(std::string("sounds.json: \"") + key + "\" must be a list");
    std::filesystem::create_directories(job.outputPath(folder));
    for (const auto& name : *names) {
        // The name is appended to the folder to form the output path, so one containing folders is
        // refused.
        if (!name.is_string() || !plat::isBareName(name.get<std::string>())) {
            throw ToolError(std::string("sounds.json: \"") + key + "\" holds a name that is not a bare file name");
        }
        std::string file = name.get<std::string>();
        plat::writeToneWav(job.outputPath(folder + "/" + file).string(), pitchOf(file), ms);
    }
    job.out() << "sounds " << names->size() << " in " << folder << "/\n";
}

}  // namespace

void writeSounds(const Job& job) {
    plat::Json data = readJson(job.dataDir / "sounds.json");
    writeAll(job, data, "effects", "se", kEffectMs);
    writeAll(job, data, "music", "bgm", kMusicMs);
}

}  // namespace ov::placeholder
