#pragma once
// "dev.result": the result screen over the sample stages and player with a
// sample endGame reply (a hero level-up, two items, all three bonuses); the
// player reload answers at once, so no backend is needed.

#include "screens/result/resultscene.h"

namespace ov {

// The sample stages and player, and level tables where the main box has none.
void seedResultSamples(ModuleNetwork& network);
plat::Json sampleEndGameResult();

class DevResultScene : public ResultScene {
public:
    static constexpr const char* kName = "dev.result";

    DevResultScene(GameContext& context, ModuleNetwork& network, ShopWindows windows, SceneEntry enter);
    void show(plat::ScenePhase phase, const plat::Json& params) override;
};

}  // namespace ov
