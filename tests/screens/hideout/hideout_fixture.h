#pragma once
// The hideout scene over the real gateway and the placeholder skeletons: a
// player whose current hero is 20001, who owns 20002 and not 20003 or 20004,
// recording rooms for the scenes it leads to, and a back-key press.

#include <gtest/gtest.h>

#include "actors/heroes/playercharacter.h"
#include "core/globals.h"
#include "screens/hideout/azitinfo.h"
#include "screens/hideout/azitscene.h"
#include "tests/online/online_fixture.h"
#include "tests/screens/hero_screens_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {

inline constexpr const char* kVillage = "scene.villagescene.villagescene";
inline constexpr const char* kEquip = "scene.equipscene.equipscene";
inline constexpr const char* kMapSelect = "scene.mapselectscene.mapselectscene";

class HideoutTest : public HeroScreensTest {
protected:
    HideoutTest() {
        seedFixtureTables(*net);
        setTable("charlevelinfo_20002", plat::Json::parse(R"([{"level": 1, "needExp": 50, "minDmg": 11, "maxDmg": 14},
            {"level": 7, "needExp": 900, "minDmg": 31, "maxDmg": 38, "hp": 300, "mp": 90}])"));
        plat::Json levels = plat::Json::array();
        for (int level = 1; level <= 40; ++level) levels.push_back({{"level", level}, {"maxExp", level * 100}});
        setTable("azitlevelinfo", levels);
        setTable("unlockcontents", plat::Json::array({{{"content", "diaryOpen"}, {"azitLevel", 2}}}));
        for (const char* name : {kVillage, kEquip, kMapSelect}) registerRecordingScene(name);
        rt.scenes().registerScene(AzitScene::kName, [this] {
            auto scene = std::make_unique<AzitScene>(*context, *net, ShopWindows{});
            azitScene = scene.get();
            return scene;
        });
    }

    // The player at hideout level `level` with `exp`; 20002 owned at level 7.
    void player(double level = 2, double exp = 30, const plat::Json& userFields = plat::Json::object()) {
        plat::Json fields = {{"char20002", {{"code", 20002}, {"level", 7}, {"exp", 0}, {"acc_level", 7}}}};
        fields.update(userFields);
        loadPlayer(level, fields);
        net->data()["azit"]["exp"] = exp;
        net->initDB();
    }
    void enter(const plat::Json& params = plat::Json::object()) {
        rt.scenes().gotoScene(AzitScene::kName, params);
        frames();
    }
    Azit& room() { return azitScene->room(); }
    const Azit::Slot& slot(int code) { return room().slotOf(code); }
    void pressBack() {
        ASSERT_TRUE(globals().backKeys.top().action());
        BackHandler(globals().backKeys.top()).action()();
        frames();
    }
    // Opens the info window from a hero's select button.
    AzitInfo& openInfo(int code) {
        tap(*slot(code).select);
        EXPECT_NE(room().info(), nullptr);
        return *room().info();
    }
    static bool grey(const plat::DisplayObject& object) {
        if (object.filter() == plat::FilterKind::Grayscale) return true;
        if (const auto* group = dynamic_cast<const plat::Group*>(&object)) {
            for (const auto& child : group->children())
                if (grey(*child)) return true;
        }
        return false;
    }
    // A whole-state reply of the player as it stands, changed by `change`.
    plat::Json replyWith(const std::function<void(plat::Json& user)>& change) {
        plat::Json reply = userData;
        change(reply["user"]);
        return reply;
    }

    AzitScene* azitScene = nullptr;
};

}  // namespace ov::test
