#pragma once
// The older enemy base as the tests give it: construction from a live row
// and skin (the statue and the minotaur pass their own records, which carry
// no skin: the toffee's is used), and a reset that arms the enemy again.

#include <string>
#include <vector>

#include "actors/older/olderenemybase.h"
#include "tests/actors/enemies/enemy_fixture.h"

namespace ov::testing {

class FakeOlderBase : public OlderEnemyBase {
public:
    FakeOlderBase(layerSetter& layers, const enemySkinTable& skins) : layers_(layers), skins_(skins) {}
    void construct(EnemyCharacter& enemy, const plat::Json& params) override {
        constructed.push_back(params);
        plat::Json row = params.contains("skinName") ? params : enemyRow();
        enemy.initialize(layers_, row, *skins_.find(row["skinName"].get<std::string>()));
    }
    void reset(EnemyCharacter& enemy) override {
        ++resets;
        enemy.setInit(std::nullopt);
    }
    std::vector<plat::Json> constructed;
    int resets = 0;

private:
    layerSetter& layers_;
    const enemySkinTable& skins_;
};

}  // namespace ov::testing
