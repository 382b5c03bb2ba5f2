#pragma once
// "scene.playscene.playscene": one battle. It builds the manager for the
// stage of its battleStartParams {stageID, items, stageInfo, nextScene},
// starts the battle when shown (multitouch on 1 ms later) and stops it when
// hidden (multitouch off); the back key opens the pause overlay.

#include <memory>

#include "battle/scene/battlegateway.h"
#include "battle/scene/battlehud.h"
#include "battle/scene/playscenemanager.h"
#include "core/backkeys.h"
#include "core/ui/frontmask.h"
#include "platform/app/life_token.h"
#include "platform/app/timer.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class PlayScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.playscene.playscene";

    PlayScene(GameContext& context, std::unique_ptr<BattleGateway> gateway, BattleHudFactory hud = {});
    ~PlayScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    playsceneManager* manager() const { return manager_.get(); }
    // The screen path the battle reports: "playscene/<type>/<stage>".
    static std::string screenPath(const plat::Json& stageRow, int stageID);

private:
    void build(int stageID);
    void teardown();

    GameContext& context_;
    plat::Runtime& runtime_;
    std::unique_ptr<BattleGateway> gateway_;
    BattleHudFactory hud_;
    std::shared_ptr<playsceneManager> manager_;
    FrontMask frontMask_;
    BackKeyScope backKey_;
    bool started_ = false;
    plat::TimerHandle multitouchTimer_;
    plat::LifeToken alive_;
};

}  // namespace ov
