/*
 * Feeds the result screen a fixed battle outcome in place of a real one. The seeding function
 * supplies the tables behind it, and show() swaps the sample in at the Did phase.
 */
#include "screens/dev/devresultscene.h"

#include "online/gateway/module_network.h"
#include "screens/dev/stagesamples.h"

namespace ov {

using plat::Json;

void seedResultSamples(ModuleNetwork& network) {
    seedStageSamples(network);
    Json azit = Json::array();
    // Level 5, for example, gets maxExp 500 and maxFate 35.
    for (int level = 1; level <= 40; ++level)
        azit.push_back({{"level", level}, {"maxExp", 100 * level}, {"maxFate", 30 + level}});
    // Rows already present are kept.
    if (network.tableRows("json_azitlevelinfo").empty())
        network.setBox("json_azitlevelinfo", Json{{"hash", "azitlevelinfo_sample"}, {"data", azit}});
}

Json sampleEndGameResult() {
    // The hideout numbers agree with the seeded table: 100 + 150 earned = 250, below level 5's
    // 500, so the level stays at 5.
    return Json::parse(R"({"stageId": "1001", "grade": 6, "gradeBonus": 0.15, "handBonus": true, "itemExpBonus": 0.05,
        "earnedGold": 12345, "earnedExp": 60, "earnedAzitExp": 150, "usedStamina": 1,
        "charLvBefore": 1, "charExpBefore": 40, "charLv": 2, "charExp": 50,
        "azitLvBefore": 5, "azitExpBefore": 100, "azitLv": 5, "azitExp": 250,
        "gotItems": [{"itemNo": 31001, "grade": 2, "quality": 3}, {"itemNo": 33001, "grade": 1, "quality": 1},
                     {"itemNo": 31001, "grade": 2, "quality": 3}],
        "openDiaryIds": []})");
}

// The last argument calls done at once, so nothing is waited for.
DevResultScene::DevResultScene(GameContext& context, ModuleNetwork& network, ShopWindows windows, SceneEntry enter)
    : ResultScene(context, network, std::move(windows), std::move(enter), nullptr,
                  [](std::function<void()> done) { done(); }) {}

void DevResultScene::show(plat::ScenePhase phase, const Json& params) {
    ResultScene::show(phase, phase == plat::ScenePhase::Did ? sampleEndGameResult() : params);
}

}  // namespace ov
