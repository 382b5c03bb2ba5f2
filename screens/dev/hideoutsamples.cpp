/*
 * Fills the network module with enough data to open the hideout without a player. Hero and hideout
 * level tables are written outright, then the bag's player is loaded, and the shop samples fill
 * what is still empty. A present user id stops it before any of this.
 */
#include "screens/dev/hideoutsamples.h"

#include "growth/dev/devbag.h"
#include "online/gateway/module_network.h"
#include "screens/dev/devshopsscene.h"

namespace ov {

using plat::Json;

void seedHideoutSamples(ModuleNetwork& network) {
    if (network.getUserId()) return;
    // Levels up to 20 for every hero, so the info window has stats to show.
    for (int code = 20001; code <= 20004; ++code) {
        Json rows = Json::array();
        // Stats grow linearly: a level 10 row needs 500 experience and has damage 30 to 45 and 300
        // hp.
        for (int level = 1; level <= 20; ++level) {
            rows.push_back({{"level", level},
                            {"needExp", 50 * level},
                            {"minDmg", 10 + 2 * level},
                            {"maxDmg", 15 + 3 * level},
                            {"hp", 100 + 20 * level},
                            {"mp", 50 + 3 * level},
                            {"physicalDefense", 5 + level},
                            {"criticalRate", 5},
                            {"criticalDamage", 150}});
        }
        const std::string key = "json_charlevelinfo_" + std::to_string(code);
        network.setBox(key, Json{{"hash", key + "_sample"}, {"data", rows}});
    }
    Json levels = Json::array();
    for (int level = 1; level <= 40; ++level)
        levels.push_back({{"level", level}, {"maxExp", level * 100}, {"maxFate", 30 + level}});
    // Must precede the shop samples, which fill this table only when it is empty and would
    // otherwise supply just 10 levels without maxExp, instead of these 40.
    network.setBox("json_azitlevelinfo", Json{{"hash", "azitlevelinfo_sample"}, {"data", levels}});
    // The bag's player first: the shop samples keep a player that is there.
    loadSampleBag(network);
    seedShopSamples(network);
    if (network.tableRows("json_unlockcontents").empty()) {
        network.setBox("json_unlockcontents", Json{{"hash", "unlockcontents_sample"},
                                                   {"data", Json::array({{{"content", "diaryOpen"}, {"azitLevel", 2}},
                                                                         {{"content", "equip"}, {"azitLevel", 1}}})}});
    }
    // Written after the loaders, so it lands on the sample player's data.
    network.data()["azit"]["exp"] = 340;
}

}  // namespace ov
