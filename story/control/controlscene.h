#pragma once
// "scene.controlscene": a cut-scene's walkable part. Entered by the command
// gotoControlScene with {setting, left, right, events, nextScene,
// returnScene, returnSceneOptions, sceneId}; the setting script builds the
// stage (a background tagged "bg", the hero tagged "pc"), the walker and the
// interface let the player walk and talk, and the trigger "key" plays
// nextScene in "scene.eventscene".

#include <memory>

#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "story/control/eventcommand.h"
#include "story/control/eventsceneui.h"
#include "story/cutscene/eventmodule.h"
#include "core/game_context.h"

namespace ov {

class ControlScene : public plat::Scene {
public:
    ControlScene(GameContext& context, StoryServices& services) : context_(context), services_(services) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    EventModule* module() const { return module_.get(); }
    eventcommand* walker() const { return walker_.get(); }
    eventsceneui* ui() const { return ui_.get(); }

private:
    void teardown();

    GameContext& context_;
    StoryServices& services_;
    FrontMask mask_;
    std::unique_ptr<eventsceneui> ui_;
    std::unique_ptr<eventcommand> walker_;
    std::unique_ptr<EventModule> module_;
};

}  // namespace ov
