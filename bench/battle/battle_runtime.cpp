/*
 * Prepares what a battle needs to run without a window. The constructor attaches the physics
 * world, resets the globals, points the resource directory at the documents folder and then fills
 * that folder with sheets, skeletons and masks. The globals are shared by the whole program, so
 * two instances must not overlap.
 */
#include "bench/battle/battle_runtime.h"

#include <cstdlib>
#include <filesystem>

#include "core/globals.h"
#include "platform/display/bitmap_text.h"
#include "platform/render/png.h"
#include "platform/settings/settings.h"
#include "platform/storage/json_file.h"
#include "tools/placeholder/passes.h"
#include "tests/support/shared_record.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Sheets only need to load: their look is not measured.
void writeWhiteSheets(const std::string& assets) {
    for (const auto& entry : fs::directory_iterator(assets + "/imageAtlases")) {
        auto descriptor = plat::readJsonFile(entry.path().string());
        // Unreadable descriptors and those naming no image are skipped, not treated as errors.
        if (!descriptor || !descriptor->contains("image")) continue;
        const std::string png = ov::globals().resourceDirectory + "/" + (*descriptor)["image"].get<std::string>();
        fs::create_directories(fs::path(png).parent_path());
        plat::writePng(png, {255, 255, 255, 255}, 1, 1);
    }
}

}  // namespace

std::string sourceDir() {
    const char* root = std::getenv("OV_SOURCE_DIR");
    // Without the variable, the folder above the assets: "/src/assets" gives "/src".
    return root ? root : fs::path(OV_ASSETS_DIR).parent_path().string();
}

// Digits 10 by 20.
void registerCounterFonts(const std::string& page) {
    plat::BmFont font;
    font.lineHeight = 20;
    for (char c : std::string("0123456789,.%/+-xX")) {
        plat::BmGlyph glyph;
        glyph.id = c;
        // Fixed pitch: "1,250" is five glyphs, so 50 wide.
        glyph.width = glyph.xadvance = 10;
        glyph.height = 20;
        font.glyphs[c] = glyph;
    }
    for (const char* name :
         {"goldFont", "comboFont", "comboFont_w", "text_topgauge_big", "text_level", "text_alllevel"}) {
        plat::BitmapFonts::shared().registerFont(name, font, {page});
    }
}

BattleRuntime::BattleRuntime()
    : runtime(plat::Settings::load(std::string(OV_ASSETS_DIR) + "/settings.json")),
      world(runtime.app()) {
    runtime.setPhysics(&world);
    ov::resetGlobals();
    // Must follow the reset, which would undo it, and precede writeWhiteSheets, which builds its
    // paths from it.
    ov::globals().resourceDirectory = runtime.device().documentsDirectory();
    writeWhiteSheets(OV_ASSETS_DIR);
    ov::placeholder::Job job;
    job.assetsDir = OV_ASSETS_DIR;
    job.dataDir = sourceDir() + "/tools/placeholder/data";
    job.outDir = runtime.device().documentsDirectory();
    job.log = &toolLog_;
    ov::placeholder::runPasses(job, {"skeletons", "masks"});
    registerCounterFonts();
}

BattleRuntime::~BattleRuntime() {
    // Members die in reverse order, world before runtime, so the runtime must drop its pointer
    // first.
    runtime.setPhysics(nullptr);
    ov::resetGlobals();
}

}  // namespace bench
