#pragma once
// "dev.options": the options window open over a plain backdrop, with music
// switched off in the shown record, so a screenshot shows both kinds of switch.

#include <memory>

#include "platform/scene/scene.h"
#include "screens/options/settingoptions.h"
#include "core/game_context.h"

namespace ov {

class DevOptionsScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.options";

    explicit DevOptionsScene(GameContext& context) : context_(context) {}

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::unique_ptr<SettingOptions> window_;
};

}  // namespace ov
