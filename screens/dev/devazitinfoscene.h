#pragma once
// "dev.azitinfo" and "dev.azitinfo.owned": the hideout room over the sample
// player with the hero info window open, on the hero 20004 that is not
// owned, or on the owned 20003 with its ring's bonus.

#include <memory>

#include "platform/scene/scene.h"
#include "screens/hideout/azit.h"
#include "core/game_context.h"

namespace ov {

class DevAzitInfoScene : public plat::Scene {
public:
    static constexpr const char* kLockedName = "dev.azitinfo";
    static constexpr const char* kOwnedName = "dev.azitinfo.owned";
    static constexpr int kLockedHero = 20004;
    static constexpr int kOwnedHero = 20003;

    DevAzitInfoScene(GameContext& context, ModuleNetwork& network, int hero);
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    ModuleNetwork& network_;
    int hero_;
    std::shared_ptr<Azit> room_;
};

}  // namespace ov
