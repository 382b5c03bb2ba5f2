#pragma once
// cbattle: the consecutive-battle banner. During a run it shows which battle
// of the run this is, "(k/60)", with a glint passing over its plate and a
// button that ends the run. In battle the stop button also switches auto
// attack off through the manager's button bar. The result screen uses a
// subclass on its own sheet (the same four frames) and no manager: there the
// stop button only ends the run and hides the banner.

#include <memory>
#include <string>

#include "battle/hud/hudgateway.h"
#include "battle/scene/battlehud.h"
#include "core/game_context.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/life_token.h"
#include "platform/app/tween.h"

namespace ov {

class playsceneManager;

class cbattle : public playscenebase, public ConsecutiveBanner {
public:
    static constexpr double kGlintRestX = 315;
    static constexpr double kGlintFarX = 645;
    static constexpr double kGlintRoundMs = 2400;

    // A subclass names its own sheet here.
    cbattle(GameContext& context, HudGateway& gateway, PlaySceneSheets sheets = {});
    ~cbattle() override;

    using playscenebase::initialize;
    // Builds the hidden banner; the manager, or nothing outside battle.
    virtual void initialize(playsceneManager* manager);
    // Reads the run's count now: shows "(done/max)" while a run is on.
    bool refresh() override;
    // The stop button.
    virtual void stopRun();
    void removeAll() override;

    std::shared_ptr<plat::DisplayObject> display_obj() const override { return playscenebase::display_obj(); }
    const plat::Text& countText() const { return *countText_; }
    const plat::Sprite& glint() const { return *screen_; }
    const plat::Button& stopButton() const { return *stopButton_; }

private:
    void glintTo(double x);

    HudGateway& gateway_;
    playsceneManager* manager_ = nullptr;
    std::shared_ptr<plat::Sprite> plate_, screen_;
    std::shared_ptr<plat::Text> countText_;
    std::shared_ptr<plat::Button> stopButton_;
    plat::TweenHandle glintTween_;
    plat::LifeToken alive_;
};

}  // namespace ov
