#pragma once
// Stand-in art for the fuzz targets that build scenes: a 1x1 picture for
// every sheet the shipped descriptors name, in the resource directory.

#include <filesystem>
#include <string>

#include "core/globals.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/json_file.h"
#include "tests/support/shared_record.h"

namespace fuzz {

inline void paintStandInSheets(plat::Runtime& runtime) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(runtime.device().resourceDirectory() + "/imageAtlases")) {
        auto descriptor = plat::readJsonFile(entry.path().string());
        if (!descriptor || !descriptor->contains("image") || !(*descriptor)["image"].is_string()) continue;
        const std::string path = ov::globals().resourceDirectory + "/" + (*descriptor)["image"].get<std::string>();
        fs::create_directories(fs::path(path).parent_path());
        plat::writePng(path, {255, 255, 255, 255}, 1, 1);
    }
}

}  // namespace fuzz
