#pragma once
// "scene.villagescene.villagescene": the village. It builds the street, the
// hero, the menu and the walking controller; at each show the hero walks in
// from the left (after the title or the loading scene, and at the first show
// of a new creation), from the right (back from the stage select or a
// result), or stands in the middle at once (back from a screen of the village).

#include <functional>
#include <memory>
#include <string>

#include "core/backkeys.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "core/ui/frontmask.h"
#include "platform/app/life_token.h"
#include "platform/app/timer.h"
#include "platform/scene/scene.h"
#include "screens/village/eventpopup.h"
#include "screens/village/generalui.h"
#include "screens/village/villagecommand.h"
#include "screens/village/villagefigure.h"
#include "core/game_context.h"

namespace ov {

class ModuleNetwork;
class StoreClient;

enum class VillageWalkIn { FromLeft, FromRight, None };

// How the village is entered from the previous scene (empty for none).
VillageWalkIn villageWalkIn(const std::string& previous, bool createdBefore);

class VillageScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.villagescene.villagescene";
    static constexpr double kWalkDelayMs = 300;
    static constexpr double kWalkMs = 2000;
    static constexpr double kScreenWidth = 960;

    // Makes the hero; the game's makes the current hero (VillageHero).
    using FigureFactory = std::function<std::unique_ptr<VillageFigure>(layerSetter&)>;

    VillageScene(GameContext& context, ModuleNetwork& network, StoreClient& store, FigureFactory makeFigure = {});
    ~VillageScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    GeneralUI& menu() { return *menu_; }
    VillageCommand& command() { return command_; }
    parallaxScroll& scenery() { return *parallax_; }
    VillageFigure& hero() { return *hero_; }
    EventPopup& eventPopup() { return *eventPopup_; }

private:
    void arrive(bool facingLeft, bool openSkill, bool openNotice);

    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    FigureFactory makeFigure_;
    bool createdBefore_ = false;
    std::shared_ptr<layerSetter> layers_;
    std::shared_ptr<parallaxScroll> parallax_;
    std::unique_ptr<VillageFigure> hero_;
    std::shared_ptr<GeneralUI> menu_;
    std::shared_ptr<EventPopup> eventPopup_;
    VillageCommand command_;
    FrontMask frontMask_;
    std::map<std::string, plat::TimerHandle> timers_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

}  // namespace ov
