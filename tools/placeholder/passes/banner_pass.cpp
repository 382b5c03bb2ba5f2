/*
 * Makes one PNG per listed banner by handing the atlas painter a sheet with a single frame that
 * covers it. Entries are checked and painted in turn, so a bad one stops the pass with the banners
 * before it already written.
 */
#include "tools/placeholder/passes/banner_pass.h"

#include "platform/storage/file_name.h"
#include "tools/placeholder/passes/atlas_pass.h"
#include "tools/placeholder/bitmap.h"

namespace ov::placeholder {

namespace {

using plat::Json;

constexpr int kMaxSide = 2048;

// The sheet built from these sides does not go through readDescriptor, so this is where zero,
// negative and oversized values are stopped.
int side(const Json& entry, const char* key, const std::string& where) {
    const Json* value = plat::field(entry, key);
    if (!value || !value->is_number_integer() || value->get<int>() < 1 || value->get<int>() > kMaxSide) {
        throw ToolError(where + ": \"" + key + "\" must be a whole number from 1 to 2048");
    }
    return value->get<int>();
}

}  // namespace

void paintBanners(const Job& job) {
    Json data = readJson(job.dataDir / "banners.json");
    const Json* banners = plat::field(data, "banners");
    if (!banners || !banners->is_array()) throw ToolError("banners.json: \"banners\" must be a list");
    for (const Json& entry : *banners) {
        const Json* file = plat::field(entry, "file");
        if (!file || !file->is_string()) throw ToolError("a banner: \"file\" must be a text");
        const std::string name = file->get<std::string>();
        if (!plat::isBareName(name) || !name.ends_with(".png"))
            throw ToolError("banner " + name + ": not a bare .png name");
        // The file name, extension included, doubles as the frame name, so it is the label painted
        // and the key under which colours.json can choose a colour.
        const int width = side(entry, "width", "banner " + name), height = side(entry, "height", "banner " + name);
        // Painted as a sheet of one frame, so it shows its name as every placeholder does.
        Bitmap picture = paintSheet(job, SheetDescriptor{name, name, width, height, {{name, 0, 0, width, height}}});
        const std::filesystem::path path = job.outputPath(name);
        picture.savePng(path);
        job.out() << "banner " << path.string() << "\n";
    }
}

}  // namespace ov::placeholder
