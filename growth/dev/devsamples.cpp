/*
 * Builds small tables and one player in memory and places them in the network module, so that
 * development scenes have something to draw. Tables go in one by one where a table has no rows,
 * while the player is loaded as a whole and only when nobody is logged in. The parts refer to each
 * other by number and name: the player's sword is an equipment row, and the skill rows name
 * columns of the level rows. A change to one key therefore has to be followed through the others.
 */
#include "growth/dev/devsamples.h"

#include "online/gateway/module_network.h"

namespace ov {

namespace {

using plat::Json;

Json equipRows() {
    return Json::parse(R"([
      {"equipNo": 31001, "name": "낡은 검", "name_eng": "Old Sword", "description": "오래된 검", "description_eng": "An old sword",
       "charLimit": 20001, "equipSlot": 1, "imageFile": "item_31001", "bornGrade": 1, "beyondNo": 31001,
       "attackElement": 3, "defenseElement": 0, "basePrice": 100, "minDmg": 10, "maxDmg": 15},
      {"equipNo": 33001, "name": "구리 반지", "name_eng": "Copper Ring", "description": "반지", "description_eng": "A ring",
       "charLimit": 20000, "equipSlot": 3, "imageFile": "item_33001", "bornGrade": 2, "beyondNo": 33001,
       "attackElement": 0, "defenseElement": 5, "basePrice": 30, "mp": 10},
      {"equipNo": 35001, "name": "여행자의 옷", "name_eng": "Traveller's Dress", "description": "옷", "description_eng": "A dress",
       "charLimit": 20001, "equipSlot": 5, "imageFile": "item_35001", "bornGrade": 1, "beyondNo": 35001,
       "attackElement": 0, "defenseElement": 0, "basePrice": 50, "physicalDefense": 8},
      {"equipNo": 36001, "name": "별 조각", "name_eng": "Star Shard", "description": "날개", "description_eng": "A wing",
       "charLimit": 20000, "equipSlot": 6, "imageFile": "item_36001", "bornGrade": 3, "beyondNo": 36001,
       "attackElement": 2, "defenseElement": 0, "basePrice": 80, "hp": 40}])");
}

// One row per skill box: three on tab 1, four on tab 2 and one each on tabs 3 and 4. The var and
// var2 entries must match column names of sampleSkillLevelRows, and variable must match a key in
// the player's skills.
Json skillUiRows() {
    Json rows = Json::array();
    // An empty var2 picks the text with one placeholder, otherwise the text with a range is used.
    // The unique skill is the one with a range: at level 10 its two columns hold 10 and 20.
    auto add = [&rows](int tab, const std::string& key, const std::string& var, const std::string& var2) {
        rows.push_back({{"character", 20001},
                        {"tabNum", tab},
                        {"variable", key + "_lv"},
                        {"fileName", "icon_" + key + "_20001"},
                        {"skillName", key},
                        {"skillName_eng", key},
                        {"skillDescription", var2.empty() ? "%s 만큼 강해집니다." : "%s ~ %s 만큼 강해집니다."},
                        {"skillDescription_eng", var2.empty() ? "Stronger by %s." : "Stronger by %s ~ %s."},
                        {"var", var},
                        {"var2", var2}});
    };
    for (const char* key : {"active_skill1", "active_skill2", "active_skill3"}) add(1, key, key, "");
    for (const char* key : {"passive_skill1", "passive_skill2", "passive_skill4", "passive_skill5"})
        add(2, key, key, "");
    add(3, "hyper_skill", "hyper_skill", "");
    add(4, "unique_skill", "unique_skill_1", "unique_skill_2");
    return rows;
}

Json sampleTables() {
    // Each entry is a pair that starts with a string, so the braces build an object from table
    // name to rows.
    Json tables = {
        {"json_equipbaseinfo", equipRows()},
        {"json_equipgradeinfo",
         Json::parse(R"([{"grade": 1, "maxLevel": 6, "maxExp": 100}, {"grade": 2, "maxLevel": 7, "maxExp": 200},
            {"grade": 3, "maxLevel": 8, "maxExp": 300}])")},
        {"json_equipqualityinfo", Json::parse(R"([{"quality": 0}, {"quality": 1}, {"quality": 2}, {"quality": 3}])")},
        {"json_equiplevelinfo", Json::parse(R"([{"materialGrade": 1, "materialLevel": 0, "materialExp": 20},
            {"materialGrade": 1, "materialLevel": 3, "materialExp": 30}, {"materialGrade": 2, "materialLevel": 0, "materialExp": 40}])")},
        {"json_charbaseinfo", Json::parse(R"([{"id": 20001, "name": "리젯", "name_eng": "Dadazed"}])")},
        {"json_skilluiinfo", skillUiRows()},
        {"json_skilllevelinfo", sampleSkillCostRows()},
    };
    // Every hero's numbers are built, owned or not.
    for (int code = 20001; code <= 20004; ++code) {
        // The level and skill tables carry the hero's code in their name, such as
        // json_charlevelinfo_20001, and the four heroes share the same values.
        const std::string hero = std::to_string(code);
        tables["json_charlevelinfo_" + hero] =
            Json::parse(R"([{"level": 1, "needExp": 50, "minDmg": 12, "maxDmg": 17, "hp": 125, "mp": 55},
            {"level": 2, "needExp": 200, "minDmg": 15, "maxDmg": 21, "hp": 150, "mp": 60}])");
        tables["json_charskilllevelinfo_" + hero] = sampleSkillLevelRows();
    }
    return tables;
}

}  // namespace

Json sampleSkillLevelRows() {
    Json rows = Json::array();
    // The row for a level sits at index level - 1. Level 10 gives passive_skill3 the range 10 to
    // 20, hyper_skill 300 + 30 * 10 = 600 and the plain skills 100.
    for (int level = 1; level <= 99; ++level) {
        Json row = {{"level", level},          {"passive_skill3_min", level}, {"passive_skill3_max", 2 * level},
                    {"unique_skill_1", level}, {"unique_skill_2", 2 * level}, {"hyper_skill", 300 + 30 * level}};
        for (const char* key :
             {"passive_skill1", "passive_skill2", "passive_skill4", "passive_skill5", "passive_skill6",
              "passive_skill7", "active_skill1", "active_skill2", "active_skill3"}) {
            row[key] = 10 * level;
        }
        rows.push_back(row);
    }
    return rows;
}

Json sampleSkillCostRows() {
    Json rows = Json::array();
    for (int level = 1; level <= 99; ++level) {
        // Level 1 is where a skill starts, so it costs nothing; level 5 costs 500 gold and one
        // point.
        rows.push_back({{"level", level}, {"needGold", level == 1 ? 0 : 100 * level}, {"needSp", level == 1 ? 0 : 1}});
    }
    return rows;
}

void seedSampleTables(ModuleNetwork& network) {
    const Json tables = sampleTables();
    for (const auto& [name, rows] : tables.items()) {
        // A table that already has rows is left alone, so data from a backend or another scene
        // wins over the samples. It also makes a second call harmless.
        if (network.tableRows(name).empty()) network.setBox(name, Json{{"hash", name + "_sample"}, {"data", rows}});
    }
}

void loadSamplePlayer(ModuleNetwork& network) {
    // A loaded player is not overwritten.
    if (network.getLoggedIn()) return;
    Json skills = Json::object();
    for (const char* key : {"active_skill1_lv", "active_skill2_lv", "active_skill3_lv", "hyper_skill_lv",
                            "passive_skill1_lv", "passive_skill2_lv", "passive_skill3_lv", "passive_skill4_lv",
                            "passive_skill5_lv", "passive_skill6_lv", "passive_skill7_lv", "unique_skill_lv"}) {
        // Each skill starts at level 1, and two are then raised to show other states.
        skills[key] = 1;
    }
    skills["active_skill1_lv"] = 12;
    // 99 is the last level in the sample skill tables, so this skill has no next row.
    skills["active_skill2_lv"] = 99;
    // The worn sword is given as a pointer: its objectId "s1" has to match the record in the
    // equipment list below.
    const Json hero = {{"code", 20001},
                       {"level", 2},
                       {"exp", 5},
                       {"acc_level", 2},
                       {"awake_count", 0},
                       {"skill_point", 3},
                       {"skills", skills},
                       {"maxInventoryCount", 100},
                       {"equipSlot1", {{"__type", "Pointer"}, {"className", "Equipment"}, {"objectId", "s1"}}}};
    // The same hero is stored twice, as the current character and under its own char20001 key, so
    // both ways of looking it up agree.
    const Json user = {{"objectId", "sample"}, {"gold", 1500},  {"cash", 120},
                       {"e_stone", 3},         {"stamina", 10}, {"currentCharacterPointer", hero},
                       {"char20001", hero}};
    const Json equipment = Json::parse(R"([
      {"objectId": "s1", "equipNo": 31001, "grade": 1, "level": 3, "exp": 0, "quality": 3, "updatedAt": "2026-01-02"}])");
    network.player().setUserData({{"user", user}, {"equipment", equipment}, {"time", 1700000000}});
    // The records are rebuilt from the user data, so this has to follow setUserData.
    network.initDB();
}

}  // namespace ov
