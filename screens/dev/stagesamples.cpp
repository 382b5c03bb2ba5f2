/*
 * Supplies stage, map preview and unlock tables plus a player with some progress, for the stage
 * select. Tables are filled first and only where empty; the player, the clear records and the
 * hideout level follow only when nobody is logged in. The records and the stage chain must agree,
 * because each stage names the one that unlocks it.
 */
#include "screens/dev/stagesamples.h"

#include <string>

#include "growth/dev/devsamples.h"
#include "online/gateway/module_network.h"
#include "platform/storage/box.h"

namespace ov {

using plat::Json;

namespace {

// Rewards and recommended stats scale with the stage number. Two cases vary the rows: type 5 gets
// advent number 1 where others have "-", and the second stage of any group gets a play count of 3
// where others have -99.
Json stage(int id, int type, int act, int num, int unlock, const std::string& map) {
    return {{"stageID", id},
            {"type", type},
            {"char", 20000},
            {"week", 0},
            {"difficult", 1},
            {"actNum", act},
            {"stageNum", num},
            {"unlockStageID", unlock},
            {"adventNo", type == 5 ? Json(1) : Json("-")},
            {"map", map},
            {"stageName", "표본 " + std::to_string(id)},
            {"stageName_eng", "Sample " + std::to_string(id)},
            {"stageDes", "표본 지역"},
            {"stageDes_eng", "A sample stage on placeholder art."},
            {"recommendAtt", 10 * num},
            {"recommendDef", 5 * num},
            {"dropItem1", "31001,33001"},
            {"dropItem2", 36001},
            {"FixedCountItem", 0},
            {"useFate", 1},
            {"canPlayCount", num == 2 ? 3 : -99},
            {"characterExp", 30 * num},
            {"gold", 50 * num},
            {"nextStageID", "-"}};
}

Json sampleStages() {
    Json rows = Json::array();
    // Each stage is unlocked by the one before it, and -1 marks a stage with no predecessor: 1002
    // names 1001, while 1001 has -1.
    for (int i = 1; i <= 3; ++i) rows.push_back(stage(1000 + i, 1, 1, i, i == 1 ? -1 : 1000 + i - 1, "forest"));
    // The first stage of act two names 1003, the last of act one, so the two acts form one chain.
    for (int i = 1; i <= 7; ++i) rows.push_back(stage(1100 + i, 1, 2, i, i == 1 ? 1003 : 1100 + i - 1, "cave"));
    for (int i = 1; i <= 2; ++i) rows.push_back(stage(4000 + i, 4, 1, i, i == 1 ? -1 : 4001, "cave"));
    rows.push_back(stage(8001, 2, 2, 1, -1, "forest"));
    rows.push_back(stage(9001, 5, 1, 1, -1, "cave"));
    return rows;
}

Json sampleUnlocks() {
    Json rows = Json::array();
    const std::pair<const char*, int> levels[] = {
        {"equip", 1}, {"skill", 2}, {"weeklyStage", 3}, {"dungeon", 4}, {"advent", 3}};
    for (const auto& [content, level] : levels) rows.push_back({{"content", content}, {"azitLevel", level}});
    return rows;
}

}  // namespace

void seedStageSamples(ModuleNetwork& network) {
    seedSampleTables(network);
    const Json tables = {
        {"json_stageinfo", sampleStages()},
        {"json_bginfo", Json::array({{{"folderName", "forest"}, {"mapPreviewFileName", "forest_preview"}},
                                     {{"folderName", "cave"}, {"mapPreviewFileName", "cave_preview"}}})},
        {"json_unlockcontents", sampleUnlocks()}};
    for (const auto& [key, rows] : tables.items())
        if (network.tableRows(key).empty()) network.setBox(key, Json{{"hash", key + "_sample"}, {"data", rows}});
    if (!network.getBox().get("adventopenno")) network.setBox("adventopenno", 1);
    if (network.getLoggedIn()) return;
    loadSamplePlayer(network);
    Json records = Json::array();
    // Pairs of stage id and clear rank. They cover the chain up to 1103, which is the stage 1104
    // names as its unlock, so 1104 is the next open one and 1105 onwards wait.
    const int cleared[][2] = {{1001, 8}, {1002, 5}, {1003, 3}, {1101, 1}, {1102, 2}, {1103, 4}};
    for (const auto& [id, rank] : cleared)
        records.push_back({{"stageId", id}, {"clear_rank", rank}, {"reset", 0}, {"run_count", 1}});
    network.progress().setStages(records);
    // Level 5 is above the highest level in the sample unlock table, 4 for the dungeon, so none of
    // its entries is held back.
    network.data()["azit"]["level"] = 5;
}

}  // namespace ov
