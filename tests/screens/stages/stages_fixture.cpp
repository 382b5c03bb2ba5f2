/*
 * Builds the small game world in which the stage list tests run: a stage table with known unlock
 * chains, a gear table for drops, and the tables for preview pictures and reset prices. The
 * fixture's constructor installs all of it, and a test then patches stage rows, replaces the
 * player's records and builds its list from listContext. Stage patches have to come before the
 * list is built, since the list reads the table at that moment; records can be replaced later as
 * well.
 */
#include "tests/screens/stages/stages_fixture.h"

namespace ov::test {

using plat::Json;

namespace {

// The defaults keep a row out of the way of filters and limits: char 20000 passes for the player's
// hero, week 0 binds it to no day, adventNo "-" matches no advent and canPlayCount -99 means no
// entry limit. An unlock of -1 makes the stage open from the start.
Json row(int id, int type, int difficulty, int act, int num, int unlock) {
    return {{"stageID", id},
            {"type", type},
            {"char", 20000},
            {"week", 0},
            {"difficult", difficulty},
            {"actNum", act},
            {"stageNum", num},
            {"unlockStageID", unlock},
            {"adventNo", "-"},
            {"map", "pinkforest"},
            {"stageName", "무대 " + std::to_string(id)},
            {"stageName_eng", "Stage " + std::to_string(id)},
            {"stageDes", "설명"},
            {"stageDes_eng", "About " + std::to_string(id)},
            {"recommendAtt", 10},
            {"recommendDef", 5},
            {"dropItem1", 31001},
            {"dropItem2", 0},
            {"dropItem3", 0},
            {"dropItem4", 0},
            {"dropItem5", 0},
            {"FixedCountItem", 0},
            {"useFate", 1},
            {"canPlayCount", -99},
            {"characterExp", 30},
            {"gold", 50},
            {"nextStageID", "-"}};
}

}  // namespace

// Gives 4 kinds of 7 items each, 31001 to 34007, with the slot taken from the kind, so that 32003
// goes to slot 2. Drops named by a test should lie in this range to have a row.
Json equipRows() {
    Json rows = Json::array();
    for (int kind = 31; kind <= 34; ++kind)
        for (int n = 1; n <= 7; ++n)
            rows.push_back({{"equipNo", kind * 1000 + n},
                            {"name", "장비"},
                            {"name_eng", "Gear"},
                            {"charLimit", 20000},
                            {"equipSlot", kind - 30},
                            {"imageFile", "item_" + std::to_string(kind * 1000 + n)},
                            {"bornGrade", 1},
                            {"attackElement", 0},
                            {"defenseElement", 0}});
    return rows;
}

// Row order matters, because a list opens at the last open row it accepts. Within an act each
// stage waits for the one before it, and the chain crosses acts: 201 waits for 103 and 301 for
// 207.
Json fixtureStages() {
    Json rows = Json::array();
    for (int i = 1; i <= 3; ++i) rows.push_back(row(100 + i, 1, 1, 1, i, i == 1 ? -1 : 100 + i - 1));
    for (int i = 1; i <= 7; ++i) rows.push_back(row(200 + i, 1, 1, 2, i, i == 1 ? 103 : 200 + i - 1));
    rows.push_back(row(301, 1, 1, 3, 1, 207));
    // The higher difficulties hang on the same chain: 1201 opens with 103, and 1301 with 1201.
    rows.push_back(row(1201, 1, 2, 1, 1, 103));
    rows.push_back(row(1301, 1, 3, 1, 1, 1201));
    // This row and the next one are open from the start and stand after the adventure stages, so a
    // list that failed to filter by hero or weekday would show them and open at them.
    Json archer = row(104, 1, 1, 1, 4, -1);
    archer["char"] = 20002;
    rows.push_back(archer);
    Json bound = row(105, 1, 1, 1, 5, -1);
    bound["week"] = 3;
    rows.push_back(bound);
    // Gives 811 to 817, one open stage for each day, all in act 1. 821 below is bound to no day
    // and forms act 2 alone.
    for (int day = 1; day <= 7; ++day) {
        Json weekly = row(810 + day, 2, 1, 1, 1, -1);
        weekly["week"] = day;
        rows.push_back(weekly);
    }
    rows.push_back(row(821, 2, 1, 2, 1, -1));
    rows.push_back(row(401, 4, 1, 1, 1, -1));
    // The stage number skips 2, so a test can tell the number from the position in the list.
    rows.push_back(row(402, 4, 1, 1, 3, 401));
    const Json advents[] = {2, "2", "-", 1};
    for (int i = 0; i < 4; ++i) {
        Json advent = row(501 + i, 5, 1, 1, i + 1, -1);
        advent["adventNo"] = advents[i];
        rows.push_back(advent);
    }
    return rows;
}

StagesTest::StagesTest() {
    loadPlayer(5);
    setStages();
    setTable("bginfo", Json::parse(R"([{"folderName": "pinkforest", "mapPreviewFileName": "forest_preview"}])"));
    Json resets = Json::array();
    // The price doubles with each reset: 10, 20, 40, 80, 160 and 320 for resets 0 to 5.
    for (int reset = 0; reset <= 5; ++reset) resets.push_back({{"reset", reset}, {"useDia", 10 << reset}});
    setTable("stageresetinfo", resets);
    setTable("equipbaseinfo", equipRows());
}

void StagesTest::setStages(const std::vector<Json>& patches) {
    // Starts from untouched rows, so a second call drops the patches of the first. Each patch must
    // name its stageID; one that matches no row changes nothing, and by the rules of merge_patch a
    // null value removes the field.
    Json rows = fixtureStages();
    for (const Json& patch : patches)
        for (Json& r : rows)
            if (r["stageID"] == patch["stageID"]) r.merge_patch(patch);
    setTable("stageinfo", rows);
}

void StagesTest::setRecords(const Json& records) {
    Json full = Json::array();
    // Each record is copied, so the missing counters can be filled in without touching the
    // caller's data. The result replaces all earlier records rather than adding to them.
    for (Json record : records) {
        if (!record.contains("reset")) record["reset"] = 0;
        if (!record.contains("run_count")) record["run_count"] = 0;
        full.push_back(record);
    }
    net->progress().setStages(full);
}

void StagesTest::clear(const std::vector<int>& ids) {
    Json records = Json::array();
    // Rank 1 is the lowest that counts as a clear and is enough to open the next stage. An empty
    // list of IDs leaves the player with nothing cleared.
    for (int id : ids) records.push_back({{"stageId", id}, {"clear_rank", 1}});
    setRecords(records);
}

StageListContext StagesTest::listContext() {
    // The callback notes each entry in the fixture instead of changing screens. It holds a pointer
    // to the fixture, so no list may use it after the fixture is gone.
    return {*context, *net, [this](const std::string& name, const Json& params) { entered.push_back({name, params}); }};
}

void StagesTest::answerTables(double adventNo) { answerResult({{"attributes", {{"adventopenno", adventNo}}}}); }

}  // namespace ov::test
