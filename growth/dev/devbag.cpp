/*
 * Fills a ModuleNetwork with sample equipment tables, two heroes and fifteen items. loadSampleBag
 * is the entry point, and the functions before it only build JSON. It puts the tables in first,
 * where the network has no rows yet, then the purchase prices, and for a network that is not
 * logged in the user data, with initDB last. The parts are tied together by value: items name
 * their base row by equipNo, heroes name their worn item by objectId, so a change to one has to be
 * carried to the other.
 */
#include "growth/dev/devbag.h"

#include "growth/dev/devsamples.h"
#include "online/gateway/module_network.h"
#include "platform/storage/box.h"

namespace ov {

namespace {

using plat::Json;

// The four equipNo values here are the ones sampleItems may use. The two rings share the picture
// item_33001, so a new row can borrow an existing imageFile too.
Json baseRows() {
    return Json::parse(R"([
      {"equipNo": 31001, "name": "낡은 검", "name_eng": "Old Sword", "description": "낡은 검", "description_eng": "An old sword",
       "charLimit": 20001, "equipSlot": 1, "imageFile": "item_31001", "bornGrade": 1, "beyondNo": 31001,
       "attackElement": 0, "defenseElement": 0, "basePrice": 100, "minDmg": 10, "maxDmg": 15},
      {"equipNo": 31002, "name": "기사의 검", "name_eng": "Knight Sword", "description": "검", "description_eng": "A sword",
       "charLimit": 20001, "equipSlot": 1, "imageFile": "item_31002", "bornGrade": 1, "beyondNo": 31002,
       "attackElement": 5, "defenseElement": 0, "basePrice": 150, "minDmg": 14, "maxDmg": 20},
      {"equipNo": 33001, "name": "구리 반지", "name_eng": "Copper Ring", "description": "반지", "description_eng": "A ring",
       "charLimit": 20000, "equipSlot": 3, "imageFile": "item_33001", "bornGrade": 2, "beyondNo": 33001,
       "attackElement": 0, "defenseElement": 4, "basePrice": 30, "mp": 10},
      {"equipNo": 33101, "name": "은 반지", "name_eng": "Silver Ring", "description": "반지", "description_eng": "A ring",
       "charLimit": 20000, "equipSlot": 3, "imageFile": "item_33001", "bornGrade": 1, "beyondNo": 33101,
       "attackElement": 0, "defenseElement": 0, "basePrice": 40, "hp": 30}])");
}

// One row for each grade from 1 to 8, growing in a straight line: grade 3 gives maxLevel 8, maxExp
// 300, 150 gold to fortify, 1500 to evolve and 3 stones. The levels in sampleItems are chosen
// against maxLevel, so changing 5 + grade moves which items stand at their cap.
Json gradeRows() {
    Json rows = Json::array();
    for (int grade = 1; grade <= 8; ++grade) {
        rows.push_back({{"grade", grade},
                        {"maxLevel", 5 + grade},
                        {"maxExp", 100 * grade},
                        {"fortifyGoldNeeded", 50 * grade},
                        {"evolveGoldNeeded", 500 * grade},
                        {"stoneNeeded", grade}});
    }
    return rows;
}

Json levelRows() {
    Json rows = Json::array();
    for (int grade = 1; grade <= 8; ++grade) {
        // Runs 20 levels past the maxLevel of gradeRows, so grade 8 with its cap of 13 has rows 0
        // to 33. Only materialExp depends on the grade: grade 8 at level 13 gives 160 + 65 = 225.
        for (int level = 0; level <= 5 + grade + 20; ++level) {
            rows.push_back({{"materialGrade", grade},
                            {"materialLevel", level},
                            {"materialExp", 20 * grade + 5 * level},
                            {"minDmg", 3 * level},
                            {"maxDmg", 3 * level},
                            {"hp", 5 * level},
                            {"physicalDefense", 3 * level}});
        }
    }
    return rows;
}

// Qualities 0 to 6 give an expIncrease of 0 to 3 in steps of 0.5; the sample items between them
// use all seven.
Json qualityRows() {
    Json rows = Json::array();
    for (int quality = 0; quality <= 6; ++quality)
        rows.push_back({{"quality", quality}, {"expIncrease", quality * 0.5}});
    return rows;
}

// Refers to an item by its objectId instead of holding the record. The id has to be one that
// sampleItems adds, or the reference leads nowhere.
Json pointer(const char* id) { return {{"__type", "Pointer"}, {"className", "Equipment"}, {"objectId", id}}; }

Json sampleItems() {
    Json items = Json::array();
    // Arguments after the id are equipNo, grade, level, quality and transcend level; the calls
    // below all leave the last at 0.
    auto add = [&items](const char* id, int equipNo, int grade, int level, int quality, int transcend = 0) {
        items.push_back({{"objectId", id},
                         {"equipNo", equipNo},
                         {"grade", grade},
                         {"level", level},
                         {"exp", 0},
                         {"quality", quality},
                         {"transcendLevel", transcend},
                         {"options", Json::array()},
                         {"updatedAt", "2026-12-01"}});
    };
    add("dev_w01", 31002, 8, 13, 6);  // at its cap, transcend next
    add("dev_w02", 31001, 7, 4, 3);  // worn by 20001
    add("dev_w03", 31002, 5, 2, 5);
    add("dev_w04", 31001, 4, 9, 2);  // at its cap, evolve next
    add("dev_w05", 31001, 3, 1, 1);
    add("dev_w06", 31002, 2, 0, 0);
    add("dev_w07", 31001, 1, 3, 1);
    add("dev_w08", 31001, 1, 0, 1);
    add("dev_w09", 31001, 1, 0, 0);
    add("dev_r01", 33001, 6, 5, 4);  // worn by 20003
    add("dev_r02", 33001, 3, 2, 2);
    // Also at its cap: grade 2 allows level 5 + 2 = 7.
    add("dev_r03", 33101, 2, 7, 1);
    add("dev_r04", 33101, 1, 1, 1);
    add("dev_r05", 33101, 1, 0, 0);
    add("dev_r06", 33001, 2, 0, 1);
    return items;
}

}  // namespace

void loadSampleBag(ModuleNetwork& network) {
    const Json tables = {{"json_equipbaseinfo", baseRows()},
                         {"json_equipgradeinfo", gradeRows()},
                         {"json_equiplevelinfo", levelRows()},
                         {"json_equipqualityinfo", qualityRows()}};
    for (const auto& [key, rows] : tables.items()) {
        // A table that already has rows is kept, so real data wins over the samples and a second
        // call does not replace them.
        if (network.tableRows(key).empty()) network.setBox(key, Json{{"hash", key + "_sample"}, {"data", rows}});
    }
    // Each of the four codes gets its own table with a single level 1 row, though only 20001 and
    // 20003 have a hero below. These go in before seedSampleTables, which fills what is still
    // missing.
    for (int code = 20001; code <= 20004; ++code) {
        const std::string key = "json_charlevelinfo_" + std::to_string(code);
        if (network.tableRows(key).empty()) {
            network.setBox(key, Json{{"hash", key + "_sample"},
                                     {"data", Json::parse(R"([{"level": 1, "needExp": 50, "minDmg": 12, "maxDmg": 17,
                                                               "hp": 125, "mp": 55, "physicalDefense": 7}])")}});
        }
    }
    // Skills and the rest, where still missing.
    seedSampleTables(network);
    if (!network.getBox().get("array_purchaseinventory")) {
        Json prices = Json::array();
        // Sizes 30 to 490 in steps of 10, each 10 dearer than the one before: 30 costs 50, 40
        // costs 60 and 490 costs 510. The heroes below hold 40, so they match the second row.
        for (int size = 30; size < 500; size += 10)
            prices.push_back({{"currentMax", size}, {"needDia", 50 + (size - 30)}});
        network.setBox("array_purchaseinventory", prices);
    }
    // A logged-in network keeps its own player data: it gets the missing tables above, but neither
    // the user data nor initDB below.
    if (network.getLoggedIn()) return;
    const Json skills = {{"active_skill1_lv", 1}};
    // Slot 1 holds dev_w02, whose base row 31001 has equipSlot 1 and charLimit 20001, matching
    // this hero's slot and code.
    const Json hero = {{"code", 20001},
                       {"level", 12},
                       {"exp", 0},
                       {"acc_level", 12},
                       {"skills", skills},
                       {"skill_point", 0},
                       {"maxInventoryCount", 40},
                       {"equipSlot1", pointer("dev_w02")}};
    const Json other = {{"code", 20003},
                        {"level", 5},
                        {"exp", 0},
                        {"acc_level", 5},
                        {"skills", skills},
                        {"skill_point", 0},
                        {"maxInventoryCount", 40},
                        {"equipSlot3", pointer("dev_r01")}};
    // The first hero goes in twice, as the current character and as char20001. Both are full
    // copies of one value, which keeps them the same at the start.
    network.player().setUserData({{"user",
                                   {{"gold", 250000},
                                    {"cash", 800},
                                    {"e_stone", 20},
                                    {"stamina", 20},
                                    {"max_stamina", 40},
                                    {"stamina_chargedAt", network.getCurrentTime()},
                                    {"azitPointer", {{"level", 6}}},
                                    {"currentCharacterPointer", hero},
                                    {"char20001", hero},
                                    {"char20003", other}}},
                                  {"equipment", sampleItems()},
                                  {"time", network.getCurrentTime()}});
    network.initDB();
}

}  // namespace ov
