#pragma once
// "dev.graveyard": a development scene that scrolls the graveyard, the title
// screen's background, with a skeleton hero running on the ground line. It
// reads placeholder art from the resource directory (ov_placeholder --out).

#include <memory>

#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "core/game_context.h"
#include "core/scenery/spineloader.h"
#include "core/scenery/stagefigure.h"
#include "platform/scene/scene.h"

namespace ov {

class DevGraveyardScene : public plat::Scene {
public:
    static constexpr double kGroundY = 470;

    explicit DevGraveyardScene(GameContext& context) : context_(context) {}

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

private:
    GameContext& context_;
    std::shared_ptr<layerSetter> layers_ = std::make_shared<layerSetter>();
    std::shared_ptr<parallaxScroll> background_;
    std::shared_ptr<SpineLoader> hero_;
    std::shared_ptr<StageFigure> heroFigure_ = std::make_shared<StageFigure>();
};

}  // namespace ov
