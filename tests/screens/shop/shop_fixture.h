#pragma once
// The shop windows on a currency bar, over the sample shop tables.

#include <memory>

#include "platform/services/store.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/store.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {

// Seven diamond products, four fate products, 200 gold uses, two packages.
plat::Json shopTables();

class ShopTest : public ScreensTest {
protected:
    explicit ShopTest(const plat::Json& settingsPatch = plat::Json::object());
    ~ShopTest() override;
    // A bar with its three windows over the store client of `platform`.
    void makeBar(StorePlatform platform = StorePlatform::Android);
    // Whether the sprite shows that frame of the window's sheet.
    static bool showsFrame(const UIBase& window, const plat::Sprite& sprite, const std::string& frame);

    plat::FakeStore fake;
    std::unique_ptr<StoreClient> store;
    std::unique_ptr<AssetInfoBar> bar;
};

}  // namespace ov::test
