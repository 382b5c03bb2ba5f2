#pragma once
// "dev.battle": signs in as the start-up chain does (packs, tables, log-in,
// player state), then starts the stage of the setting "devBattle.stageID"
// (1001 when absent) with auto attack on, as a consecutive run would
// ("devBattle.autoAttack": false leaves the hero standing).

#include <memory>

#include "core/game_context.h"
#include "online/startup/beforetitle.h"
#include "platform/scene/scene.h"
#include "platform/settings/settings.h"

namespace ov {

class DevBattleScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.battle";
    static constexpr int kDefaultStage = 1001;

    DevBattleScene(GameContext& context, StartupServices& startup)
        : context_(context),
          runtime_(context.runtime()),
          startup_(startup) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

    // The stage the settings ask for.
    static int stageFromSettings(const plat::Settings& settings);

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    StartupServices& startup_;
    std::shared_ptr<BeforeTitle> loader_;
};

}  // namespace ov
