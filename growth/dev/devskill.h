#pragma once
// "dev.skill": the skill panel open over a plain room. Logged in, it shows the
// player's hero; otherwise a sample player, so it reads on placeholder art.

#include <memory>

#include "growth/skills/skill.h"
#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class DevSkillScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.skill";

    explicit DevSkillScene(GameContext& context) : context_(context) {}
    // Where a test finds frames on the screenshot (content points).
    static constexpr plat::Point kWindow{480, 622};  // "bg_skillmenu", below the boxes
    static constexpr plat::Point kFirstPlus{440, 213};  // "btn_skillplus_out" of the first box

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::unique_ptr<SkillPanel> panel_;
};

}  // namespace ov
