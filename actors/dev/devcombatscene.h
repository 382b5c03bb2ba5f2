#pragma once
// "dev.combat": two development fighters trading strikes on the graveyard
// background through the real contact dispatch, combat formula, conditions,
// damage numbers, hit sparks and combo counter. It reads placeholder art from
// the resource directory (ov_placeholder --out).

#include <memory>

#include "actors/base/condition_placements.h"
#include "actors/dev/devfighter.h"
#include "battle/collision/collisionlistener.h"
#include "battle/effects/combocheck.h"
#include "core/globals.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace ov {

class DevCombatScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.combat";
    static constexpr double kGroundY = 420;
    static constexpr double kHeroX = 330, kEnemyX = 620;
    // The hero strikes every 250 ms from 30 ms, the enemy once at 150 ms: at
    // frame 120 the seventh hit since the enemy's has finished its flash.
    static constexpr double kHeroFirstMs = 30, kHeroBeatMs = 250, kEnemyStrikeMs = 150;

    // The shared record's art folder is pointed at the packs when it names none.
    explicit DevCombatScene(GameContext& context);
    ~DevCombatScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    const comboCheck& combo() const { return *combo_; }
    DevFighter& enemy() const { return *enemy_; }

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    Globals& state_;
    class Manager;

    std::shared_ptr<layerSetter> layers_ = std::make_shared<layerSetter>();
    std::shared_ptr<parallaxScroll> background_;
    conditionPlacements placements_;
    skillRows skills_;
    std::unique_ptr<ActorServices> services_;
    std::shared_ptr<DevFighter> hero_, enemy_;
    std::shared_ptr<DevStrike> heroStrike_, enemyStrike_;
    std::unique_ptr<comboCheck> combo_;
    std::unique_ptr<Manager> manager_;
    std::unique_ptr<collisionlistener> listener_;
};

}  // namespace ov
