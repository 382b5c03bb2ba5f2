#pragma once
// A test runtime for UI objects: the fake gateway, a fresh context, the
// shipped descriptors, and a tiny PNG for every sheet in the documents
// folder (the resource directory the game reads art from).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/globals.h"
#include "platform/display/text.h"
#include "platform/render/png.h"
#include "platform/storage/json_file.h"
#include "tests/core/console_capture.h"
#include "tests/core/fake_gateway.h"
#include "tests/core/test_context.h"
#include "tests/support/shared_record.h"

namespace ov::testing {

// The shipped settings file (assets/settings.json).
inline plat::Settings shippedSettings() {
    const char* source = std::getenv("OV_SOURCE_DIR");
    return plat::Settings::load(std::string(source ? source : ".") + "/assets/settings.json");
}

// The font table of the shipped settings (the Nanum fonts).
inline void useShippedFonts(plat::Runtime& runtime) {
    const plat::Json* fonts = runtime.settings().find("fonts");
    plat::FontLibrary::shared().setMapping(fonts ? *fonts : shippedSettings().raw().value("fonts", plat::Json()));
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
        writePowerUpSkeleton();
    }
    ~UiTest() override { resetGlobals(); }

    // A 1x1 PNG at a path under the art folder.
    void writeArt(const std::string& relative) {
        std::string path = globals().resourceDirectory + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        plat::writePng(path, {255, 255, 255, 255}, 1, 1);
    }

    // The busy overlay's power-up animation: one slot on the common sheet.
    void writePowerUpSkeleton() {
        plat::writeJsonFile(runtime.device().documentsDirectory() + "/images/ui/powerup_loading.json",
                            plat::Json::parse(R"({
              "skeleton": {"spine": "2.1.27"},
              "bones": [{"name": "root"}],
              "slots": [{"name": "glow", "bone": "root", "attachment": "powerup_glow"}],
              "skins": {"default": {"glow": {"powerup_glow": {"width": 200, "height": 200}}}},
              "animations": {"animation": {"bones": {"root": {"rotate": [
                {"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}
            })"));
    }

    plat::TestRuntime runtime{shippedSettings()};
    FakeGateway gateway{runtime};
    GameContext context = freshContext(runtime, gateway);
};

}  // namespace ov::testing
