#pragma once
// A battle with the real HUD on the virtual clock: the battle fixture, a
// fake of the HUD's gateway that holds the player reload, the global popup,
// test bitmap fonts for the panel's numbers, and marker scenes for every
// way out of the battle.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/battlehudparts.h"
#include "battle/hud/cbattle.h"
#include "battle/hud/enemyui.h"
#include "battle/hud/gameoverpopup.h"
#include "battle/hud/pause.h"
#include "battle/hud/playscenecharinfo.h"
#include "battle/hud/playsceneinterface.h"
#include "core/globals.h"
#include "core/ui/popup.h"
#include "tests/battle/scene/battle_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {

class FakeHudGateway : public HudGateway {
public:
    explicit FakeHudGateway(FakeHeroData& data) : data_(data) {}
    int language() override { return lang; }
    int currentCharacter() override { return charNo; }
    plat::Json finalData(int hero) override { return data_.finalData(hero); }
    void getUser(const plat::Owner& owner, std::function<void()> applied) override {
        calls.push_back("getUser");
        pendingUser = owner.guard(std::move(applied));
    }
    void cancelConsecutiveBattle() override {
        calls.push_back("cancelConsecutiveBattle");
        count = 0;
    }
    int consecutiveBattleCount() override { return count; }
    int maxConsecutiveBattleCount() override { return 60; }

    // The reload's reply arrives.
    void answerUser() {
        ASSERT_TRUE(pendingUser) << "no reload asked";
        auto applied = std::move(pendingUser);
        pendingUser = nullptr;
        applied();
    }

    int lang = 2, charNo = 20001, count = 0;
    std::vector<std::string> calls;
    std::function<void()> pendingUser;

private:
    FakeHeroData& data_;
};

class HudTest : public BattleTest {
protected:
    static constexpr const char* kWaysOut[] = {Pause::kVillageScene, gameOverPopup::kStageSelectScene,
                                               gameOverPopup::kEquipScene};

    HudTest() {
        // The cool-down mask the bar's overlays read (touches test it).
        const char* source = std::getenv("OV_SOURCE_DIR");
        placeholder::Job job;
        job.assetsDir = std::filesystem::path(source ? source : ".") / "assets";
        job.dataDir = std::filesystem::path(source ? source : ".") / "tools/placeholder/data";
        job.outDir = runtime.device().documentsDirectory();
        job.log = &maskLog_;
        placeholder::runPasses(job, {"masks"});
        registerTestBitmapFonts({"text_topgauge_big", "text_level", "text_alllevel"}, "0123456789/");
        globals().popup = std::make_shared<Popup>(context);
        globals().popup->initialize();
        for (const char* name : kWaysOut) {
            runtime.scenes().registerScene(name, [this, name] { return std::make_unique<NoteScene>(scenes, name); });
        }
    }
    ~HudTest() override {
        if (manager) manager->removeAll();
        manager.reset();
    }

    BattleHudFactory hud() { return battleHudParts(context, hudGateway); }
    // A battle of stage 1001 with the whole HUD, running.
    playsceneManager& startWithHud(int stageId = 1001) {
        if (manager) manager->removeAll();
        return start(stageId, hud());
    }

    playsceneinterface& bar() { return dynamic_cast<playsceneinterface&>(*manager->parts().buttons()); }
    playscenecharinfo& panel() { return dynamic_cast<playscenecharinfo&>(*manager->parts().statusPanel()); }
    enemyUi& enemyPanel() { return dynamic_cast<enemyUi&>(*manager->parts().enemyPanel()); }
    cbattle& banner() { return dynamic_cast<cbattle&>(*manager->parts().banner()); }
    gameOverPopup& defeat() { return dynamic_cast<gameOverPopup&>(*manager->parts().defeatPopup()); }
    Pause& pauseObject() { return dynamic_cast<Pause&>(*manager->parts().pauseObject()); }
    PlayerCharacter& hero() { return *manager->parts().pc(); }
    void frames(int n = 1) { runtime.app().advanceFrames(n); }
    // A touch that begins and ends at the middle of the object, then a frame.
    void touchObject(const plat::DisplayObject& object) {
        const plat::Bounds b = object.contentBounds();
        runtime.input().touch(plat::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        runtime.input().touch(plat::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        frames();
    }
    // Whether the sprite shows that frame of the in-game sheet.
    bool isFrame(const plat::Sprite& sprite, const std::string& name) const {
        return sprite.frame() == manager->sheet()->frameIndex(name);
    }

    std::shared_ptr<FakeHudGateway> hudGateway = std::make_shared<FakeHudGateway>(data);

private:
    std::ostringstream maskLog_;
};

}  // namespace ov::testing
