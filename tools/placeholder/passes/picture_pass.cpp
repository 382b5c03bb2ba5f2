/*
 * Paints one labelled placeholder PNG per entry of a JSON list by wrapping each picture in a sheet
 * with a single frame and handing it to paintSheet. Entries are checked and saved one after
 * another, so a bad entry throws after the earlier pictures have been written.
 */
#include "tools/placeholder/passes/picture_pass.h"

#include <filesystem>

#include "tools/placeholder/passes/atlas_pass.h"

namespace ov::placeholder {

namespace {

// Returns the side in pixels, 1 and 4096 included. A missing key, a fraction and a text all end in
// the same error, which names the picture and the key.
int sizeField(const plat::Json& entry, const char* key, const std::string& file) {
    const plat::Json* value = plat::field(entry, key);
    if (!value || !value->is_number_integer() || value->get<int>() <= 0 || value->get<int>() > 4096)
        throw ToolError("pictures.json: \"" + file + "\" needs a whole " + key + " from 1 to 4096");
    return value->get<int>();
}

}  // namespace

void writePictures(const Job& job) {
    plat::Json data = readJson(job.dataDir / "pictures.json");
    const plat::Json* pictures = plat::field(data, "pictures");
    if (!pictures || !pictures->is_array()) throw ToolError("pictures.json: \"pictures\" must be a list");
    for (const plat::Json& entry : *pictures) {
        const plat::Json* file = plat::field(entry, "file");
        if (!file || !file->is_string()) throw ToolError("pictures.json: every picture needs a \"file\"");
        const std::string name = file->get<std::string>();
        if (!name.ends_with(".png")) throw ToolError("pictures.json: \"" + name + "\" is not a PNG");
        const std::filesystem::path path = job.outputPath(name);
        SheetDescriptor sheet;
        sheet.name = path.stem().string();
        sheet.image = name;
        sheet.width = sizeField(entry, "width", name);
        sheet.height = sizeField(entry, "height", name);
        // The frame starts at 0,0 and spans the whole sheet, so no part of the picture lies
        // outside it. Both sides must be set before this line copies them.
        sheet.frames.push_back({sheet.name, 0, 0, sheet.width, sheet.height});
        paintSheet(job, sheet).savePng(path);
        job.out() << "picture " << path.string() << "\n";
    }
}

}  // namespace ov::placeholder
