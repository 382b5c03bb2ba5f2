#include "growth/dev/devspecialequip.h"

#include <iterator>

#include "core/gateway_view.h"
#include "core/globals.h"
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

Json sampleTables() {
    Json stages = Json::array();
    for (int n = 1; n <= 3; ++n) {
        stages.push_back({{"stageID", 1000 + n},
                          {"difficult", n == 3 ? 2 : 1},
                          {"actNum", 1},
                          {"stageNum", n},
                          {"map", "forest"},
                          {"stageName", "표본 " + std::to_string(1000 + n)}});
    }
    return {{"json_specialequipsinfo", Json::parse(R"([
               {"equipNo": 36001, "grade": 3, "materialCount": 3, "getStageID1": 1001, "getStageID2": 1002, "getStageID3": 1003},
               {"equipNo": 33001, "grade": 2, "materialCount": 5, "getStageID1": 1002, "getStageID2": 1003, "getStageID3": 1001},
               {"equipNo": 31001, "grade": 4, "materialCount": 2, "getStageID1": 1003, "getStageID2": 1001, "getStageID3": 1002}])")},
            {"json_stageinfo", stages},
            {"json_bginfo", Json::array({{{"folderName", "forest"}, {"mapPreviewFileName", "forest_preview"}}})}};
}

}  // namespace

void DevSpecialEquipScene::create(const Json&) {
    auto& runtime = plat::Runtime::current();
    auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
    plat::check(network != nullptr, "dev.specialequip needs module_network");
    if (globals().resourceDirectory.empty()) globals().resourceDirectory = runtime.device().documentsDirectory();
    seedSampleTables(*network);
    const Json tables = sampleTables();
    for (const auto& [key, rows] : tables.items()) {
        if (network->tableRows(key).empty()) network->setBox(key, Json{{"hash", key + "_sample"}, {"data", rows}});
    }
    loadSamplePlayer(*network);
    window_ = std::make_shared<SpecialEquip>(*network, runtime.input(), runtime.scenes());
    window_->initialize();
    window_->initializeData();
    const int held[] = {1, 5, 0};
    for (std::size_t i = 0; i < window_->specialEquipsData.size() && i < std::size(held); ++i)
        window_->specialEquipsData[i][kMaterialsHeldField] = held[i];
    view().insert(window_->display_obj());
}

void DevSpecialEquipScene::show(plat::ScenePhase phase, const Json&) {
    if (phase != plat::ScenePhase::Did) return;
    window_->show();
    if (window_->specialEquipsData.empty()) return;
    timers_.add(plat::Runtime::current().app().performWithDelay(
        kPopupMs, [this](const plat::TimerEvent&) { window_->popup().showInfo(window_->specialEquipsData[0]); }));
}

void DevSpecialEquipScene::destroy() {
    timers_.cancelAll();
    if (window_) window_->removeAll();
    window_.reset();
}

}  // namespace ov
