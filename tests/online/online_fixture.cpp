/*
 * Supplies the online tests with data tables, a sample player and a gateway whose requests end in
 * a fake HTTP client. The constructor sets up just the gateway; a test adds the tables with
 * seedTables and the player with loadPlayer when it needs them. From then on a test makes a call,
 * inspects the request it left behind, and plays the server's part with answer, answerResult or
 * failLast. These and lastBody work on the latest request, so one must have been sent before they
 * are used.
 */
#include "tests/online/online_fixture.h"

#include <cstdlib>
#include <ctime>

namespace ov::test {

using plat::Json;

// The rows are few and uneven on purpose of use: many leave out stats that others have, and the
// grades go from 2 straight to 8. Two json_equiplevelinfo rows share materialGrade 1 and
// materialLevel 4 and differ just in materialExp, 99 and 28, so a lookup by grade and level alone
// meets a duplicate. Hero 20001 has two levels, the other three heroes have one. Skill rows are
// not here; seedFixtureTables adds them.
Json fixtureTables() {
    return Json::parse(R"({
  "json_azitlevelinfo": [
    {"level": 1, "maxExp": 100, "maxFate": 31},
    {"level": 2, "maxExp": 200, "maxFate": 32}],
  "json_equipbaseinfo": [
    {"equipNo": 31001, "name": "낡은 검", "name_eng": "Old Sword", "description": "검", "description_eng": "A sword",
     "charLimit": 20001, "equipSlot": 1, "imageFile": "item_31001", "bornGrade": 1, "beyondNo": 31001,
     "attackElement": 1, "defenseElement": 2, "basePrice": 100, "minDmg": 10, "maxDmg": 15, "hp": 50},
    {"equipNo": 32001, "name": "모자", "name_eng": "Cap", "charLimit": 20000, "equipSlot": 2, "bornGrade": 1,
     "beyondNo": 32001, "basePrice": 60, "physicalDefense": 5, "criticalRate": 2},
    {"equipNo": 33001, "name": "반지", "name_eng": "Ring", "charLimit": 20002, "equipSlot": 3, "bornGrade": 1,
     "beyondNo": 33001, "basePrice": 30, "mp": 10},
    {"equipNo": 37035, "name": "초월석", "name_eng": "Beyond Stone", "charLimit": 20000, "equipSlot": 6,
     "bornGrade": 1, "beyondNo": 37035, "basePrice": 10}],
  "json_equipgradeinfo": [
    {"grade": 1, "maxLevel": 6, "maxExp": 100, "fortifyGoldNeeded": 50, "evolveGoldNeeded": 500, "stoneNeeded": 1},
    {"grade": 2, "maxLevel": 7, "maxExp": 200, "fortifyGoldNeeded": 100, "evolveGoldNeeded": 1000, "stoneNeeded": 2},
    {"grade": 8, "maxLevel": 13, "maxExp": 800, "fortifyGoldNeeded": 400, "evolveGoldNeeded": 0, "stoneNeeded": 0}],
  "json_equipqualityinfo": [
    {"quality": 0, "expIncrease": 0}, {"quality": 1, "expIncrease": 0.5}, {"quality": 2, "expIncrease": 1}],
  "json_equiplevelinfo": [
    {"materialGrade": 1, "materialLevel": 0, "materialExp": 20, "minDmg": 0, "hp": 0},
    {"materialGrade": 1, "materialLevel": 4, "materialExp": 99, "minDmg": 10, "maxDmg": 10, "hp": 7,
     "physicalDefense": 20, "criticalRate": 1, "mp": 3},
    {"materialGrade": 1, "materialLevel": 4, "materialExp": 28, "minDmg": 10, "maxDmg": 10, "hp": 7,
     "physicalDefense": 20, "criticalRate": 1, "mp": 3},
    {"materialGrade": 2, "materialLevel": 0, "materialExp": 40, "physicalDefense": 10, "criticalRate": 0.5},
    {"materialGrade": 8, "materialLevel": 0, "materialExp": 200}],
  "json_charlevelinfo_20001": [
    {"level": 1, "needExp": 50, "minDmg": 12, "maxDmg": 17, "hp": 125, "mp": 55, "physicalDefense": 7},
    {"level": 2, "needExp": 200, "minDmg": 15, "maxDmg": 21, "hp": 150, "mp": 60, "physicalDefense": 9}],
  "json_charlevelinfo_20002": [{"level": 1, "needExp": 50, "minDmg": 11, "maxDmg": 14, "hp": 110, "mp": 70}],
  "json_charlevelinfo_20003": [{"level": 1, "needExp": 50, "minDmg": 14, "maxDmg": 20, "hp": 160, "mp": 40}],
  "json_charlevelinfo_20004": [{"level": 1, "needExp": 50, "minDmg": 13, "maxDmg": 18, "hp": 140, "mp": 50}],
  "json_stageresetinfo": [
    {"reset": 0, "useDia": 10}, {"reset": 1, "useDia": 20}, {"reset": 2, "useDia": 30},
    {"reset": 3, "useDia": 40}, {"reset": 4, "useDia": 50}, {"reset": 5, "useDia": 60}],
  "json_stageinfo": [
    {"stageID": 70001, "adventNo": "-", "week": 0, "canPlayCount": -99},
    {"stageID": 70002, "adventNo": 1, "week": 2, "canPlayCount": 3}]
})");
}

namespace {

// Values grow in a straight line with the level, so an expected number can be worked out by hand.
// At level 2 passive_skill1 is 20, passive_skill3 runs from 2 to 4, active_skill1 is 120 and
// hyper_skill is 360. There are rows for levels 1 and 2 only.
Json skillRows() {
    Json rows = Json::array();
    for (int level = 1; level <= 2; ++level) {
        rows.push_back({{"level", level},
                        {"passive_skill1", 10 * level},
                        {"passive_skill2", 5 * level},
                        {"passive_skill3_min", level},
                        {"passive_skill3_max", 2 * level},
                        {"passive_skill4", level},
                        {"passive_skill5", level},
                        {"passive_skill6", 0.5 * level},
                        {"passive_skill7", 0.5 * level},
                        {"active_skill1", 100 + 10 * level},
                        {"active_skill2", 120 + 10 * level},
                        {"active_skill3", 150 + 10 * level},
                        {"hyper_skill", 300 + 30 * level},
                        {"unique_skill_1", level},
                        {"unique_skill_2", 2 * level}});
    }
    return rows;
}

// Puts every skill at level 1 except the first passive, which the caller picks. The level should
// be 1 or 2 to have a matching row in skillRows; sampleUserData uses 2 for hero 20001, which leads
// to a passive_skill1 value of 20.
Json skills(int passive1) {
    Json s = Json::object();
    for (const char* key : {"active_skill1_lv", "active_skill2_lv", "active_skill3_lv", "hyper_skill_lv",
                            "passive_skill2_lv", "passive_skill3_lv", "passive_skill4_lv", "passive_skill5_lv",
                            "passive_skill6_lv", "passive_skill7_lv", "unique_skill_lv"}) {
        s[key] = 1;
    }
    s["passive_skill1_lv"] = passive1;
    return s;
}

}  // namespace

// The current hero appears twice in the user, under currentCharacterPointer and under char20001,
// with equal content. A test that alters one of them before loading has to alter the other as well
// if they are to agree.
Json sampleUserData() {
    Json hero = {{"code", 20001},
                 {"level", 2},
                 {"exp", 5},
                 {"acc_level", 2},
                 {"awake_count", 0},
                 {"skill_point", 3},
                 {"skills", skills(2)},
                 {"package_lv", 0},
                 {"last_rebirth_time", 0},
                 {"maxInventoryCount", 100},
                 {"stages", Json::parse(R"([{"stageId": 70001, "clear_rank": 3, "reset": 0, "run_count": 1}])")},
                 {"equipSlot1", {{"__type", "Pointer"}, {"className", "Equipment"}, {"objectId", "e1"}}}};
    // The second hero has no equipSlot1, stages, package_lv or last_rebirth_time, so it also
    // stands for a record in which those fields are absent.
    Json other = {{"code", 20003},
                  {"level", 1},
                  {"exp", 0},
                  {"acc_level", 1},
                  {"awake_count", 0},
                  {"skill_point", 0},
                  {"skills", skills(1)},
                  {"maxInventoryCount", 100}};
    Json user = {{"objectId", "u1"},
                 {"username", "device-1"},
                 {"gold", 1000},
                 {"cash", 500},
                 {"e_stone", 3},
                 {"stamina", 4},
                 {"stamina_chargedAt", 1700000000},
                 {"hunting_ticket", 2},
                 {"buygold_count", 0},
                 {"flatRateDayCount", 0},
                 {"ifShowedEvent", {{"1", true}}},
                 {"configs", {{"a", 1}}},
                 {"azitPointer",
                  {{"level", 1},
                   {"exp", 10},
                   {"diary_info", Json::parse(R"([{"id": 1}, {"id": 4}])")},
                   {"eventscene_info", Json::array()}}},
                 {"currentCharacterPointer", hero},
                 {"char20001", hero},
                 {"char20003", other}};
    // Only e1 is worn, through the pointer in the hero's equipSlot1; e2 and e3 lie in the bag.
    // With grade 1 and level 4, e1 falls on the two duplicate rows of json_equiplevelinfo, while
    // e2 with grade 2 and level 0 has a single row.
    Json equipment = Json::parse(R"([
      {"objectId": "e1", "equipNo": 31001, "grade": 1, "level": 4, "exp": 0, "quality": 1, "updatedAt": "2026-01-02"},
      {"objectId": "e2", "equipNo": 32001, "grade": 2, "level": 0, "exp": 0, "quality": 0, "updatedAt": "2026-01-01"},
      {"objectId": "e3", "equipNo": 33001, "grade": 1, "level": 0, "exp": 0, "quality": 0, "updatedAt": "2026-01-01"}
    ])");
    // The server time equals stamina_chargedAt, so no time has passed since the last charge when
    // the player is loaded.
    return {{"user", user}, {"equipment", equipment}, {"time", 1700000000}};
}

// TZ is overwritten even if it is already set, and tzset makes the C library read it again;
// without this, local times would depend on the machine. The setting belongs to the process, so it
// stays in force after the test ends.
OnlineTest::OnlineTest() {
    setenv("TZ", "UTC", 1);
    tzset();
    rt.setHttp(&http);
    net = std::make_unique<ModuleNetwork>(rt, ui);
    ServerSet set{"v1.45", "app-id", std::string("rest-key"), "http://backend.test/parse/"};
    net->backend().configure(set);
    net->backend().setServerTarget("prod");
    net->setLanguage(2);
}

// Each table is wrapped with a hash made from its name, for example json_stageinfo_1.json for
// json_stageinfo. The four heroes get the same skill rows, under names such as
// json_charskilllevelinfo_20001. They are added to a local copy first, so one loop can store
// everything.
void seedFixtureTables(ModuleNetwork& net) {
    Json tables = fixtureTables();
    for (int code : {20001, 20002, 20003, 20004})
        tables["json_charskilllevelinfo_" + std::to_string(code)] = skillRows();
    for (const auto& [name, rows] : tables.items()) net.setBox(name, Json{{"hash", name + "_1.json"}, {"data", rows}});
}

void OnlineTest::seedTables() { seedFixtureTables(*net); }

// Sets the user data first and then runs initDB. The tables are not touched here, so a test that
// depends on them calls seedTables itself.
void OnlineTest::loadPlayer(const Json& userData) {
    net->player().setUserData(userData);
    net->initDB();
}

Json OnlineTest::lastBody() const { return Json::parse(last().request.body); }

// The reply goes to the latest request by its id, and one frame is then run so that the waiting
// callback has been called when this returns. If that callback sends a new request, last() refers
// to the new one from then on.
void OnlineTest::answer(const std::string& body, long status) {
    http.answer(last().id, body, status);
    rt.app().advanceFrames(1);
}

// Wraps the value under the key result and sends it with the default status 200.
void OnlineTest::answerResult(const Json& result) { answer(Json{{"result", result}}.dump()); }

// Ends the latest request with a failure instead of a status and a body, and runs the same single
// frame to deliver it.
void OnlineTest::failLast() {
    http.fail(last().id);
    rt.app().advanceFrames(1);
}

}  // namespace ov::test
