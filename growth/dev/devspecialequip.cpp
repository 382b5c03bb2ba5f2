/*
 * Shows the special equipment window on rows derived from whatever equipment table is loaded. In
 * create the base tables and the player come first, because the special rows are picked by the
 * current hero; then the stage and background tables are added where missing, the window is built
 * and its held materials are set. After show, a timer opens the pop-up on the first row.
 */
#include "growth/dev/devspecialequip.h"

#include <algorithm>

#include "core/gateway_view.h"
#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/dev/devsamples.h"
#include "growth/special/specialequip.h"
#include "growth/special/specialequippopup.h"
#include "growth/special/specialrows.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

// An item with this charLimit fits every hero, and an item without the field is treated the same
// way.
constexpr int kAnyHero = 20000;

// Special rows over the first items of the base table the hero may use, so
// that any base table serves (the samples, a bag scene's or the backend's).
Json sampleSpecialRows(ModuleNetwork& network) {
    Json rows = Json::array();
    const int hero = network.getCurrentCharacter();
    for (const Json& item : network.tableRows("json_equipbaseinfo")) {
        const int limit = intField(item, "charLimit", kAnyHero);
        if (limit != kAnyHero && limit != hero) continue;
        const int n = static_cast<int>(rows.size());
        // With the sample tables and hero 20001, items 31001, 33001 and 35001 are taken, with
        // grades 2, 3 and 4 and material counts 3, 4 and 5. The stage numbers rotate: the first
        // row lists 1001, 1002, 1003 and the second 1002, 1003, 1001.
        rows.push_back({{"equipNo", item["equipNo"]},
                        {"grade", 2 + n},
                        {"materialCount", 3 + n},
                        {"getStageID1", 1001 + n % 3},
                        {"getStageID2", 1001 + (n + 1) % 3},
                        {"getStageID3", 1001 + (n + 2) % 3}});
        if (rows.size() == 3) break;
    }
    return rows;
}

Json sampleStages() {
    Json stages = Json::array();
    for (int n = 1; n <= 3; ++n) {
        // These IDs, 1001 to 1003, are the ones the special rows point to, and "forest" must match
        // the folderName of the background row in create. The third stage differs in difficulty.
        stages.push_back({{"stageID", 1000 + n},
                          {"difficult", n == 3 ? 2 : 1},
                          {"actNum", 1},
                          {"stageNum", n},
                          {"map", "forest"},
                          {"stageName", "표본 " + std::to_string(1000 + n)}});
    }
    return stages;
}

}  // namespace

void DevSpecialEquipScene::create(const Json&) {
    auto& runtime = context_.runtime();
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.specialequip needs module_network");
    if (context_.state().resourceDirectory.empty())
        context_.state().resourceDirectory = runtime.device().documentsDirectory();
    seedSampleTables(*network);
    loadSamplePlayer(*network);
    const Json tables = {
        {"json_specialequipsinfo", sampleSpecialRows(*network)},
        {"json_stageinfo", sampleStages()},
        {"json_bginfo", Json::array({{{"folderName", "forest"}, {"mapPreviewFileName", "forest_preview"}}})}};
    for (const auto& [key, rows] : tables.items()) {
        if (network->tableRows(key).empty()) network->setBox(key, Json{{"hash", key + "_sample"}, {"data", rows}});
    }
    window_ = std::make_shared<SpecialEquip>(context_, *network, runtime.input(), runtime.scenes());
    window_->initialize();
    window_->initializeData();
    // A third of the first row's materials, all of the second's, none of the third's.
    Json& rows = window_->specialEquipsData();
    // The division drops the remainder: a need of 5 gives 1, and a need of 2 would give 0 but is
    // raised to 1 so the gauge is not empty.
    if (rows.size() > 0) rows[0][kMaterialsHeldField] = std::max(1, materialsNeeded(rows[0]) / 3);
    if (rows.size() > 1) rows[1][kMaterialsHeldField] = materialsNeeded(rows[1]);
    view().insert(window_->display_obj());
}

void DevSpecialEquipScene::show(plat::ScenePhase phase, const Json&) {
    if (phase != plat::ScenePhase::Did) return;
    window_->show();
    // Without rows there is no first row for the pop-up to show.
    if (window_->specialEquipsData().empty()) return;
    context_.runtime().app().performWithDelay(scope_, kPopupMs, [this](const plat::TimerEvent&) {
        window_->popup().showInfo(window_->specialEquipsData()[0]);
    });
}

void DevSpecialEquipScene::destroy() {
    // The scope goes first because the delayed callback uses window_, which is reset below.
    scope_.renew();
    if (window_) window_->removeAll();
    window_.reset();
}

}  // namespace ov
