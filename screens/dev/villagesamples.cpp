/*
 * Prepares a village visit without a player by building on the hideout samples, then adding
 * townspeople and mail. The user id is tested before the hideout samples run, because those load a
 * player of their own. Townspeople are added only if their table is empty, whereas the mail list
 * is replaced as a whole.
 */
#include "screens/dev/villagesamples.h"

#include "online/gateway/module_network.h"
#include "screens/dev/hideoutsamples.h"

namespace ov {

using plat::Json;

namespace {

Json townspeople() {
    // The same name and text go into the plain and the _eng columns, so the samples read alike in
    // either language. The second and third talk lines stay empty.
    auto row = [](const char* tag, double x, double y, const char* name, const char* talk, const char* say) {
        return Json{{"tag", tag},         {"npcX", x},           {"npcY", y},       {"azitLevelMin", 1},
                    {"azitLevelMax", 40}, {"playerChar", 20000}, {"npcName", name}, {"npcName_eng", name},
                    {"talk1", talk},      {"talk1_eng", talk},   {"talk2", ""},     {"talk2_eng", ""},
                    {"talk3", ""},        {"talk3_eng", ""},     {"say", say},      {"say_eng", say}};
    };
    // The last two arguments are talk and say. Each person here has one of them and leaves the
    // other empty, so both kinds occur.
    return Json::array({row("npc_boy01", 1400, 350, "Tobi", "The road east is full of slimes.", ""),
                        row("npc_girl01", 1600, 355, "Mira", "", "Fresh bread!"),
                        row("npc_dodo", 2540, 340, "Dodo", "Look through my telescope!", "")});
}

}  // namespace

void seedVillageSamples(ModuleNetwork& network) {
    if (network.getUserId()) return;
    // The hideout's sample player, with its hero records and the level tables: the character
    // bar and the fate count show the hero's and the hideout's numbers.
    seedHideoutSamples(network);
    if (network.tableRows("json_villagenpcinfo").empty())
        network.setBox("json_villagenpcinfo", Json{{"hash", "villagenpcinfo_sample"}, {"data", townspeople()}});
    // Each mail needs its own objectId, and the three carry different item numbers with different
    // counts.
    network.data()["mails"] = Json::array({
        {{"objectId", "sample1"},
         {"sender", "tavi"},
         {"message", "Welcome to Ostravine!"},
         {"itemNo", 10002},
         {"itemCount", 100}},
        {{"objectId", "sample2"},
         {"sender", "pluv"},
         {"message", "A little gold for the road."},
         {"itemNo", 10001},
         {"itemCount", 5000}},
        {{"objectId", "sample3"},
         {"sender", "bluemoth"},
         {"message", "Fate refilled."},
         {"itemNo", 10003},
         {"itemCount", 10}},
    });
}

}  // namespace ov
