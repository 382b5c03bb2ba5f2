/*
 * Builds small shop tables and puts a currency bar with its shop windows over a fake store. The
 * constructor installs the tables, after which a test loads a player and calls makeBar, in either
 * order. makeBar creates the store client before the windows that are built from it, registers the
 * bar with net and clears the calls recorded while starting. The destructor stops the bar and
 * empties it while its store client still exists.
 */
#include "tests/screens/shop/shop_fixture.h"

#include "screens/shop/shop_windows.h"

namespace ov::test {

using plat::Json;

Json shopTables() {
    Json cash = Json::array();
    const double usd[] = {5.99, 0.99, 4.99, 9.99, 19.99, 49.99, 99.99};
    const int krw[] = {6600, 1200, 5900, 12000, 25000, 59000, 1190000};
    const int bonus[] = {0, 6, 33, 70, 150, 1500, 900};
    for (int id = 1; id <= 7; ++id) {
        // Product 1 is the monthly pass and the rest are numbered from 2, so id 2 reads index 1 of
        // the arrays and gets img_dia2.
        const std::string n = id == 1 ? "monthly" : "dia" + std::to_string(id);
        cash.push_back({{"productId", id},
                        {"priceInUSD", usd[id - 1]},
                        {"priceInKRW", krw[id - 1]},
                        {"bonus", bonus[id - 1]},
                        {"picName", "img_" + n},
                        {"textFile", "text_" + n},
                        {"textFile2x", "text_" + n + "_x2"}});
    }
    Json fate = Json::parse(R"([
        {"productId": 1, "cash": 20, "picName": "img_fate1", "textName": "text_fate1"},
        {"productId": 2, "cash": 50, "bonus": 2, "picName": "img_fate2", "textName": "text_fate2"},
        {"productId": 3, "cash": 90, "bonus": 5, "picName": "img_fate3", "textName": "text_fate3"},
        {"productId": 4, "cash": 160, "bonus": 1500, "picName": "img_fate4", "textName": "text_fate4"}])");
    Json gold = Json::array();
    // Ten uses from the first row cost 50 diamonds; row 2 alone raises the gold.
    for (int k = 1; k <= 200; ++k)
        gold.push_back({{"count", k}, {"dia", k <= 10 ? 5 : 10}, {"increaseNumber", k == 2 ? 50 : 0}});
    Json package = Json::array();
    for (int p = 1; p <= 2; ++p) {
        for (int k = 0; k < 10; ++k) {
            // Rows run on across packages: p 2 with k 3 gives tier 13, lv 130 and cash 300.
            const int tier = 10 * (p - 1) + k;
            package.push_back({{"tier", tier},
                               {"lv", k == 0 ? 0 : 10 * tier},
                               {"cash", 100 * k},
                               {"speech", "speech " + std::to_string(tier + 1)},
                               {"speech_eng", "speech_eng " + std::to_string(tier + 1)},
                               {"speech2", "speech2 " + std::to_string(tier + 1)},
                               {"speech2_eng", "speech2_eng " + std::to_string(tier + 1)}});
        }
    }
    return {{"buycashinfo", cash}, {"buyfateinfo", fate}, {"buygoldinfo", gold}, {"lvuppkginfo", package}};
}

ShopTest::ShopTest(const Json& settingsPatch) : ScreensTest(settingsPatch) {
    // The named copy must outlive the loop, since items() only refers to the tables.
    const Json tables = shopTables();
    for (const auto& [name, rows] : tables.items()) setTable(name, rows);
}

ShopTest::~ShopTest() {
    // A test may have made no bar, or may have reset it.
    if (bar) {
        bar->stop();
        bar->removeAll();
    }
}

void ShopTest::makeBar(StorePlatform platform) {
    store = std::make_unique<StoreClient>(rt, *net, &fake, platform, "_ov");
    store->initialize();
    bar = std::make_unique<AssetInfoBar>(*context, *net, makeShopWindows(*context, *net, *store));
    bar->initialize();
    bar->showUI();
    bar->run();
    net->setAssetInfo(bar.get());
    frames(40);
    fake.calls.clear();
}

bool ShopTest::showsFrame(const UIBase& window, const plat::Sprite& sprite, const std::string& frame) {
    return sprite.frame() == window.sheet()->frameIndex(frame);
}

}  // namespace ov::test
