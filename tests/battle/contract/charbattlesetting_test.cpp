/*
 * Holds the shipped character and attack tables to what is looked up in them: attack names,
 * numbering, value ranges and skill references. Most tests read the real JSON below the source
 * directory through shippedRows, which parses it once and shares the result. The last test also
 * builds tables from short literals to see malformed input rejected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "battle/contract/charbattlesetting.h"
#include "platform/app/error.h"
#include "platform/storage/json_file.h"

namespace ov {
namespace {

std::string sourceDir() {
    const char* dir = std::getenv("OV_SOURCE_DIR");
    // Without OV_SOURCE_DIR the paths are relative, so the tests then need the source root as
    // their working directory.
    return dir ? dir : ".";
}

const charbattlesetting& shippedRows() {
    // A function-local static loads on first use rather than at program start, so a failing load
    // surfaces in the test that asked for it.
    static const charbattlesetting rows = charbattlesetting::load(sourceDir() + "/assets");
    return rows;
}

TEST(BattleSettings, EveryHeroHasTheRowsItLooksUp) {
    const std::vector<std::string> melee = {"atk1",   "atk2",   "atk3",  "atk4",   "skill1",
                                            "skill2", "skill3", "hyper", "jumpatk"};
    const std::vector<std::string> ranged = {"atk", "skill1", "skill2", "skill3", "hyper", "jumpatk"};
    const std::pair<int, const std::vector<std::string>*> heroes[] = {
        {20001, &melee}, {20002, &ranged}, {20003, &melee}};
    for (const auto& [charNo, names] : heroes) {
        std::set<std::string> present;
        int expectedId = 1;
        for (const auto& row : shippedRows().getCharTable(charNo)) {
            present.insert(row->attackName);
            // Action IDs must run 1, 2, 3 and so on in table order within a hero, so a gap,
            // duplicate or reordered row fails here.
            EXPECT_EQ(row->actionID, expectedId++) << charNo;
            EXPECT_TRUE(row->increaseType >= 0 && row->increaseType <= 2) << charNo << " " << row->attackName;
            EXPECT_TRUE(row->actionType >= 0 && row->actionType <= 3) << charNo << " " << row->attackName;
        }
        // Extra attack names are allowed; only a missing one fails.
        for (const auto& name : *names) EXPECT_TRUE(present.contains(name)) << charNo << " lacks " << name;
    }
    EXPECT_TRUE(shippedRows().getCharTable(20004).empty());  // Coil plays the rows of 20002
    EXPECT_TRUE(shippedRows().getCharTable(1).empty());
}

TEST(BattleSettings, TheFirstRowIsAsShipped) {
    const auto& first = *shippedRows().rows().front();
    EXPECT_EQ(first.characterId, 20001);
    EXPECT_EQ(first.actionID, 1);
    EXPECT_EQ(first.attackName, "atk1");
    EXPECT_EQ(first.increaseType, 0);
    EXPECT_EQ(first.skillID, 0);
    EXPECT_EQ(first.attackType, 1);
    EXPECT_EQ(first.actionType, 1);
    EXPECT_EQ(first.hyperCharge, 1);
    EXPECT_EQ(first.pushX, 1);
    EXPECT_EQ(first.pushY, 0);
    EXPECT_EQ(first.stiff, 500);
    EXPECT_EQ(first.fireballDelete, "FALSE");
    EXPECT_EQ(first.arrowDelete, "FALSE");
}

TEST(BattleSettings, EverySkillARowNamesIsInTheBackendsSkillTable) {
    auto skills = plat::readJsonFile(sourceDir() + "/devserver/data/tables/skillinfo.json");
    // Stops the test before the loop dereferences a file that could not be read.
    ASSERT_TRUE(skills && skills->is_array());
    std::set<int> known;
    bool twoKinds = false;
    for (const auto& row : *skills) {
        known.insert(row.at("skillID").get<int>());
        twoKinds = twoKinds || row.value("condition", std::string()) == "1:2";
    }
    for (const auto& row : shippedRows().rows()) {
        // Rows with skillID 0 refer to no skill and are left out of the lookup.
        if (row->skillID != 0) {
            EXPECT_TRUE(known.contains(row->skillID)) << row->characterId << " " << row->attackName;
        }
    }
    EXPECT_TRUE(twoKinds);
}

TEST(BattleSettings, RowsAreSharedNotCopied) {
    auto first = shippedRows().getCharTable(20002), second = shippedRows().getCharTable(20002);
    ASSERT_FALSE(first.empty());
    // The two lists are separate, but their entries must point at the same row object.
    EXPECT_EQ(first.front().get(), second.front().get());
}

TEST(BattleSettings, BaseRowsAndBadTables) {
    const auto base = charbasesetting::load(sourceDir() + "/assets");
    ASSERT_NE(base.getCharTable(20002), nullptr);
    EXPECT_EQ(base.getCharTable(20002)->hyperChargeCount, 35);
    EXPECT_EQ(base.getCharTable(20003)->name, "버서커");
    // An unknown character gives a null pointer here, where charbattlesetting gives an empty list.
    EXPECT_EQ(base.getCharTable(20005), nullptr);
    // First a row that lacks its other fields, then a table whose top level is not an array.
    EXPECT_THROW(charbattlesetting(plat::Json::parse(R"([{"characterId": 20001}])")), plat::ScriptError);
    EXPECT_THROW(charbattlesetting(plat::Json::parse(R"({"rows": []})")), plat::ScriptError);
}

}  // namespace
}  // namespace ov
