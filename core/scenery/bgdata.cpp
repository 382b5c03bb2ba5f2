/*
 * Finds background descriptions as JSON files in a directory fixed at build time, lists their keys
 * and tells the sheet form from the older one.
 */
#include "core/scenery/bgdata.h"

#include <algorithm>
#include <filesystem>

#include "platform/app/error.h"
#include "platform/display/sheet_library.h"
#include "platform/storage/json_file.h"

namespace ov {

namespace {

const std::filesystem::path kDirectory = OV_BG_DIR;

}  // namespace

plat::Json loadBgData(const std::string& key) {
    // Checked before the key becomes part of a path: "graveyard" turns into graveyard.json, while
    // a key with a folder in it raises.
    plat::check(plat::isBareName(key), "background key " + key + " is not a bare name");
    auto data = plat::readJsonFile((kDirectory / (key + ".json")).string());
    plat::check(data.has_value(), "module 'bg." + key + "' not found");
    return *data;
}

std::vector<std::string> bgDataKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : std::filesystem::directory_iterator(kDirectory)) {
        if (entry.path().extension() == ".json") keys.push_back(entry.path().stem().string());
    }
    // Directory iteration has no promised order; sorting makes the list repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool isSheetForm(const plat::Json& description) {
    const plat::Json* image = plat::field(description, "imageSheet");
    const plat::Json* descriptor = plat::field(description, "imageSheetLua");
    return image && image->is_string() && descriptor && descriptor->is_string();
}

}  // namespace ov
