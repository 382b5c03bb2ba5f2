// Background descriptions, built by the scroller on the stand-in art of the
// shipped sheets and run for a few frames; a bad one ends in the scroller's
// own error.
#include <cstdint>
#include <memory>
#include <string>

#include "core/game_context.h"
#include "core/globals.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "fuzz/standin_art.h"
#include "platform/app/error.h"
#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"
#include "tests/core/fake_gateway.h"
#include "tests/support/shared_record.h"

namespace {

// Members are built in declaration order: the gateway takes the runtime, and the context takes
// both, so neither may move below its user.
struct Stage {
    plat::TestRuntime runtime;
    ov::testing::FakeGateway gateway{runtime};
    ov::GameContext context{runtime, gateway, ov::globals()};
    Stage() {
        ov::resetGlobals();
        // Must come before the painting, which writes its pictures under this global directory.
        ov::globals().resourceDirectory = runtime.device().documentsDirectory();
        fuzz::paintStandInSheets(runtime);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and never deleted, so the sheets are painted once and later inputs
    // share the same runtime and globals.
    static Stage* stage = new Stage;
    const std::optional<plat::Json> description =
        plat::parseJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!description) return 0;
    auto layers = std::make_shared<ov::layerSetter>();
    layers->initialize();
    auto bg = std::make_shared<ov::parallaxScroll>(stage->context);
    // Only a ScriptError counts as a refused description; any other exception leaves the target
    // and ends the run.
    try {
        bg->initialize(layers, *description);
        bg->scroll();
        stage->runtime.app().advanceFrames(3);
        bg->goLeft();
        bg->scrollWithDistance(-30, 100, {});
        stage->runtime.app().advanceFrames(3);
        bg->stopScroll();
    } catch (const plat::ScriptError&) {}
    // Outside the try, so a description that fails halfway is also taken down before the next
    // input uses the stage.
    bg->removeAll();
    layers->removeAll();
    stage->runtime.app().advanceFrames(1);
    return 0;
}
