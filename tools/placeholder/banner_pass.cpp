/*
 * Reads banners.json and writes one flat PNG with a darker border for each entry. An entry's name
 * and size are checked before its picture is made, and the first fault throws a ToolError that
 * ends the pass; banners before it are already saved by then.
 */
#include "tools/placeholder/banner_pass.h"

#include "platform/storage/file_name.h"
#include "tools/placeholder/bitmap.h"
#include "tools/placeholder/placeholder_color.h"

namespace ov::placeholder {

namespace {

using plat::Json;

// The message in side() spells this limit out as well, so change both together.
constexpr int kMaxSide = 2048;

// The type is tested before the value is read, so a missing field, a text or 4.5 ends in the same
// error as 0.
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
        // Refuses folders in the name, such as a/b.png, before it is turned into an output path.
        if (!plat::isBareName(name) || !name.ends_with(".png"))
            throw ToolError("banner " + name + ": not a bare .png name");
        const int width = side(entry, "width", "banner " + name), height = side(entry, "height", "banner " + name);
        Bitmap picture(width, height);
        const Rgba colour = placeholderColor(name);
        picture.fill({0, 0, width, height}, colour);
        // Drawn after the fill, which would otherwise cover it. Each channel is halved, 200 to
        // 100, and the border is opaque.
        picture.outline({0, 0, width, height},
                        {static_cast<std::uint8_t>(colour.r / 2), static_cast<std::uint8_t>(colour.g / 2),
                         static_cast<std::uint8_t>(colour.b / 2), 255});
        const std::filesystem::path path = job.outputPath(name);
        picture.savePng(path);
        job.out() << "banner " << path.string() << "\n";
    }
}

}  // namespace ov::placeholder
