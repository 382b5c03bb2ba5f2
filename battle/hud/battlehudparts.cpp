/*
 * Fills each slot with a builder that runs only when called: it constructs a new part on the game
 * context, initialises it and hands it over as a unique_ptr. The manager or the layers a part
 * needs come from the caller at that moment.
 */
#include "battle/hud/battlehudparts.h"

#include "battle/hud/cbattle.h"
#include "battle/hud/enemyui.h"
#include "battle/hud/gameoverpopup.h"
#include "battle/hud/pause.h"
#include "battle/hud/playscenecharinfo.h"
#include "battle/hud/playsceneinterface.h"
#include "battle/scene/playscenemanager.h"

namespace ov {

BattleHudFactory battleHudParts(GameContext& context, std::shared_ptr<HudGateway> gateway) {
    // The builders copy this pointer, not the context, so the context must outlive them and their
    // parts.
    GameContext* game = &context;
    BattleHudFactory parts;
    // The lambda shares ownership of the gateway, but the part takes a reference; some owner must
    // outlast the part.
    parts.statusPanel = [game, gateway] {
        auto panel = std::make_unique<playscenecharinfo>(*game, *gateway);
        panel->initialize();
        return panel;
    };
    parts.buttons = [game](playsceneManager& manager) {
        auto bar = std::make_unique<playsceneinterface>(*game);
        bar->initialize(manager);
        return bar;
    };
    parts.enemyPanel = [game] {
        auto panel = std::make_unique<enemyUi>(*game);
        panel->initialize();
        return panel;
    };
    parts.banner = [game, gateway](playsceneManager& manager) {
        auto banner = std::make_unique<cbattle>(*game, *gateway);
        banner->initialize(&manager);
        return banner;
    };
    parts.defeatPopup = [game, gateway](layerSetter& layers) {
        auto popup = std::make_unique<gameOverPopup>(*game, *gateway);
        popup->initialize(&layers);
        return popup;
    };
    parts.pauseObject = [game, gateway] {
        auto pause = std::make_unique<Pause>(*game, *gateway);
        pause->initialize();
        return pause;
    };
    return parts;
}

}  // namespace ov
