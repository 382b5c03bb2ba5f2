// Every cloud function through its wrapper: the wire (path, headers, body),
// the overlay, the log record, and what a successful reply does.

#include <gtest/gtest.h>

#include "online/records/inventorydb.h"
#include "tests/online/online_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// One row of the table. Rows are filled by position, so the order of the fields matters: rebuild
// and bar are neighbouring bools, and swapping them in a row still compiles.
struct WireCase {
    // Ends the expected URL and also names the generated test, so it must be unique and hold just
    // letters, digits and underscores.
    std::string wire;
    // Makes the wrapper call. It has to send exactly one request and pass the continuation on,
    // because the test reads its value after the reply.
    std::function<void(ModuleNetwork&, const plat::Owner&, Continuation)> invoke;
    // Compared as a whole with what was sent, so a key too many fails as surely as a missing one.
    Json body;  // without version
    std::string overlay;  // "showBusy", "showEquipBusy" or ""
    Json log;  // the first log record, or null for none
    Json result;
    std::function<void(ModuleNetwork&)> patched;  // checks the state after the reply
    // True when the reply must replace the inventory's item objects. The test marks e1 beforehand
    // and looks for the mark afterwards.
    bool rebuild = false;
    // True when the reply must refresh the asset bar exactly once; false demands no refresh.
    bool bar = false;
    // Selects how the continuation's value is checked. A string that matches no keyword is
    // compared literally, so a mistyped keyword fails the row instead of skipping the check.
    std::string hands;  // "record", "response", "result", "items", "nothing", or a literal the invoke passes
};

// A full user document with one field under "user" replaced. Rows pick a distinctive number, such
// as gold 2000, so that the patched check can tell the reply was applied.
Json userDataWith(const std::string& key, const Json& value) {
    Json u = sampleUserData();
    u["user"][key] = value;
    return u;
}

// A bare character object, without the "user" wrapper, for replies that return just the hero.
// Passing nullptr stores an explicit null under the key; it does not remove the key.
Json heroWith(const std::string& key, const Json& value) {
    Json hero = sampleUserData()["user"]["currentCharacterPointer"];
    hero[key] = value;
    return hero;
}

// Builds the expected log record. Null params give a record with no "params" key at all, while an
// empty object gives {"version": 40}. skillReset expects the first form and expandInventory the
// second, so the two are not interchangeable.
Json logOf(const std::string& name, Json params) {
    Json record = {{"name", name}};
    if (!params.is_null()) {
        params["version"] = 40;
        record["params"] = params;
    }
    return record;
}

// Missing gold becomes -1, which no row expects, so the comparison fails plainly instead of
// throwing on an empty optional.
double gold(ModuleNetwork& n) { return n.getGold().value_or(-1); }

// Builds the table afresh on each call. It feeds both the parameterised suite and the count check
// at the end. Replies are canned, so a row shows what the client does with given figures, not
// whether those figures follow from the request.
std::vector<WireCase> cases() {
    // Inventory reply shared by the equipment rows. It holds e1 without the stale mark, which is
    // how a rebuild shows, and leaves out e3. It does not follow the request: transcendEquipment
    // still gets e2 back after sending it as material.
    const Json twoItems = Json::parse(R"([
      {"objectId": "e1", "equipNo": 31001, "grade": 1, "level": 4, "quality": 1},
      {"objectId": "e2", "equipNo": 32001, "grade": 2, "level": 0, "quality": 0}])");
    // Stage reply shared by resetStageRunCount and checkResetStages; both expect stage 70001 to
    // read a run count of 0 afterwards.
    const Json reset = Json::parse(R"([{"stageId": 70001, "clear_rank": 3, "reset": 1, "run_count": 0}])");
    // Starts from the sample hero's skills and changes one level, so the reply has the full shape
    // and the changed level can be looked for.
    Json newSkills = sampleUserData()["user"]["char20001"]["skills"];
    newSkills["passive_skill1_lv"] = 1;
    std::vector<WireCase> c;
    // The wrapper is getUser, but the wire name carries the _client suffix.
    c.push_back({"getUser_client", [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().getUser(owner, cb); },
                 Json::object(), "showBusy", nullptr, userDataWith("gold", 2000),
                 [](auto& n) { EXPECT_EQ(gold(n), 2000); }, true, false, "record"});
    // Same reply shape as the row before, with gold 2001 instead of 2000, but this call shows no
    // overlay.
    c.push_back({"afterLogin", [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().afterLogin(owner, cb); },
                 Json::object(), "", nullptr, userDataWith("gold", 2001), [](auto& n) { EXPECT_EQ(gold(n), 2001); },
                 true, false, "record"});
    // The wrapper's name is plural and the wire name is not. The value sits under "attributes" in
    // the reply, and the continuation receives null, so callers must read the number from boxes().
    c.push_back({"getDataInfo",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().getDataInfos(owner, cb); },
                 Json::object(),
                 "",
                 nullptr,
                 {{"attributes", {{"adventopenno", 0}}}},
                 [](auto& n) { EXPECT_EQ(n.boxes().getAdventOpenNo(), 0); },
                 false,
                 false,
                 "nothing"});
    // The result is a bare number, not an object, and is handed on unchanged. There is no state to
    // check.
    c.push_back({"getServerVersion",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().getServerVersion(owner, cb); },
                 Json::object(), "", nullptr, 40, [](auto&) {}, false, false, "result"});
    // The stage id goes out as the number 70001 but is logged as the string "70001".
    // resetStageRunCount logs the same id as a number, so the conversion belongs to particular
    // functions.
    c.push_back({"startGame",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().startGame(owner, 70001, cb); },
                 {{"stageId", 70001}},
                 "showBusy",
                 logOf("startGame", {{"stageId", "70001"}}),
                 {{"stamina", 3}, {"itemList", Json::array()}, {"stageInfo", Json::array()}},
                 [](auto& n) { EXPECT_EQ(n.getStamina(), 3); },
                 false,
                 false,
                 "result"});
    c.push_back({"endGame",
                 [](auto& n, const plat::Owner& owner, auto cb) {
                     // The caller passes battleOnly, yet it is in neither the expected body nor
                     // the expected log: the wrapper has to strip it before both. The reply has no
                     // gold field, and the check expects a balance of 1000.
                     n.cloud().endGame(owner,
                                       {{"stageId", 70001},
                                        {"earnedGold", 10},
                                        {"earnedExp", 20},
                                        {"gotItems", Json::array()},
                                        {"handBonus", true},
                                        {"gradeCount", 1},
                                        {"itemExpBonus", 0},
                                        {"battleOnly", 1}},
                                       cb);
                 },
                 {{"stageId", 70001},
                  {"earnedGold", 10},
                  {"earnedExp", 20},
                  {"gotItems", Json::array()},
                  {"handBonus", true},
                  {"gradeCount", 1},
                  {"itemExpBonus", 0}},
                 "showBusy",
                 logOf("endGame", {{"stageId", "70001"},
                                   {"earnedGold", 10},
                                   {"earnedExp", 20},
                                   {"gotItems", Json::array()},
                                   {"handBonus", true},
                                   {"gradeCount", 1},
                                   {"itemExpBonus", 0}}),
                 {{"grade", 1}},
                 [](auto& n) { EXPECT_EQ(gold(n), 1000); },
                 false,
                 false,
                 "result"});
    // The reply includes cash 1 as a decoy. The continuation gets the reply still wrapped, as
    // {"result": ...}, not the bare result.
    c.push_back(
        {"skillLvUp",
         [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().skillLvUp(owner, "passive_skill1_lv", cb); },
         {{"skill", "passive_skill1_lv"}},
         "showBusy",
         logOf("skillLvUp", {{"skill", "passive_skill1_lv"}}),
         {{"gold", 900}, {"cash", 1}, {"skill_point", 2}, {"skills", newSkills}},
         [](auto& n) {
             EXPECT_EQ(gold(n), 900);
             EXPECT_EQ(n.getCash(), 500);  // only gold is taken
             EXPECT_EQ(n.getSkillPoint(), 2);
             // The point count must also reach the per-character entry under "chars", not just the
             // value getSkillPoint reads.
             EXPECT_EQ(n.data()["chars"]["20001"]["skill_point"], 2);
         },
         true,
         true,
         "response"});
    // Same reply shape as skillLvUp, but here cash is taken from it: 400 must replace the old
    // balance. The log record carries no params.
    c.push_back({"skillReset",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().skillReset(owner, cb); },
                 Json::object(),
                 "showBusy",
                 logOf("skillReset", nullptr),
                 {{"gold", 800}, {"cash", 400}, {"skill_point", 4}, {"skills", newSkills}},
                 [](auto& n) {
                     EXPECT_EQ(n.getCash(), 400);
                     EXPECT_EQ(n.data()["chars"]["20001"]["skills"]["passive_skill1_lv"], 1);
                 },
                 true,
                 true,
                 "response"});
    // The reply is a bare hero object with one extra key, used to see how much of it the client
    // adopts.
    c.push_back({"equipEquipment",
                 [](auto& n, const plat::Owner& owner, auto cb) {
                     n.cloud().equipEquipment(owner, {{"equipId", "e2"}, {"equipSlot", 2}}, cb);
                 },
                 {{"equipId", "e2"}, {"equipSlot", 2}},
                 "showBusy",
                 logOf("equipEquipment", {{"equipId", "e2"}, {"equipSlot", 2}}),
                 heroWith("ignored", true),
                 [](auto& n) {
                     EXPECT_EQ(n.getChar()["equipSlot2"]["equipNo"], 32001);
                     // The extra key must not show up, so the reply is not simply stored as the
                     // current character. unequipEquipment behaves differently and exposes the
                     // backend's object.
                     EXPECT_FALSE(n.getChar().contains("ignored"));
                     // The slot must be updated in the "chars" entry as well as in the current
                     // character.
                     EXPECT_EQ(n.data()["chars"]["20001"]["equipSlot2"]["objectId"], "e2");
                 },
                 true,
                 false,
                 "record"});
    // The reply holds an explicit null for slot 1, which must read as null in the "chars" entry
    // afterwards.
    c.push_back({"unequipEquipment",
                 [](auto& n, const plat::Owner& owner, auto cb) {
                     n.cloud().unequipEquipment(owner, {{"equipSlot", 1}}, cb);
                 },
                 {{"equipSlot", 1}},
                 "showBusy",
                 logOf("unequipEquipment", {{"equipSlot", 1}}),
                 heroWith("equipSlot1", nullptr),
                 [](auto& n) {
                     EXPECT_TRUE(n.getChar().contains("stages"));  // the whole backend object
                     EXPECT_TRUE(n.data()["chars"]["20001"]["equipSlot1"].is_null());
                 },
                 true,
                 false,
                 "record"});
    c.push_back({"setCurrentCharacter",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().setCurrentCharacter(owner, 20003, cb); },
                 {{"character", 20003}},
                 "showBusy",
                 logOf("setCurrentCharacter", {{"character", 20003}}),
                 [] {
                     Json u = sampleUserData();
                     // The pointer holds a whole character object, not an id, so char20003 is
                     // copied into it. The client then has to work out 20003 as the current
                     // character from that object.
                     u["user"]["currentCharacterPointer"] = u["user"]["char20003"];
                     return u;
                 }(),
                 [](auto& n) { EXPECT_EQ(n.getCurrentCharacter(), 20003); },
                 true,
                 false,
                 "record"});
    // The e_stone value of 99 is a decoy that must not be stored. The size of 2 shows that the
    // list was replaced by the reply's, which lacks e3.
    c.push_back({"sellEquipment",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().sellEquipment(owner, "e3", cb); },
                 {{"equipId", "e3"}},
                 "showBusy",
                 logOf("sellEquipment", {{"equipId", "e3"}}),
                 {{"gold", 1100}, {"e_stone", 99}, {"equipments", twoItems}},
                 [](auto& n) {
                     EXPECT_EQ(gold(n), 1100);
                     EXPECT_NE(n.getEStone(), 99);  // only the evolution patches the stones
                     EXPECT_EQ(n.getEquipments().size(), 2u);
                 },
                 true,
                 false,
                 "record"});
    // The ids go out as an array under the plural key equipIds, even for one item, where
    // sellEquipment sends a plain string under equipId.
    c.push_back({"sellItems",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().sellItems(owner, Json{"e3"}, cb); },
                 {{"equipIds", {"e3"}}},
                 "showBusy",
                 logOf("sellItems", {{"equipIds", {"e3"}}}),
                 {{"gold", 1200}, {"e_stone", 99}, {"equipments", twoItems}},
                 [](auto& n) {
                     EXPECT_EQ(gold(n), 1200);
                     EXPECT_NE(n.getEStone(), 99);
                 },
                 true,
                 false,
                 "record"});
    c.push_back({"reinforceEquipment",
                 [](auto& n, const plat::Owner& owner, auto cb) {
                     // The caller's targetId is renamed to equipId in both the body and the log,
                     // while materialIds passes through unchanged.
                     n.cloud().reinforceEquipment(owner, {{"targetId", "e1"}, {"materialIds", {"e3"}}}, cb);
                 },
                 {{"equipId", "e1"}, {"materialIds", {"e3"}}},
                 "showEquipBusy",
                 logOf("reinforceEquipment", {{"equipId", "e1"}, {"materialIds", {"e3"}}}),
                 {{"gold", 950}, {"e_stone", 99}, {"equipments", twoItems}},
                 [](auto& n) {
                     EXPECT_EQ(gold(n), 950);
                     EXPECT_NE(n.getEStone(), 99);
                 },
                 true,
                 false,
                 "record"});
    // The wrapper is spelled evolveEquipment and the wire name evoloveEquipment. The wire spelling
    // is the one the backend answers to, so it must stay as it is. Here the reply's e_stone value
    // is stored.
    c.push_back({"evoloveEquipment",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().evolveEquipment(owner, "e1", cb); },
                 {{"equipId", "e1"}},
                 "showEquipBusy",
                 logOf("evoloveEquipment", {{"equipId", "e1"}}),
                 {{"gold", 500}, {"e_stone", 2}, {"equipments", twoItems}},
                 [](auto& n) { EXPECT_EQ(n.getEStone(), 2); },
                 true,
                 false,
                 "record"});
    // Renames targetId to equipId as reinforceEquipment does, and likewise ignores the stones in
    // the reply.
    c.push_back({"transcendEquipment",
                 [](auto& n, const plat::Owner& owner, auto cb) {
                     n.cloud().transcendEquipment(owner, {{"targetId", "e1"}, {"materialIds", {"e2"}}}, cb);
                 },
                 {{"equipId", "e1"}, {"materialIds", {"e2"}}},
                 "showEquipBusy",
                 logOf("transcendEquipment", {{"equipId", "e1"}, {"materialIds", {"e2"}}}),
                 {{"gold", 700}, {"e_stone", 99}, {"equipments", twoItems}},
                 [](auto& n) {
                     EXPECT_EQ(gold(n), 700);
                     EXPECT_NE(n.getEStone(), 99);
                 },
                 true,
                 false,
                 "record"});
    // The reply carries new totals, not differences: cash must become exactly 450 and stamina
    // exactly 30.
    c.push_back({"staminaPurchase",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().staminaPurchase(owner, 1, cb); },
                 {{"productId", 1}},
                 "showBusy",
                 logOf("staminaPurchase", {{"productId", 1}}),
                 {{"cash", 450}, {"stamina", 30}},
                 [](auto& n) {
                     EXPECT_EQ(n.getCash(), 450);
                     EXPECT_EQ(n.getStamina(), 30);
                 },
                 false,
                 true,
                 "response"});
    // The test puts mail m0 in place before the call. One mail after the reply therefore means
    // that the list was replaced; appending m1 would give two.
    c.push_back(
        {"mailBox_getMails", [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().mailBox_getMails(owner, cb); },
         Json::object(), "showBusy", nullptr, Json::parse(R"([{"objectId": "m1", "itemNo": 10002, "itemCount": 5}])"),
         [](auto& n) { EXPECT_EQ(n.player().getMails().size(), 1u); }, false, false, "result"});
    c.push_back({"mailBox_receive",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().mailBox_receive(owner, "m1", cb); },
                 {{"messageId", "m1"}},
                 "showBusy",
                 logOf("mailBox_receive", {{"messageId", "m1"}}),
                 userDataWith("cash", 505),
                 [](auto& n) { EXPECT_EQ(n.getCash(), 505); },
                 true,
                 false,
                 "response"});
    // The mail seeded by the test must be gone once the reply has been handled.
    c.push_back({"mailBox_receiveAll",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().mailBox_receiveAll(owner, cb); },
                 Json::object(), "showBusy", logOf("mailBox_receiveAll", nullptr), userDataWith("cash", 510),
                 [](auto& n) {
                     EXPECT_EQ(n.getCash(), 510);
                     EXPECT_TRUE(n.player().getMails().empty());
                 },
                 true, false, "response"});
    // The user document is nested one level deeper here, so cash sits at result.user.user.cash.
    // The continuation receives just the items array, in the backend's order: e2, then e1.
    c.push_back({"randomBox_high",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().randomBox_high(owner, 2, cb); },
                 {{"productId", 2}},
                 "showBusy",
                 logOf("randomBox_high", {{"productId", 2}}),
                 {{"user", userDataWith("cash", 100)}, {"items", {"e2", "e1"}}},
                 [](auto& n) { EXPECT_EQ(n.getCash(), 100); },
                 true,
                 false,
                 "items"});
    // Takes no arguments, yet its log record still has params, holding just the version.
    c.push_back({"randomBox_twitter",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().randomBox_twitter(owner, cb); },
                 Json::object(),
                 "showBusy",
                 logOf("randomBox_twitter", Json::object()),
                 {{"user", userDataWith("cash", 90)}, {"items", {"e3"}}},
                 [](auto& n) { EXPECT_EQ(n.getCash(), 90); },
                 true,
                 false,
                 "items"});
    // The request key is count but the reply's counter is buygold_count. Gold is set from the
    // total of 3000, not from earnedGold, which is 2000.
    c.push_back(
        {"goldPurchase",
         [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().goldPurchase(owner, 2, cb); },
         {{"count", 2}},
         "showBusy",
         logOf("goldPurchase", {{"count", 2}}),
         {{"buygold_count", 2}, {"gold", 3000}, {"cash", 480}, {"results", Json::array()}, {"earnedGold", 2000}},
         [](auto& n) {
             EXPECT_EQ(n.player().getBuyGoldCount(), 2);
             EXPECT_EQ(gold(n), 3000);
         },
         false,
         true,
         "result"});
    // The day count arrives as flatRateDayCount and is read back through getFlatRateDay.
    c.push_back({"cashPurchase",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().cashPurchase(owner, 3, "rcpt", cb); },
                 {{"productId", 3}, {"receipt", "rcpt"}},
                 "showBusy",
                 logOf("cashPurchase", {{"productId", 3}, {"receipt", "rcpt"}}),
                 {{"cash", 900}, {"flatRateDayCount", 30}},
                 [](auto& n) { EXPECT_EQ(n.player().getFlatRateDay(), 30); },
                 false,
                 true,
                 "record"});
    c.push_back({"lvPkgPurchase",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().lvPkgPurchase(owner, "rcpt", cb); },
                 {{"receipt", "rcpt"}},
                 "showBusy",
                 logOf("lvPkgPurchase", {{"receipt", "rcpt"}}),
                 {{"package_lv", 1}},
                 [](auto& n) { EXPECT_EQ(n.getChar()["package_lv"], 1); },
                 false,
                 true,
                 "record"});
    // Here "items" is an object keyed by name, unlike the arrays of ids that the randomBox replies
    // carry.
    c.push_back({"brewPurchase",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().brewPurchase(owner, "rcpt", cb); },
                 {{"receipt", "rcpt"}},
                 "showBusy",
                 logOf("brewPurchase", {{"receipt", "rcpt"}}),
                 {{"items", {{"brew", 2}}}},
                 [](auto& n) { EXPECT_EQ(n.player().getBrewNum(), 2); },
                 false,
                 false,
                 "record"});
    // Hands its continuation null, so the new package level and cash have to be read from the
    // module.
    c.push_back({"lvPkgReceive",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().lvPkgReceive(owner, 1, cb); },
                 {{"productId", 1}},
                 "showBusy",
                 logOf("lvPkgReceive", {{"productId", 1}}),
                 {{"package_lv", 2}, {"cash", 600}},
                 [](auto& n) {
                     EXPECT_EQ(n.getChar()["package_lv"], 2);
                     EXPECT_EQ(n.getCash(), 600);
                 },
                 false,
                 true,
                 "nothing"});
    c.push_back({"resetStageRunCount",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().resetStageRunCount(owner, 70001, cb); },
                 {{"stageId", 70001}},
                 "showBusy",
                 logOf("resetStageRunCount", {{"stageId", 70001}}),
                 {{"cash", 490}, {"stages", reset}},
                 [](auto& n) {
                     EXPECT_EQ(n.getCash(), 490);
                     EXPECT_EQ(n.progress().getStageRunCount(70001), 0);
                 },
                 false,
                 true,
                 "nothing"});
    c.push_back({"rebirth",
                 [](auto& n, const plat::Owner& owner, auto cb) {
                     // The options come after the continuation in this wrapper, and they become
                     // the request body.
                     n.cloud().rebirth(owner, cb, {{"ifFast", true}});
                 },
                 {{"ifFast", true}},
                 "showBusy",
                 logOf("rebirth", {{"ifFast", true}}),
                 userDataWith("gold", 5),
                 [](auto& n) { EXPECT_EQ(gold(n), 5); },
                 true,
                 false,
                 "record"});
    // diary_info is an array in the reply; the entry must then be found by its id, 7.
    c.push_back({"unlockDiaryWithCash",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().unlockDiaryWithCash(owner, 7, cb); },
                 {{"diaryId", 7}},
                 "showBusy",
                 logOf("unlockDiaryWithCash", {{"diaryId", 7}}),
                 {{"diary_info", Json::parse(R"([{"id": 7}])")}, {"cash", 300}},
                 [](auto& n) {
                     EXPECT_EQ(n.progress().getDiaryInfo(Json(7)), (Json{{"id", 7}}));
                     EXPECT_EQ(n.getCash(), 300);
                 },
                 false,
                 true,
                 "record"});
    // Applies the same stage list as resetStageRunCount, but writes no log record and hands over
    // the full response record instead of null.
    c.push_back({"checkResetStages",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().checkResetStages(owner, cb); },
                 Json::object(),
                 "showBusy",
                 nullptr,
                 {{"stages", reset}},
                 [](auto& n) { EXPECT_EQ(n.progress().getStageRunCount(70001), 0); },
                 false,
                 true,
                 "record"});
    // The counter comes back as "count" here and as buygold_count from goldPurchase; both end up
    // in getBuyGoldCount.
    c.push_back({"checkBuyGoldCount",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().checkBuyGoldCount(owner, cb); },
                 Json::object(),
                 "showBusy",
                 logOf("checkBuyGoldCount", nullptr),
                 {{"count", 5}},
                 [](auto& n) { EXPECT_EQ(n.player().getBuyGoldCount(), 5); },
                 false,
                 false,
                 "record"});
    // The reply's "fate" value must be stored as stamina: 10 in, 10 read from getStamina.
    c.push_back({"getFreeGift",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().getFreeGift(owner, 1, cb); },
                 {{"giftNum", 1}},
                 "showBusy",
                 logOf("getFreeGift", {{"giftNum", 1}}),
                 {{"gold", 1100}, {"cash", 510}, {"fate", 10}},
                 [](auto& n) { EXPECT_EQ(n.getStamina(), 10); },
                 false,
                 true,
                 "record"});
    // The call passes no event data, so the map in the body has to come from state the module
    // already holds.
    c.push_back({"refreshIfShowedEvent",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().refreshIfShowedEvent(owner, cb); },
                 {{"ifShowedEvent", {{"1", true}}}},
                 "showBusy",
                 nullptr,
                 {{"ifShowedEvent", {{"1", true}}}},
                 [](auto&) {},
                 false,
                 false,
                 "record"});
    // Of the rows that answer with a full user document, this is the one that also expects the
    // asset bar to refresh.
    c.push_back({"openCharacter",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().openCharacter(owner, 20002, cb); },
                 {{"openCode", 20002}},
                 "showBusy",
                 logOf("openCharacter", {{"openCode", 20002}}),
                 userDataWith("cash", 1),
                 [](auto& n) { EXPECT_EQ(n.getCash(), 1); },
                 true,
                 true,
                 "record"});
    c.push_back({"getCoupon",
                 [](auto& n, const plat::Owner& owner, auto cb) {
                     // This wrapper takes two callbacks without arguments. Each turns its outcome
                     // into a literal, so an accepted coupon hands over "accepted" and the wrong
                     // branch would fail the comparison. cb is captured by copy because the reply
                     // arrives after invoke has returned.
                     n.cloud().getCoupon(
                         owner, "OSTRAVINE2027", [cb] { cb("accepted"); }, [cb] { cb("refused"); });
                 },
                 {{"couponNum", "OSTRAVINE2027"}},
                 "showBusy",
                 logOf("getCoupon", {{"couponNum", "OSTRAVINE2027"}}),
                 {{"accepted", true}, {"itemNo", 10002}},
                 [](auto&) {},
                 false,
                 false,
                 "accepted"});
    // The new limit is stored on the current character. The reply also brings cash, but no bar
    // refresh is expected.
    c.push_back({"expandInventory",
                 [](auto& n, const plat::Owner& owner, auto cb) { n.cloud().expandInventory(owner, cb); },
                 Json::object(),
                 "showBusy",
                 logOf("expandInventory", Json::object()),
                 {{"maxInventoryCount", 110}, {"cash", 400}},
                 [](auto& n) { EXPECT_EQ(n.getChar()["maxInventoryCount"], 110); },
                 false,
                 false,
                 "nothing"});
    return c;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// WireCase. Without it, a failing row would be printed as raw bytes.
void PrintTo(const WireCase& c, std::ostream* out) { *out << c.wire; }

// OnlineTest is already the fixture, so the parameter support is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CloudCatalogueTest : public OnlineTest, public ::testing::WithParamInterface<WireCase> {};

// Each row runs in two halves: the call is made and everything visible before an answer is
// checked, then the canned reply is delivered and its effects are checked. Moving checks across
// answerResult would mix the two.
TEST_P(CloudCatalogueTest, WireAndReply) {
    const WireCase& c = GetParam();
    seedTables();
    loadPlayer();
    // Gives the mail rows something to replace or clear.
    net->data()["mails"] = Json::parse(R"([{"objectId": "m0"}])");
    CountingBar bar;
    // Attached after loadPlayer, so refreshes during loading are not counted.
    net->setAssetInfo(&bar);
    (*net->inventory().getItemByIDX("e1"))["staleMark"] = true;

    // A marker is needed because null is a legitimate value here: rows with "nothing" expect it,
    // and an untouched null would look like a call.
    Json got = "not called";
    c.invoke(*net, owner, [&got](const Json& value) { got = value; });

    // Fatal on purpose, since the lines below read the last request.
    ASSERT_EQ(http.sent.size(), 1u);
    const plat::HttpRequest& request = last().request;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "http://backend.test/parse/functions/" + c.wire);
    EXPECT_EQ(request.headers.at("X-Parse-Application-Id"), "app-id");
    EXPECT_EQ(request.headers.at("X-Parse-REST-API-Key"), "rest-key");
    EXPECT_EQ(request.headers.at("X-Parse-Revocable-Session"), "1");
    EXPECT_EQ(request.headers.at("Content-Type"), "application/json");
    // Works on a copy because the row is const. The version joins the body here, so rows leave it
    // out; an empty body is expected as {"version": 40}.
    Json body = c.body;
    body["version"] = 40;
    EXPECT_EQ(lastBody(), body);
    // Compares the whole list, so a second overlay fails, as does one shown by a row that expects
    // none.
    EXPECT_EQ(ui.shown, c.overlay.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.overlay});
    if (c.log.is_null()) {
        EXPECT_TRUE(ui.logs.empty());
    } else {
        // Must stop the test when no record was written, because the next line reads element 0.
        // Later records are not compared.
        ASSERT_FALSE(ui.logs.empty());
        EXPECT_EQ(ui.logs[0], c.log);
    }
    // The continuation must wait for the reply.
    EXPECT_EQ(got, "not called");

    answerResult(c.result);
    c.patched(*net);
    const Json* item = net->inventory().getItemByIDX("e1");
    // A rebuild counts as seen if e1 is gone or is a fresh object without the mark. If the mark
    // survives, the old object was kept, which is what goldPurchase expects, for example.
    EXPECT_EQ(item == nullptr || !item->contains("staleMark"), c.rebuild) << "rebuild";
    EXPECT_EQ(bar.refreshes, c.bar ? 1 : 0) << "bar refresh";
    if (c.hands == "record") {
        // The full response record: the backend's result lies two levels down, under response and
        // then result.
        EXPECT_EQ(got["name"], "parseResponse");
        EXPECT_EQ(got["requestType"], "functions");
        EXPECT_EQ(got["response"]["result"], c.result);
    } else if (c.hands == "response") {
        EXPECT_EQ(got, (Json{{"result", c.result}}));
    } else if (c.hands == "result") {
        EXPECT_EQ(got, c.result);
    } else if (c.hands == "items") {
        EXPECT_EQ(got, c.result["items"]);
    } else if (c.hands == "nothing") {
        EXPECT_TRUE(got.is_null());
    } else {
        // Literal values passed by the invoke itself, such as "accepted" from getCoupon.
        EXPECT_EQ(got, c.hands);
    }
    if (!c.overlay.empty()) {
        // Both kinds of overlay are closed by the same call, and it must happen exactly once.
        EXPECT_EQ(ui.count("hideBusy"), 1);
    }
    EXPECT_EQ(ui.restarts, 0);
}

// Uses the wire name as the test name, so a failure names its function and a single one can be run
// by filter.
INSTANTIATE_TEST_SUITE_P(AllFunctions, CloudCatalogueTest, ::testing::ValuesIn(cases()),
                         [](const auto& test) { return test.param.wire; });

// Holds the catalogue and the table at the same size, so adding a function without a row, or a row
// without a function, fails here. When adding one, change both counts.
TEST(CloudCatalogue, HoldsThirtySevenFunctionsUnderTheBackendsNames) {
    EXPECT_EQ(cloudCatalogue().size(), 37u);
    EXPECT_EQ(cases().size(), 37u);
    // Lookup goes by the backend's spelling; the wrapper's spelling has no row and must throw.
    EXPECT_NO_THROW(cloudRow("evoloveEquipment"));
    EXPECT_ANY_THROW(cloudRow("evolveEquipment"));
}

}  // namespace
}  // namespace ov::test
