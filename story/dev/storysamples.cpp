/*
 * Makes sample tables and a sample player and stores them in the network module. loadSampleHideout
 * ties them together: it fills in missing tables first, then sets the player if nobody is logged
 * in.
 */
#include "story/dev/storysamples.h"

#include <string>

#include "online/gateway/module_network.h"

namespace ov {

using plat::Json;

// no gives the order and the mark's name, diaryId the chapter's identity; the last row has 4 and 7
// so that mixing them up shows.
Json sampleDiaryRows() {
    return Json::parse(R"([
      {"no": 1, "diaryId": 1, "needDia": 0, "diaryTitle": "첫 번째 일기", "diaryTitle_eng": "First Diary"},
      {"no": 2, "diaryId": 2, "needDia": 30, "diaryTitle": "봉인된 지도", "diaryTitle_eng": "Sealed Map"},
      {"no": 3, "diaryId": 3, "needDia": 0, "diaryTitle": "이야기는 계속", "diaryTitle_eng": "The Story Goes On"},
      {"no": 4, "diaryId": 7, "needDia": 50, "diaryTitle": "호수", "diaryTitle_eng": "The Lake"}])");
}

Json sampleDirectingRows() {
    Json rows = Json::array();
    for (int id = 1; id <= 8; ++id) {
        const std::string n = std::to_string(id);
        rows.push_back({{"directingID", id},
                        {"startScript", "sample_" + n},
                        {"showMemory", id != 5},
                        {"No", n + "장"},
                        {"No_eng", "Chapter " + n},
                        {"Title", "추억 " + n},
                        {"Title_eng", "Memory " + n},
                        {"Outline", "지나간 이야기"},
                        {"Outline_eng", "A story that has passed."}});
    }
    return rows;
}

void loadSampleHideout(ModuleNetwork& network, const Json& diaryInfo, const Json& eventSceneInfo) {
    for (const auto& [name, rows] :
         {std::pair{"json_diarylist", sampleDiaryRows()}, std::pair{"json_directinglist", sampleDirectingRows()}}) {
        // A table that already has rows is left alone, so downloaded data wins over the samples.
        if (network.tableRows(name).empty())
            network.setBox(name, Json{{"hash", std::string(name) + "_sample"}, {"data", rows}});
    }
    // Tables may have been filled by now even for a logged-in player; only the player data below
    // is skipped.
    if (network.getLoggedIn()) return;
    // The same hero goes in twice below, as the current character and under "char" plus its code,
    // so the two agree.
    const Json hero = {
        {"code", 20001},           {"level", 2}, {"exp", 0}, {"acc_level", 2}, {"skills", Json::object()},
        {"maxInventoryCount", 100}};
    const Json user = {
        {"objectId", "sample"},
        {"gold", 1500},
        {"cash", 120},
        {"e_stone", 3},
        {"stamina", 10},
        {"azitPointer", {{"level", 1}, {"exp", 0}, {"diary_info", diaryInfo}, {"eventscene_info", eventSceneInfo}}},
        {"currentCharacterPointer", hero},
        {"char20001", hero}};
    network.player().setUserData({{"user", user}, {"equipment", Json::array()}, {"time", 1700000000}});
}

}  // namespace ov
