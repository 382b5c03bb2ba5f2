#pragma once
// gameOverPopup: the defeat popup, shown 2000 ms after the hero's death. A
// red panel and a backdrop below the actors, a turning light and fifteen
// blinking streaks, the title, two hint panels, and three ways out (stage
// select, equipment, skills), each after reloading the player state. It
// leaves the consecutive run standing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/hud/hudgateway.h"
#include "battle/scene/battlehud.h"
#include "core/game_context.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/life_token.h"

namespace ov {

class layerSetter;

class gameOverPopup : public playscenebase, public DefeatPopup {
public:
    static constexpr const char* kTweenTag = "gameover";
    static constexpr const char* kBattleScene = "scene.playscene.playscene";
    static constexpr const char* kStageSelectScene = "scene.mapselectscene.mapselectscene";
    static constexpr const char* kEquipScene = "scene.equipscene.equipscene";
    static constexpr const char* kVillageScene = "scene.villagescene.villagescene";
    static constexpr double kRemoveBattleMs = 200;
    static constexpr int kLights = 15;

    gameOverPopup(GameContext& context, HudGateway& gateway);

    using playscenebase::initialize;
    // With a layer setter the red panel and the backdrop go below the actors.
    void initialize(layerSetter* layers);
    void show() override;
    void hide() override;
    // Ends the turning and the blinking.
    void stop() override;
    void removeAll() override;
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return playscenebase::display_obj(); }

    // The three ways out: reload the player, enter the target, then drop the battle.
    void leave(const std::string& target, const plat::Json& params);

    const plat::Sprite& redPanel() const { return *bgRed_; }
    const plat::Rect& backdrop() const { return *blackBg_; }
    const plat::Sprite& circle() const { return *circle_; }
    const std::vector<std::shared_ptr<plat::Sprite>>& lights() const { return lights_; }
    // The blink period each streak drew at the last show.
    const std::vector<int>& blinkPeriods() const { return periods_; }
    const plat::Button& okButton() const { return *okButton_; }
    const plat::Button& equipButton() const { return *equipButton_; }
    const plat::Button& skillButton() const { return *skillButton_; }

private:
    std::shared_ptr<plat::Sprite> image(const std::string& frame, double x, double y, double scale = 1);
    void addText(const char* korean, const char* english, double fontSize, double width, double x, double y,
                 bool topLeft, plat::Color color, double alpha);
    void turnCircle();

    HudGateway& gateway_;
    int language_ = 1;
    std::shared_ptr<plat::Sprite> bgRed_, circle_;
    std::shared_ptr<plat::Rect> blackBg_;
    std::vector<std::shared_ptr<plat::Sprite>> lights_;
    std::vector<int> periods_;
    std::shared_ptr<plat::Button> okButton_, equipButton_, skillButton_;
    bool leaving_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov
