#pragma once
// The UI test runtime with a layer setter, building backgrounds on the
// stand-in sheet images (nothing is drawn here).

#include <memory>

#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {

class SceneryTest : public UiTest {
protected:
    SceneryTest() { layers->initialize(); }

    std::shared_ptr<parallaxScroll> build(const plat::Json& description) {
        auto bg = std::make_shared<parallaxScroll>(context);
        bg->initialize(layers, description);
        return bg;
    }
    // Fresh layers for the next background of a table test.
    void resetLayers() {
        layers->removeAll();
        layers->initialize();
    }
    void frames(int n) { runtime.app().advanceFrames(n); }

    std::shared_ptr<layerSetter> layers = std::make_shared<layerSetter>();
};

}  // namespace ov::testing
