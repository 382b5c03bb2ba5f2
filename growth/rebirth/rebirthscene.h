#pragma once
// "scene.rebirthscene": the rebirth window under the front mask. Entered
// with {ifFast = true} for the quick rebirth.

#include <memory>

#include "core/backkeys.h"
#include "core/ui/frontmask.h"
#include "growth/rebirth/rebirth.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class RebirthScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.rebirthscene";
    static constexpr const char* kScreenPath = "rebirthscene/";

    // Without a figure factory the window shows the hero classes' figures.
    RebirthScene(GameContext& context, ModuleNetwork& network, ElixirStore store, HeroFigureFactory figures = {});
    ~RebirthScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    Rebirth& window() { return *window_; }

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    ElixirStore store_;
    HeroFigureFactory figures_;
    std::shared_ptr<Rebirth> window_;
    std::unique_ptr<FrontMask> frontMask_;
    BackKeyScope backKey_;
};

// "scene.emptyscene": nothing at all; where the ceremony's OK leads when
// there is no previous scene.
class EmptyScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.emptyscene";
};

}  // namespace ov
