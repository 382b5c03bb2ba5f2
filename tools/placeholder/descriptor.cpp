/*
 * Turns a descriptor's JSON into a SheetDescriptor whose image path, size and frames have been
 * checked before painting starts. readDescriptor settles the image first, then the sheet size,
 * then the frames, because each frame is tested against that size. The first fault raises a
 * ToolError, so a caller gets a complete sheet or none.
 */
#include "tools/placeholder/descriptor.h"

#include "platform/storage/file_name.h"
#include "tools/placeholder/job.h"

namespace ov::placeholder {

namespace {

const std::string kEnglishSuffix = "_eng";

int wholeNumber(const plat::Json& object, const std::string& key, const std::string& where) {
    const plat::Json* value = plat::field(object, key);
    if (!value || !value->is_number() || value->get<double>() != static_cast<double>(value->get<long long>()))
        throw ToolError(where + ": \"" + key + "\" must be a whole number");
    return value->get<int>();
}

}  // namespace

// "village_eng" and "village" both give "images/village.png". The size test is strict so that a
// descriptor named just "_eng" keeps its name instead of being cut to nothing.
std::string defaultSheetImage(const std::string& descriptorName) {
    std::string base = descriptorName;
    if (base.size() > kEnglishSuffix.size() && base.ends_with(kEnglishSuffix))
        base.resize(base.size() - kEnglishSuffix.size());
    return "images/" + base + ".png";
}

SheetDescriptor readDescriptor(const std::filesystem::path& file) {
    const std::string where = file.string();
    plat::Json json = readJson(file);
    if (!json.is_object()) throw ToolError(where + ": a descriptor is a JSON object");
    SheetDescriptor sheet;
    sheet.name = file.stem().string();
    const plat::Json* image = plat::field(json, "image");
    if (image && !image->is_string()) throw ToolError(where + ": \"image\" must be a text");
    sheet.image = image ? image->get<std::string>() : defaultSheetImage(sheet.name);
    if (!plat::safeRelativePath(sheet.image) || !sheet.image.ends_with(".png"))
        throw ToolError(where + ": \"" + sheet.image + "\" is not a PNG path inside the output folder");
    sheet.width = wholeNumber(json, "sheetContentWidth", where);
    sheet.height = wholeNumber(json, "sheetContentHeight", where);
    // The upper limit keeps one RGBA bitmap to 8192 x 8192 x 4 bytes, 256 MiB.
    if (sheet.width <= 0 || sheet.height <= 0 || sheet.width > 8192 || sheet.height > 8192)
        throw ToolError(where + ": the sheet size must be between 1 and 8192");
    const plat::Json* frames = plat::field(json, "frames");
    if (!frames || !frames->is_array()) throw ToolError(where + ": \"frames\" must be a list");
    for (std::size_t i = 0; i < frames->size(); ++i) {
        const plat::Json& f = (*frames)[i];
        std::string at = where + ": frame " + std::to_string(i + 1);
        if (!f.is_object()) throw ToolError(at + " is not an object");
        const plat::Json* name = plat::field(f, "name");
        if (!name || !name->is_string() || name->get<std::string>().empty()) throw ToolError(at + " has no name");
        FrameRect rect{name->get<std::string>(), wholeNumber(f, "x", at), wholeNumber(f, "y", at),
                       wholeNumber(f, "width", at), wholeNumber(f, "height", at)};
        at += " (\"" + rect.name + "\")";
        if (rect.width <= 0 || rect.height <= 0) throw ToolError(at + " has no area");
        // A frame may touch the sheet's edge: in a sheet 512 wide, x 500 with width 12 ends at 512
        // and passes, width 13 does not.
        if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > sheet.width || rect.y + rect.height > sheet.height)
            throw ToolError(at + " lies outside the sheet");
        sheet.frames.push_back(std::move(rect));
    }
    return sheet;
}

}  // namespace ov::placeholder
