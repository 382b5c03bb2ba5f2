#pragma once
// "scene.titlescene.titlescene": the title over the scrolling graveyard, with
// the current hero running in from the left. The back key asks whether to
// quit. For unattended runs the setting "development.titleStartMs" presses
// start that many milliseconds after the title is on screen.

#include <memory>

#include "core/backkeys.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/scene/scene.h"
#include "screens/common/screenhero.h"
#include "screens/title/title.h"
#include "core/game_context.h"

namespace ov {

class TitleScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.titlescene.titlescene";
    static constexpr const char* kStartSetting = "development.titleStartMs";
    static constexpr double kHeroFromX = -200, kHeroToX = 220, kHeroRunMs = 2000;

    TitleScene(GameContext& context, ModuleNetwork& network);
    ~TitleScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    Title& title() { return title_; }
    parallaxScroll& background() { return *bg_; }
    PlayerCharacter* hero() const { return hero_.get(); }

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    std::shared_ptr<layerSetter> layers_ = std::make_shared<layerSetter>();
    std::shared_ptr<parallaxScroll> bg_;
    Title title_;
    ScreenHero heroes_;
    std::shared_ptr<PlayerCharacter> hero_;
    BackKeyScope backKey_;
    plat::TimerHandle autoStart_;
    plat::OwnerScope scope_;
};

}  // namespace ov
