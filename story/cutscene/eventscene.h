#pragma once
// "scene.eventscene": the host of a plain cut-scene. Entered with
// {scene: script key, id: directing id, returnScene, returnSceneOptions};
// it makes one EventModule on show and tears it down on hide.

#include <memory>

#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "story/cutscene/eventmodule.h"
#include "core/game_context.h"

namespace ov {

class EventScene : public plat::Scene {
public:
    EventScene(GameContext& context, StoryServices& services) : context_(context), services_(services) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    EventModule* module() const { return module_.get(); }

private:
    GameContext& context_;
    StoryServices& services_;
    FrontMask mask_;
    std::unique_ptr<EventModule> module_;
};

// The screen path a cut-scene reports: "eventscene/<id>/<scene>/".
std::string eventScenePath(const plat::Json& id, const std::string& scene);

}  // namespace ov
