#include "screens/dev/hideoutsamples.h"

#include "growth/dev/devbag.h"
#include "online/gateway/module_network.h"
#include "screens/dev/devshopsscene.h"

namespace ov {

using plat::Json;

void seedHideoutSamples(ModuleNetwork& network) {
    if (network.getUserId()) return;
    // The bag's player first: the shop samples keep a player that is there.
    loadSampleBag(network);
    seedShopSamples(network);
    if (network.tableRows("json_azitlevelinfo").empty()) {
        Json rows = Json::array();
        for (int level = 1; level <= 40; ++level)
            rows.push_back({{"level", level}, {"maxExp", level * 100}, {"maxFate", 30 + level}});
        network.setBox("json_azitlevelinfo", Json{{"hash", "azitlevelinfo_sample"}, {"data", rows}});
    }
    if (network.tableRows("json_unlockcontents").empty()) {
        network.setBox("json_unlockcontents", Json{{"hash", "unlockcontents_sample"},
                                                   {"data", Json::array({{{"content", "diaryOpen"}, {"azitLevel", 2}},
                                                                         {{"content", "equip"}, {"azitLevel", 1}}})}});
    }
    network.data()["azit"]["exp"] = 340;
}

}  // namespace ov
