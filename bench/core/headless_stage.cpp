/*
 * Ties a benchmark's runtime, window and renderer together with a render hook, which the
 * destructor takes out again. Art has to be painted before a scene is entered, because painting
 * also points the global resource directory at the documents folder.
 */
#include "bench/core/headless_stage.h"

#include <cstdlib>

#include "core/globals.h"
#include "platform/settings/settings.h"
#include "tools/placeholder/passes.h"
#include "tests/support/shared_record.h"

namespace bench {

namespace {

// The shipped settings (the font table); the window needs the offscreen driver first.
plat::Settings headlessSettings() {
    // The 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return plat::Settings::load(std::string(OV_ASSETS_DIR) + "/settings.json");
}

}  // namespace

HeadlessStage::HeadlessStage(bool drawEveryFrame)
    : runtime(headlessSettings()),
      window(std::make_unique<plat::Window>("bench", 960, 640)),
      renderer(std::make_unique<plat::Renderer>(960, 640)) {
    runtime.setPhysics(&physics);
    if (drawEveryFrame)
        hook_ = runtime.app().addFrameHook(plat::FramePhase::Render, [this] { renderer->render(runtime.stage()); });
}

HeadlessStage::~HeadlessStage() {
    // Zero means the benchmark draws for itself and no hook was added.
    if (hook_) runtime.app().removeFrameHook(plat::FramePhase::Render, hook_);
    // physics is declared after runtime and so is destroyed first; runtime must not keep its
    // pointer.
    runtime.setPhysics(nullptr);
    ov::resetGlobals();
}

void HeadlessStage::paintPlaceholderArt(const std::vector<std::string>& passes) {
    ov::placeholder::Job art;
    art.assetsDir = OV_ASSETS_DIR;
    art.dataDir = OV_PLACEHOLDER_DATA_DIR;
    art.outDir = runtime.device().documentsDirectory();
    ov::placeholder::runPasses(art, passes);
    ov::globals().resourceDirectory = runtime.device().documentsDirectory();
}

void HeadlessStage::enter(const std::string& name, plat::SceneFactory factory, int warmUpFrames) {
    runtime.scenes().registerScene(name, std::move(factory));
    runtime.scenes().gotoScene(name);
    runtime.app().advanceFrames(warmUpFrames);
}

}  // namespace bench
