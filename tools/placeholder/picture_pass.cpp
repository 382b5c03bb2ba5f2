/*
 * Paints loose placeholder pictures from a JSON list. pictureSheet checks an entry and describes
 * it as a one-frame sheet without writing anything; paintPictures then has paintSheet draw that
 * sheet and saves it under its image path.
 */
#include "tools/placeholder/picture_pass.h"

#include "platform/storage/file_name.h"
#include "tools/placeholder/atlas_pass.h"

namespace ov::placeholder {

using plat::Json;

SheetDescriptor pictureSheet(const Json& entry) {
    const Json* file = plat::field(entry, "file");
    if (!file || !file->is_string()) throw ToolError("a picture: \"file\" must be a text");
    const std::string path = file->get<std::string>();
    const std::string where = "picture " + path;
    // The path is checked here because paintPictures later uses it unchanged as the place to save
    // to.
    if (!plat::isSafeRelativePath(path) || !path.ends_with(".png"))
        throw ToolError(where + ": not a relative .png path");
    SheetDescriptor sheet;
    sheet.image = path;
    sheet.name = std::filesystem::path(path).stem().string();
    sheet.width = pictureSide(entry, "width", where);
    sheet.height = pictureSide(entry, "height", where);
    // The frame reuses the sheet's name and full size, so those fields must be filled first.
    sheet.frames.push_back({sheet.name, 0, 0, sheet.width, sheet.height});
    return sheet;
}

void paintPictures(const Job& job) {
    Json data = readJson(job.dataDir / "pictures.json");
    const Json* pictures = plat::field(data, "pictures");
    if (!pictures || !pictures->is_array()) throw ToolError("pictures.json: \"pictures\" must be a list");
    for (const Json& entry : *pictures) {
        const SheetDescriptor sheet = pictureSheet(entry);
        paintSheet(job, sheet).savePng(job.outputPath(sheet.image));
        job.out() << "picture " << sheet.image << "\n";
    }
}

}  // namespace ov::placeholder
