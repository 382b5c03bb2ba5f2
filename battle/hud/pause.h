#pragma once
// Pause: the pause toggle at the top right and the overlay it opens, with a
// continue and a give-up button. Opening pauses the objects of the owner's
// list in order, closing resumes them. In battle the give-up asks first (in
// the tutorial it offers the skip instead); elsewhere (the staff roll) it
// leaves at once. Leaving ends the consecutive run, reloads the player and
// enters the previous scene (the village after a battle, the title when
// there is none).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/hudgateway.h"
#include "battle/scene/battlehud.h"
#include "core/game_context.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/life_token.h"

namespace ov {

class Pause : public playscenebase, public PauseControl {
public:
    static constexpr const char* kBattleScene = "scene.playscene.playscene";
    static constexpr const char* kVillageScene = "scene.villagescene.villagescene";
    static constexpr const char* kTitleScene = "scene.titlescene.titlescene";
    static constexpr const char* kResultScene = "scene.resultscene.resultscene";

    Pause(GameContext& context, HudGateway& gateway);

    // Builds the toggle and the hidden overlay.
    void initialize(std::optional<std::string> imageSheet = std::nullopt,
                    std::optional<std::string> imageSheetLua = std::nullopt) override;
    void setPauseObjects(std::vector<Pausable*> list) override { pauseObjects_ = std::move(list); }
    void setTutorialMode(std::function<void()> skipFunc) override;
    void onPauseButton(bool open) override;
    // Closes the overlay and resumes, as a tap on the toggle would.
    void off() override;
    void show() override { playscenebase::show(); }
    void hide() override { playscenebase::hide(); }
    bool isShown() const override;
    void removeAll() override { playscenebase::removeAll(); }
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return playscenebase::display_obj(); }

    // The controls.
    void tapToggle();
    void continuePlay() { off(); }
    void giveUp();
    // Ends the run, reloads the player, then enters the way out (once).
    void quit();

    // Where a quit leads from the scene the battle was entered from.
    static std::string quitTarget(const std::string& previousScene);

    bool toggleOn() const { return toggle_; }
    bool overlayShown() const { return scene2_ && scene2_->isVisible(); }
    const plat::Sprite& pauseButton() const { return *pauseButton_; }
    const plat::Button& continueButton() const { return *continueButton_; }
    const plat::Button& giveUpButton() const { return *giveUpButton_; }

private:
    HudGateway& gateway_;
    std::vector<Pausable*> pauseObjects_;
    std::shared_ptr<plat::Sprite> pauseButton_;
    std::shared_ptr<plat::Group> scene2_;
    std::shared_ptr<plat::Button> continueButton_, giveUpButton_;
    bool toggle_ = false;
    bool tutorialMode_ = false;
    bool quitting_ = false;
    std::function<void()> skipFunc_;
    int language_ = 1;
    plat::LifeToken alive_;
};

}  // namespace ov
