#pragma once
// The runtime of a benchmark rendered as the headless executable renders it:
// SDL's offscreen window, the renderer drawing the stage at the end of every
// frame (unless the benchmark draws itself), a physics world, and the
// placeholder art in the documents folder.

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/runtime.h"

namespace bench {

class HeadlessStage {
public:
    explicit HeadlessStage(bool drawEveryFrame = true);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    // Sheets and skeletons of the placeholder tool (or the passes named), where the game looks for them.
    void paintPlaceholderArt(const std::vector<std::string>& passes = {"atlas", "skeletons"});
    // Enters a scene and runs it until it is warm.
    void enter(const std::string& name, plat::SceneFactory factory, int warmUpFrames);

    plat::TestRuntime runtime;
    plat::PhysicsWorld physics{runtime.app()};
    std::unique_ptr<plat::Window> window;
    std::unique_ptr<plat::Renderer> renderer;

private:
    plat::ListenerId hook_ = 0;
};

}  // namespace bench
