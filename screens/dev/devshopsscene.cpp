/*
 * Builds a preview screen for the currency bar and its shop windows out of sample data. The
 * seeding function fills whichever shop tables are empty and adds a player when none is logged in,
 * and the scene's create calls it before it builds the bar. Once the scene is showing, three
 * timers open the diamond, fate and gold windows in turn, each hiding the one before it. Teardown
 * renews the timers' owner scope before it takes the bar down.
 */
#include "screens/dev/devshopsscene.h"

#include "online/gateway/module_network.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"
#include "screens/shop/buygold.h"
#include "screens/shop/shop_windows.h"
#include "screens/shop/store.h"

namespace ov {

using plat::Json;

namespace {

Json sampleTables() {
    Json gold = Json::array();
    // Integer division makes the price rise by 5 every ten rows: rows 1 to 10 cost 5, row 11 costs
    // 10, row 37 costs 5 + 36 / 10 * 5 = 20 and row 200 costs 100.
    for (int k = 1; k <= 200; ++k)
        gold.push_back({{"count", k}, {"dia", 5 + (k - 1) / 10 * 5}, {"increaseNumber", 2 * (k - 1)}});
    Json cash = Json::array();
    const double usd[] = {5.99, 0.99, 4.99, 9.99, 19.99, 49.99, 99.99};
    const int krw[] = {6600, 1200, 5900, 12000, 25000, 59000, 119000};
    const int bonus[] = {0, 6, 33, 70, 150, 400, 900};
    // The three arrays are indexed by id - 1, so they must stay the same length as this loop. Id 1
    // is the monthly product and takes the first entry, which is why the prices don't simply
    // ascend.
    for (int id = 1; id <= 7; ++id) {
        const std::string n = id == 1 ? "monthly" : "dia" + std::to_string(id);
        cash.push_back({{"productId", id},
                        {"priceInUSD", usd[id - 1]},
                        {"priceInKRW", krw[id - 1]},
                        {"bonus", bonus[id - 1]},
                        {"picName", "img_" + n},
                        {"textFile", "text_" + n},
                        {"textFile2x", "text_" + n + "_x2"}});
    }
    Json fate = Json::array();
    const int price[] = {20, 50, 90, 160};
    for (int id = 1; id <= 4; ++id) {
        fate.push_back({{"productId", id},
                        {"cash", price[id - 1]},
                        {"picName", "img_fate" + std::to_string(id)},
                        {"textName", "text_fate" + std::to_string(id)}});
        // The first fate row has no bonus key at all, so readers meet both forms; ids 2 to 4 get
        // 10, 15 and 20.
        if (id > 1) fate.back()["bonus"] = id * 5;
    }
    Json levels = Json::array();
    for (int level = 1; level <= 10; ++level) levels.push_back({{"level", level}, {"maxFate", 30 + level}});
    return {{"json_buygoldinfo", gold},
            {"json_buycashinfo", cash},
            {"json_buyfateinfo", fate},
            {"json_azitlevelinfo", levels}};
}

}  // namespace

// Safe to repeat: a table that already has rows, an existing event entry and a logged-in player
// are each left alone.
void seedShopSamples(ModuleNetwork& network) {
    const Json tables = sampleTables();
    for (const auto& [key, rows] : tables.items()) {
        if (network.tableRows(key).empty()) network.setBox(key, Json{{"hash", key + "_sample"}, {"data", rows}});
    }
    if (!network.getBox().get("json_eventinfo")) {
        network.setBox("json_eventinfo", Json::array({{{"cashx2", "TRUE"}, {"limitedTerm", "~12/31"}}}));
    }
    if (network.getLoggedIn()) return;
    // The same hero record is stored twice below, as the current character and under its own key,
    // so the two agree.
    const Json hero = {{"code", 20001}, {"level", 12}, {"acc_level", 25}, {"package_lv", 3}};
    network.player().setUserData({{"user",
                                   {{"gold", 1234567},
                                    {"cash", 2500},
                                    {"e_stone", 12},
                                    {"stamina", 18},
                                    {"max_stamina", 40},
                                    {"stamina_chargedAt", network.getCurrentTime() - 120},
                                    {"buygold_count", 37},
                                    {"flatRateDayCount", 5},
                                    {"azitPointer", {{"level", 6}}},
                                    {"currentCharacterPointer", hero},
                                    {"char20001", hero}}},
                                  {"equipment", Json::array()},
                                  {"time", network.getCurrentTime()}});
}

// Insertion order is drawing order: backdrop, bar, front mask.
void DevShopsScene::create(const Json&) {
    seedShopSamples(network_);
    auto backdrop = std::make_shared<plat::Rect>(960, 640);
    backdrop->setPosition(480, 320);
    backdrop->setFillColor(plat::Color::rgb255(52, 70, 60));
    view().insert(backdrop);
    bar_ = std::make_shared<AssetInfoBar>(context_, network_, makeShopWindows(context_, network_, store_));
    bar_->initialize();
    view().insert(bar_->display_obj());
    frontMask_.initialize(context_);
    view().insert(frontMask_.display_obj());
    network_.setAssetInfo(bar_.get());
}

// The window joins the bar's own group, and that group is then raised, so the window comes forward
// with it.
void DevShopsScene::preview(ShopWindowBase& window, ShopWindowBase* previous) {
    if (previous) previous->hide();
    // The window as the bar shows it, without the backend calls of its opening.
    if (!window.uiinitialized()) window.initialize(static_cast<AssetInfo*>(bar_.get()));
    bar_->display_obj()->insert(window.display_obj());
    // The qualified call skips the window's own override of show and runs just the base version.
    window.UIBase::show();
    window.refresh();
    bar_->display_obj()->toFront();
}

void DevShopsScene::show(plat::ScenePhase phase, const Json&) {
    if (phase != plat::ScenePhase::Did) return;
    bar_->showUI();
    bar_->run();
    plat::App& app = runtime_.app();
    const ShopWindows& w = bar_->windows();
    // All three delays count from this moment, so the windows follow one second apart. Each
    // callback holds its own copy of the window set.
    app.performWithDelay(scope_, 1000, [this, w](const plat::TimerEvent&) { preview(*w.dia, nullptr); });
    app.performWithDelay(scope_, 2000, [this, w](const plat::TimerEvent&) { preview(*w.fate, w.dia.get()); });
    app.performWithDelay(scope_, 3000, [this, w](const plat::TimerEvent&) {
        preview(*w.gold, w.fate.get());
        auto& gold = static_cast<BuyGold&>(*w.gold);
        // Seven sample results: amounts run from 12000 to 12900, and the last argument is 3 for
        // the fifth, 10 for the seventh and 1 otherwise.
        for (int k = 0; k < 7; ++k) gold.addHistory(12000 + 150 * k, 5, k == 4 ? 3 : k == 6 ? 10 : 1);
    });
}

// The bar is null if create never ran, hence the check.
void DevShopsScene::destroy() {
    scope_.renew();
    frontMask_.removeAll();
    if (bar_) {
        bar_->stop();
        bar_->removeAll();
    }
}

}  // namespace ov
