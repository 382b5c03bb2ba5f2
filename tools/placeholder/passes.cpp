/*
 * Holds the ordered table of passes and runs all or some of them over one Job. The passes share no
 * objects beyond that Job; what one leaves for another lies in the output folder, which is why the
 * table's order matters.
 */
#include "tools/placeholder/passes.h"

#include <algorithm>

#include "tools/placeholder/passes/atlas_pass.h"
#include "tools/placeholder/passes/banner_pass.h"
#include "tools/placeholder/passes/font_pass.h"
#include "tools/placeholder/passes/mask_pass.h"
#include "tools/placeholder/passes/pack_pass.h"
#include "tools/placeholder/passes/particle_pass.h"
#include "tools/placeholder/passes/picture_pass.h"
#include "tools/placeholder/passes/skeleton_pass.h"
#include "tools/placeholder/passes/sound_pass.h"

namespace ov::placeholder {

// The table is built on the first call and lives until the program ends, so references to it and
// its entries stay valid. "packs" must follow the passes whose files it zips, or the packs would
// lack them.
const std::vector<PassEntry>& passRegistry() {
    static const std::vector<PassEntry> passes = {
        {"atlas", "sheet PNGs from assets/imageAtlases/", paintAtlases},
        {"masks", "black-and-white mask images of data/masks.json", writeMasks},
        {"pictures", "loose pictures of data/pictures.json", writePictures},
        {"fonts", "bitmap fonts (.fnt and PNG pages) from the TrueType fonts", renderFonts},
        {"skeletons", "skeleton files with every animation and event of data/skeletons.json", writeSkeletons},
        {"sounds", "short tones for the effects and music of data/sounds.json", writeSounds},
        {"particles", "the emitter files of data/particles/ and their dot textures", writeParticles},
        {"packs", "resource packs (ZIP) of all the above, with --packs DIR", writePacks},
        // After the packs: the backend serves the banners apart from the packs.
        {"banners", "the notice banners' pictures of data/banners.json", paintBanners},
    };
    return passes;
}

void runPasses(const Job& job, const std::vector<std::string>& names) {
    // Every name is checked before anything runs, so a misspelt one leaves the output folder
    // untouched.
    for (const std::string& name : names) {
        bool known = std::any_of(passRegistry().begin(), passRegistry().end(),
                                 [&](const PassEntry& p) { return name == p.name; });
        if (!known) throw ToolError("no pass named \"" + name + "\"");
    }
    // Walking the table rather than names fixes the order and drops repeats: "packs", "atlas",
    // "atlas" runs atlas once, then packs. An error in one pass stops those after it.
    for (const PassEntry& pass : passRegistry()) {
        if (!names.empty() && std::find(names.begin(), names.end(), pass.name) == names.end()) continue;
        pass.run(job);
    }
}

}  // namespace ov::placeholder
