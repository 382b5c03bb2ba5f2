/*
 * Serves a battle from sample JSON files and fixed hero stats. The constructor reads the tables
 * into memory once, so tableRows touches no file and returns copies that leave the stored rows
 * unchanged. The stages stand apart from the gateway: sampleStage reads its file at each call,
 * while quietStage builds a single row in code.
 */
#include "bench/battle/bench_battle_gateway.h"

#include "bench/battle/battle_runtime.h"
#include "platform/storage/json_file.h"

namespace bench {

namespace {

plat::Json sampleTable(const std::string& name) {
    // When no JSON comes back the table is an empty array, so a wrong source folder shows up as
    // missing rows, not as an error here.
    return plat::readJsonFile(sourceDir() + "/devserver/data/tables/" + name + ".json").value_or(plat::Json::array());
}

}  // namespace

plat::Json sampleStage(int stageId) {
    return plat::readJsonFile(sourceDir() + "/devserver/data/stages/" + std::to_string(stageId) + ".json")
        .value_or(plat::Json::object());
}

plat::Json quietStage() {
    return {{"itemList", plat::Json::array()},
            {"stageInfo",
             {{{"distance", 0},
               {"eventName", "setScrollSpeed"},
               {"enemyNo", 0},
               {"showPosY", 0},
               {"showRate", 100},
               {"gold", 0},
               {"exp", 0},
               {"value", 8}}}}};
}

BenchBattleGateway::BenchBattleGateway(plat::Runtime& runtime, Enemies enemies) : runtime_(runtime) {
    for (const char* name : {"stageinfo", "directinglist", "enemydb", "equipbaseinfo", "skillinfo", "conditioninfo"}) {
        // The key carries the prefix, as in json_enemydb, and tableRows must be asked with it.
        tables_[std::string("json_") + name] = sampleTable(name);
    }
    if (enemies == Enemies::sturdy) {
        // At 2000, the top hyper damage in finalData, this takes 500,000 hits before criticals.
        for (auto& row : tables_["json_enemydb"]) row["maxHp"] = 1e9;
    }
}

BenchBattleGateway::~BenchBattleGateway() = default;

plat::Json BenchBattleGateway::finalData(int) {
    // Strong enough to strike every enemy down, sturdy enough never to fall.
    static const plat::Json stats = plat::Json::parse(R"({
        "level": 10, "acc_level": 3, "hp": 1e7, "mp": 1e6, "criticalRate": 10, "criticalDamage": 50,
        "normalAttackMinDmg": 100, "normalAttackMaxDmg": 150, "skillAttackMinDmg": 200, "skillAttackMaxDmg": 300,
        "hyperAttackMinDmg": 1000, "hyperAttackMaxDmg": 2000, "physicalDefense": 50,
        "active_skill1_value": 100, "active_skill2_value": 30, "active_skill3_value": 100,
        "unique_skill_value_1": 10, "unique_skill_value_2": 20, "hyper_skill_value": 100})");
    return stats;
}

plat::Json BenchBattleGateway::tableRows(const std::string& key) {
    auto it = tables_.find(key);
    // Unlike operator[], find adds no entry for an unknown key.
    return it == tables_.end() ? plat::Json::array() : it->second;
}

}  // namespace bench
