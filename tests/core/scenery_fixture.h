#pragma once
// A runtime whose resource directory holds stand-in sheet images for every
// background, so descriptions build without art (nothing is drawn here).

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/globals.h"
#include "core/layersetter.h"
#include "core/parallax.h"
#include "platform/runtime/runtime.h"

namespace ov {

struct SceneryFixture {
    explicit SceneryFixture(std::uint32_t seed = 1) : runtime(plat::Settings(), seed) {
        resetGlobals();
        globals().resourceDirectory = runtime.root() + "/documents";
        for (const char* image : {"images/bg", "images/ui/azitscene"}) {
            std::filesystem::create_directories(globals().resourceDirectory + "/" + image);
        }
        layers->initialize();
    }
    ~SceneryFixture() { resetGlobals(); }

    // Any sheet image the description names, as an empty stand-in file.
    void provideImage(const std::string& relative) {
        std::ofstream(globals().resourceDirectory + "/" + relative).put('\0');
    }

    std::shared_ptr<parallaxScroll> build(const plat::Json& description) {
        provideImage(description.value("imageSheet", std::string()));
        auto bg = std::make_shared<parallaxScroll>();
        bg->initialize(layers, description);
        return bg;
    }

    plat::TestRuntime runtime;
    std::shared_ptr<layerSetter> layers = std::make_shared<layerSetter>();
};

}  // namespace ov
