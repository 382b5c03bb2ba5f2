#pragma once
// "dev.cutscene": the sample opening (scene_001) on placeholder art, on the
// development gateway; its end plays it again. "dev.walk": the walkable part
// of the sample stage cut-scene (scene_010_walk), whose last talk goes on to
// scene_011 in "scene.eventscene".

#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "story/control/controlscene.h"
#include "story/cutscene/eventmodule.h"
#include "story/dev/devstory.h"
#include "core/game_context.h"

namespace ov {

class DevCutsceneScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.cutscene";
    static constexpr const char* kScript = "scene_001";

    explicit DevCutsceneScene(GameContext& context) : context_(context), story_(context) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

private:
    GameContext& context_;
    DevStory story_;
    FrontMask mask_;
    std::unique_ptr<EventModule> module_;
};

// The development story comes first, so the control scene can stand on it.
struct DevStoryHolder {
    explicit DevStoryHolder(GameContext& context) : story(context) {}
    DevStory story;
};

class DevWalkScene : private DevStoryHolder, public ControlScene {
public:
    static constexpr const char* kName = "dev.walk";

    explicit DevWalkScene(GameContext& context) : DevStoryHolder(context), ControlScene(context, story.services()) {}
    void show(plat::ScenePhase phase, const plat::Json& params) override;
};

}  // namespace ov
