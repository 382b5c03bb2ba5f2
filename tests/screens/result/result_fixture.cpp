/*
 * Sets up the tables, the sample reply and the canned server answers that the result screen tests
 * share. The constructor fills the tables first, then makeResult builds a screen whose scene
 * changes are only recorded in a list. A test runs a reply on that screen and answers its requests
 * one by one, in the order they are sent. The banner reads the battle count from the same session
 * the screen uses, so it shows what the screen left there.
 */
#include "tests/screens/result/result_fixture.h"

#include "growth/dev/devsamples.h"
#include "online/gateway/module_network.h"

namespace ov::test {

using plat::Json;

CountingBanner::CountingBanner(ModuleNetwork& network) : network_(network), group_(std::make_shared<plat::Group>()) {}

bool CountingBanner::refresh() {
    ++refreshes;
    shownNow = network_.session().getConsecutiveBattleCount() > 0;
    return shownNow;
}

ResultTest::ResultTest() {
    setStages({{{"stageID", 101}, {"nextStageID", 102}}});
    Json hero = Json::array(), azit = Json::array();
    // Every hero level needs 100, so 90 plus 30 ends one level up with 20.
    for (int level = 1; level <= 70; ++level) hero.push_back({{"level", level}, {"needExp", 100}});
    for (int level = 1; level <= 40; ++level)
        azit.push_back({{"level", level}, {"maxExp", 100}, {"maxFate", 30 + level}});
    setTable("charlevelinfo_20001", hero);
    setTable("azitlevelinfo", azit);
    setTable("unlockcontents",
             Json::parse(R"([{"content": "equip", "azitLevel": 1}, {"content": "skill", "azitLevel": 2},
        {"content": "talk", "azitLevel": 6, "openContentsText": "대화", "openContentsText_eng": "Talk with friends",
         "openContentsIcon": "icon_fate", "iconScale": 1}])"));
    setTable("diarylist", Json::parse(R"([{"diaryNo": 3, "title": "셋", "title_eng": "Three"}])"));
    // The skill and stat tables, so a whole-state reply can be taken in.
    seedSampleTables(*net);
    banner = std::make_shared<CountingBanner>(*net);
}

// A merge patch works key by key: an array in it replaces the whole array, and a null removes the
// key. The other fields are not worked out again, so a patched charExpBefore leaves charExp at 40.
Json ResultTest::reply(const Json& patch) {
    Json r = Json::parse(R"({"stageId": "101", "grade": 5, "gradeBonus": 0, "handBonus": false, "itemExpBonus": 0,
        "earnedGold": 300, "earnedExp": 30, "earnedAzitExp": 10, "usedStamina": 1,
        "charLvBefore": 2, "charExpBefore": 10, "charLv": 2, "charExp": 40,
        "azitLvBefore": 5, "azitExpBefore": 0, "azitLv": 5, "azitExp": 10,
        "gotItems": [], "openDiaryIds": []})");
    r.merge_patch(patch);
    return r;
}

std::shared_ptr<Result> ResultTest::makeResult() {
    // The scene callback holds a pointer to this fixture, so the screen must not outlive it.
    auto result = std::make_shared<Result>(
        *context, *net,
        [this](const std::string& name, const Json& params) {
            entered.push_back({name, params});
        },
        banner);
    result->initialize(nullptr);
    return result;
}

int ResultTest::sent(const std::string& function) const {
    int n = 0;
    // The slash before the name keeps a longer function name with the same ending from being
    // counted.
    for (const auto& request : http.sent) n += request.request.url.ends_with("/" + function) ? 1 : 0;
    return n;
}

void ResultTest::answerGetUser() {
    ASSERT_EQ(lastFunction(), "getUser_client");
    answerResult(userData);
}

void ResultTest::answerStart() {
    // The order of these answers is fixed, since each request goes out only after the one before
    // it was answered. A failed ASSERT leaves this helper only, not the calling test.
    ASSERT_EQ(lastFunction(), "getDataInfo");
    answerTables();
    ASSERT_EQ(lastFunction(), "checkResetStages");
    answerResult({{"stages", Json::array()}});
    ASSERT_EQ(lastFunction(), "startGame");
    answerResult({{"stamina", 3}, {"itemList", Json::array()}, {"stageInfo", Json::array()}});
}

}  // namespace ov::test
