#pragma once
// A test runtime for UI objects: the fake gateway, fresh globals, the
// shipped descriptors, and a tiny PNG for every sheet in the documents
// folder (the resource directory the game reads art from).

#include <gtest/gtest.h>

#include <filesystem>

#include "core/globals.h"
#include "platform/display/text.h"
#include "platform/render/png.h"
#include "platform/storage/json_file.h"
#include "tests/core/console_capture.h"
#include "tests/core/fake_gateway.h"

namespace ov::testing {

// The font table of the shipped settings file (the Nanum fonts).
inline void useShippedFonts(plat::Runtime& runtime) {
    auto shipped = plat::readJsonFile(runtime.device().resourceDirectory() + "/settings.json");
    plat::FontLibrary::shared().setMapping(shipped ? shipped->value("fonts", plat::Json::object()) : plat::Json());
}

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        resetGlobals();
        useShippedFonts(runtime);
        globals().resourceDirectory = runtime.device().documentsDirectory();
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(runtime.device().resourceDirectory() + "/imageAtlases")) {
            auto descriptor = plat::readJsonFile(entry.path().string());
            if (descriptor && descriptor->contains("image")) writeArt((*descriptor)["image"].get<std::string>());
        }
    }
    ~UiTest() override { resetGlobals(); }

    // A 1x1 PNG at a path under the art folder.
    void writeArt(const std::string& relative) {
        std::string path = globals().resourceDirectory + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        plat::writePng(path, {255, 255, 255, 255}, 1, 1);
    }

    plat::TestRuntime runtime;
    FakeGateway gateway{runtime};
};

}  // namespace ov::testing
