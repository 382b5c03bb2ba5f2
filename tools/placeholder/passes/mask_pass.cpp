/*
 * Turns polygon entries from a JSON list into opaque black-and-white PNGs. writeMasks handles one
 * entry at a time: paintMask validates it and returns the finished bitmap, which is then saved and
 * logged. The first malformed entry throws and ends the run, leaving masks already saved on disk.
 */
#include "tools/placeholder/passes/mask_pass.h"

#include <utility>
#include <vector>

#include "platform/storage/file_name.h"

namespace ov::placeholder {

namespace {

using plat::Json;

constexpr int kMaxSide = 4096;

// Even-odd rule at the pixel's centre.
bool inside(const std::vector<std::pair<double, double>>& polygon, double x, double y) {
    bool in = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested too and the
    // polygon need not repeat its first corner.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        auto [xi, yi] = polygon[i];
        auto [xj, yj] = polygon[j];
        // Each edge crossed to the right of the point flips the result. The first test skips
        // horizontal edges, so the division never sees a zero height. With the corners 0,40 480,0
        // 480,280 0,320 the point 0.5,0.5 has crossings at x = 474 and x = 480: two flips, so it
        // is outside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

int side(const Json& entry, const char* key, const std::string& where) {
    const Json* value = plat::field(entry, key);
    // The type is tested before the value is read, so a fraction such as 10.5 is refused instead
    // of being cut to 10.
    if (!value || !value->is_number_integer() || value->get<int>() < 1 || value->get<int>() > kMaxSide) {
        throw ToolError(where + ": \"" + key + "\" must be a whole number from 1 to 4096");
    }
    return value->get<int>();
}

}  // namespace

Bitmap paintMask(const Json& entry) {
    const Json* file = plat::field(entry, "file");
    if (!file || !file->is_string()) throw ToolError("a mask: \"file\" must be a text");
    std::string where = "mask " + file->get<std::string>();
    if (!plat::safeRelativePath(file->get<std::string>()) || !file->get<std::string>().ends_with(".png")) {
        throw ToolError(where + ": not a relative .png path");
    }
    int width = side(entry, "width", where), height = side(entry, "height", where);
    const Json* corners = plat::field(entry, "polygon");
    // The list is flat, so an even count of at least 6 is what lets the loop below read two items
    // per step without running past the end.
    if (!corners || !corners->is_array() || corners->size() < 6 || corners->size() % 2) {
        throw ToolError(where + ": \"polygon\" needs at least three x, y pairs");
    }
    std::vector<std::pair<double, double>> polygon;
    for (std::size_t i = 0; i < corners->size(); i += 2) {
        if (!(*corners)[i].is_number() || !(*corners)[i + 1].is_number())
            throw ToolError(where + ": corners must be numbers");
        polygon.emplace_back((*corners)[i].get<double>(), (*corners)[i + 1].get<double>());
    }
    Bitmap mask(width, height);
    // Black goes down first, so the scan has to touch just the pixels that lie inside.
    mask.fill({0, 0, width, height}, {0, 0, 0, 255});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (inside(polygon, x + 0.5, y + 0.5)) mask.fill({x, y, 1, 1}, {255, 255, 255, 255});
        }
    }
    return mask;
}

void writeMasks(const Job& job) {
    Json data = readJson(job.dataDir / "masks.json");
    const Json* masks = plat::field(data, "masks");
    if (!masks || !masks->is_array()) throw ToolError("masks.json: \"masks\" must be a list");
    for (const Json& entry : *masks) {
        Bitmap mask = paintMask(entry);
        // paintMask has already proved that "file" exists and is a text, which this lookup on a
        // const entry relies on.
        std::filesystem::path path = job.outputPath(entry["file"].get<std::string>());
        mask.savePng(path);
        job.out() << "mask " << path.string() << "\n";
    }
}

}  // namespace ov::placeholder
