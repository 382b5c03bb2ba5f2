#pragma once
// enemyPool: builds, reuses and commands the battle's enemies, kept per
// enemy number in creation order. An enemy's class comes from the closed
// registry by its row's `base`, its look from the skin table by `skinName`.
// Enemies are never destroyed during a battle: a released one waits hidden
// for the next spawn of its number.

#include <map>
#include <memory>
#include <vector>

#include "actors/enemies/enemycharacter.h"
#include "actors/enemies/enemyskininfo.h"
#include "battle/contract/battle_ports.h"

namespace ov {

class enemyPool : public EnemyPoolPort {
public:
    // The rows of "json_enemydb"; the skin table outlives the pool.
    enemyPool(ActorServices& services, EnemyServices& enemy, plat::Json enemyRows, const enemySkinTable& skins);
    ~enemyPool() override;

    void initialize(layerSetter& layers);
    // One more live enemy; nothing (and no count) when the row cannot be built.
    std::shared_ptr<EnemyCharacter> getEnemy(int enemyNo) override;
    std::shared_ptr<EnemyCharacter> createEnemy(int enemyNo);
    // Builds one enemy per script row naming a non-zero enemy number, then releases them all.
    void loadEnemy(const plat::Json& stageRows);
    void disposeAll() override;
    void killAll() override;
    void setSpeedMultiple(std::optional<double> multiple) override;
    void setColor(const ColorFade& fade) override;
    void lumoModeOn();
    void lumoModeOff();
    void pause() override;
    void resume() override;
    void removeAll();

    using List = std::vector<std::shared_ptr<EnemyCharacter>>;
    const std::map<int, List>& poolTable() const { return poolTable_; }

private:
    template <typename Fn>
    void eachLastFirst(Fn fn);
    const plat::Json* findRecord(int enemyNo) const;

    ActorServices& services_;
    EnemyServices& enemy_;
    plat::Json enemyRows_;
    const enemySkinTable& skins_;
    layerSetter* layers_ = nullptr;
    std::map<int, List> poolTable_;
};

}  // namespace ov
