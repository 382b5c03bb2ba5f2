// The play scripts of tests/play/ against the local backend, each from a
// first start in a fresh documents folder: the script plays to its end, the
// record holds the lines of its .expect file in that order, and the player
// the backend keeps afterwards (getUser) is the one the run started with plus
// what the run's replies gave: the clears' gold, experience and drops, the
// gold bought with diamonds, the items put on.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/app/integration/play_run.h"
#include "tests/app/integration/record_lines.h"

namespace {

using ov::testing::inOrder;
using ov::testing::joined;
using ov::testing::readLines;
using ov::testing::sourceDir;
using plat::Json;

constexpr int kEvolutionStone = 10004;

// The record lines a script must leave, in order; "#" lines are comments.
std::vector<std::string> expectedLines(const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& line : readLines(sourceDir() + "/tests/play/" + name + ".expect")) {
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

double number(const Json& record, const char* key) { return plat::numberOr(record.value(key, Json()), 0); }

std::set<std::string> itemIds(const Json& userData) {
    std::set<std::string> ids;
    for (const Json& item : userData.value("equipment", Json::array())) ids.insert(item.value("objectId", ""));
    return ids;
}

// The worn items of a hero row: slot key -> item id.
std::map<std::string, std::string> wornItems(const Json& hero) {
    std::map<std::string, std::string> worn;
    for (int slot = 1; slot <= 7; ++slot) {
        const std::string key = "equipSlot" + std::to_string(slot);
        if (hero.contains(key) && hero[key].is_object()) worn[key] = hero[key].value("objectId", "");
    }
    return worn;
}

// The experience a hero of `code` holds in all, counted from level 1, exp 0.
double totalExp(int code, const Json& hero) {
    std::ifstream in(sourceDir() + "/devserver/data/tables/charlevelinfo_" + std::to_string(code) + ".json");
    const Json table = plat::parseJson(std::string(std::istreambuf_iterator<char>(in), {})).value_or(Json::array());
    double total = number(hero, "exp");
    for (const Json& row : table) {
        if (number(row, "level") < number(hero, "level")) total += number(row, "needExp");
    }
    return total;
}

struct Script {
    const char* name;
    bool equipsADrop;  // the run puts on an item a clear dropped
};

class PlayScript : public ::testing::TestWithParam<Script> {};

TEST_P(PlayScript, PlaysToItsEndAndThePlayerHoldsWhatTheRepliesGave) {
    ov::testing::PlayRun run;
    const ov::testing::PlayOutcome played = run.play(GetParam().name);
    ASSERT_EQ(played.exitCode, 0) << played.failure << "\n" << played.output;
    EXPECT_TRUE(inOrder(played.record, expectedLines(GetParam().name)));

    ov::testing::BackendProxy& backend = run.backend();
    const std::vector<Json> logins = backend.results("afterLogin");
    ASSERT_FALSE(logins.empty()) << joined(played.record);
    const Json& start = logins.front();
    const Json end = backend.call("getUser");
    ASSERT_TRUE(end.is_object()) << "getUser with the game's session";

    double gold = number(start["user"], "gold"), cash = number(start["user"], "cash");
    double stones = number(start["user"], "e_stone");
    double earnedExp = 0;
    std::set<std::string> items = itemIds(start), drops;
    const std::vector<Json> clears = backend.results("endGame");
    for (const Json& clear : clears) {
        gold += number(clear, "earnedGold");
        earnedExp += number(clear, "earnedExp");
        for (const Json& item : clear.value("gotItems", Json::array())) {
            if (item.contains("objectId")) {
                items.insert(item["objectId"].get<std::string>());
                drops.insert(item["objectId"].get<std::string>());
            } else if (number(item, "itemNo") == kEvolutionStone) {
                stones += 1;
            }
        }
    }
    for (const Json& purchase : backend.results("goldPurchase")) {
        gold += number(purchase, "earnedGold");
        for (const Json& use : purchase.value("results", Json::array())) cash -= number(use, "useDia");
    }
    const Json& user = end["user"];
    EXPECT_EQ(number(user, "gold"), gold);
    EXPECT_EQ(number(user, "cash"), cash);
    EXPECT_EQ(number(user, "e_stone"), stones);
    EXPECT_EQ(itemIds(end), items);

    const Json& heroBefore = start["user"]["currentCharacterPointer"];
    const Json& hero = user["currentCharacterPointer"];
    const int code = static_cast<int>(number(hero, "code"));
    EXPECT_EQ(code, number(heroBefore, "code"));
    EXPECT_EQ(totalExp(code, hero) - totalExp(code, heroBefore), earnedExp);
    if (!clears.empty()) {
        EXPECT_EQ(number(hero, "level"), number(clears.back(), "charLv"));
        EXPECT_EQ(number(hero, "exp"), number(clears.back(), "charExp"));
    }

    const std::vector<Json> equips = backend.results("equipEquipment");
    if (!equips.empty()) {
        EXPECT_EQ(wornItems(hero), wornItems(equips.back()));
    }
    if (GetParam().equipsADrop) {
        ASSERT_FALSE(equips.empty()) << "nothing was put on";
        bool wearsADrop = false;
        for (const auto& [slot, id] : wornItems(hero)) wearsADrop = wearsADrop || drops.count(id);
        EXPECT_TRUE(wearsADrop) << "the hero wears none of the drops";
    }
}

std::string testName(const ::testing::TestParamInfo<Script>& script) {
    std::string name = script.param.name;
    for (char& c : name) c = c == '-' ? '_' : c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScript,
                         ::testing::Values(Script{"first-hour", true}, Script{"opening-watched", false},
                                           Script{"defeat", false}, Script{"options", false}),
                         testName);

}  // namespace
