/*
 * Prepares what the shop widgets load: small skeleton files in the documents folder, and tables
 * stored in the network module. The constructor writes the figure and overlay files and the box
 * table before a derived fixture creates a widget that needs them. Rebirth skeletons, event flags
 * and cash are left for a test to ask for.
 */
#include "tests/growth/shop/shop_fixture.h"

#include <filesystem>
#include <fstream>

#include "online/gateway/module_network.h"

namespace ov::testing {

namespace {

using plat::Json;

// Two keys, angle 0 at time 0 and the given angle at the given second, so the timeline lasts that
// long.
Json rotation(double seconds, double angle) {
    return {{"rotate", Json::array({{{"time", 0}, {"angle", 0}}, {{"time", seconds}, {"angle", angle}}})}};
}

// Hangs each slot on the single root bone and lists its frame in the default skin. The skins
// passed in are added beside it; one named default would be overwritten.
std::string skeleton(const std::vector<std::pair<std::string, std::string>>& slots, const Json& skins,
                     const std::string& animation) {
    Json slotList = Json::array(), defaultSkin = Json::object();
    for (const auto& [slot, frame] : slots) {
        slotList.push_back({{"name", slot}, {"bone", "root"}, {"attachment", frame}});
        defaultSkin[slot] = {{frame, {{"width", 100}, {"height", 60}}}};
    }
    Json allSkins = skins;
    allSkins["default"] = defaultSkin;
    return Json{{"skeleton", {{"spine", "2.1.27"}}},
                {"bones", Json::array({{{"name", "root"}}})},
                {"slots", slotList},
                {"skins", allSkins},
                {"animations", {{animation, {{"bones", {{"root", rotation(1, 20)}}}}}}}}
        .dump();
}

}  // namespace

void writeOverlaySkeletons(plat::Runtime& runtime) {
    const std::string dir = runtime.device().documentsDirectory() + "/images/ui/equippetshop";
    std::filesystem::create_directories(dir);
    // Both skins use the attachment name slotbox_lid_dia because the lid slot asks for that name.
    // The gold skin points it at another image through path, so changing the skin swaps the
    // picture and the slot stays as it is.
    Json lids = {{"diaslotbox", {{"lid", {{"slotbox_lid_dia", {{"width", 100}, {"height", 40}}}}}}},
                 {"goldslotbox",
                  {{"lid", {{"slotbox_lid_dia", {{"path", "slotbox_lid_gold"}, {"width", 100}, {"height", 40}}}}}}}};
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir + "/ui_slotbox.json")
        << skeleton({{"base", "slotbox_base"}, {"lid", "slotbox_lid_dia"}}, lids, "open_ready");
    std::ofstream(dir + "/pet_open_text_end.json")
        << skeleton({{"text", "img_pet_open_text"}}, Json::object(), "animation");
}

void writeRebirthSkeletons(plat::Runtime& runtime) {
    const std::string dir = runtime.device().documentsDirectory() + "/images/ui/rovazoscene";
    std::filesystem::create_directories(dir);
    // Naming std::pair in the first element fixes the type for the plain braces after it.
    for (const auto& [file, frame] :
         {std::pair{"curtain.json", "curtain_left"}, {"awaken-shop.json", "awaken_light"}}) {
        Json skeleton = {
            {"skeleton", {{"spine", "2.1.27"}}},
            {"bones", Json::array({{{"name", "root"}}})},
            {"slots", Json::array({{{"name", "a"}, {"bone", "root"}, {"attachment", frame}}})},
            {"skins", {{"default", {{"a", {{frame, {{"width", 50}, {"height", 50}}}}}}}}},
            {"animations",
             {{"animation",
               {{"bones",
                 {{"root",
                   {{"rotate", Json::array({{{"time", 0}, {"angle", 0}}, {{"time", 1}, {"angle", 30}}})}}}}}}}}}};
        std::ofstream(dir + "/" + file) << skeleton.dump();
    }
}

ShopTest::ShopTest() {
    writeFigureSkeletons(rt);
    writeOverlaySkeletons(rt);
    storeBoxTable();
}

void ShopTest::storeBoxTable() {
    Json rows = Json::array();
    // For example, product 2 costs 200 for one item, and product 5 costs 500 for ten.
    for (int id = 1; id <= 6; ++id)
        rows.push_back({{"productId", id}, {"price", 100 * id}, {"count", id <= 3 ? 1 : 10}});
    net->setBox("json_randomboxinfo", Json{{"hash", "randombox_1.json"}, {"data", rows}});
}

// The flags become the single row of the event table.
void ShopTest::setEventFlags(const Json& first) { net->setBox("json_eventinfo", Json::array({first})); }

void ShopTest::setCash(double cash) { net->player().setCash(cash); }

}  // namespace ov::testing
