/*
 * Takes a playsceneManager through its start-up in the order it needs: initialize for a stage,
 * display object onto the stage, setInit with the stage's script, then run. build stops before the
 * script, for tests that supply their own, and start does it all. The manager gets its data from a
 * gateway that answers from JSON files or from the hero fixture. What the battle sends out is read
 * from the gateway's reports and from the log of entered scenes.
 */
#pragma once
// A whole battle on the virtual clock: the hero fixture's art and physics,
// the backend's sample tables behind a fake gateway that holds the endGame
// call, marker scenes for where a battle leads, and a manager per test.

#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/playscenemanager.h"
#include "platform/storage/json_file.h"
#include "tests/actors/heroes/hero_fixture.h"
#include "tests/core/test_fonts.h"

namespace ov::testing {

// Without the environment variable the path is relative to the working directory, so the tests
// must then run from the source root.
inline std::string sourceFile(const std::string& relative) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/" + relative;
}

// A file that yields no JSON gives an empty array, not an error, so a mistyped name shows up only
// as a table without rows.
inline plat::Json sampleTable(const std::string& name) {
    auto rows = plat::readJsonFile(sourceFile("devserver/data/tables/" + name + ".json"));
    return rows.value_or(plat::Json::array());
}

// Falls back to an empty object, from which start passes on two empty arrays.
inline plat::Json sampleStage(int stageId) {
    return plat::readJsonFile(sourceFile("devserver/data/stages/" + std::to_string(stageId) + ".json"))
        .value_or(plat::Json::object());
}

class FakeBattleGateway : public BattleGateway {
public:
    explicit FakeBattleGateway(FakeHeroData& hero) : hero_(hero) {
        // Read anew for each gateway and stored under a prefixed key, "stageinfo" as
        // "json_stageinfo". The map is public, so a test can replace a table before building its
        // manager.
        for (const char* name :
             {"stageinfo", "directinglist", "enemydb", "equipbaseinfo", "skillinfo", "conditioninfo"}) {
            tables[std::string("json_") + name] = sampleTable(name);
        }
    }
    plat::Json finalData(int hero) override { return hero_.finalData(hero); }
    plat::Json equips(int hero) override { return hero_.equips(hero); }
    plat::Json tableRows(const std::string& key) override {
        auto it = tables.find(key);
        // Tables loaded here win; other keys go to the hero fixture's data.
        return it == tables.end() ? hero_.tableRows(key) : it->second;
    }
    int language() override { return 2; }
    int currentCharacter() override { return charNo; }
    // Records the report and holds the answer back, so a test can look at the battle while it
    // waits and then call pendingReply itself. The reply goes through the owner's guard first
    // because it may be called much later. A second call replaces the held reply, while reports
    // keeps both records.
    void endGame(const plat::Owner& owner, const plat::Json& record,
                 std::function<void(const plat::Json&)> reply) override {
        reports.push_back(record);
        pendingReply = owner.guard(std::move(reply));
    }
    // The set starts empty, so each event counts as not yet shown until a test adds its id.
    bool showedEvent(int id) override { return seen.count(id) != 0; }
    int consecutiveBattleCount() override { return 0; }
    void hideBusy() override { ++busyHidden; }

    std::map<std::string, plat::Json> tables;
    int charNo = 20001;
    std::vector<plat::Json> reports;
    std::function<void(const plat::Json&)> pendingReply;
    std::set<int> seen;
    int busyHidden = 0;

private:
    FakeHeroData& hero_;
};

// A scene that only notes that it was entered, with its parameters.
class NoteScene : public plat::Scene {
public:
    NoteScene(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void show(plat::ScenePhase phase, const plat::Json& params) override {
        // The other phases are ignored, so the log tells of a finished entry and not of its steps.
        if (phase == plat::ScenePhase::Did) log_.push_back(name_ + " " + params.dump());
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class BattleTest : public HeroTest {
protected:
    BattleTest() {
        // Done before a manager can exist. The fonts get only digits and the comma, so other
        // characters have no glyph in them.
        registerTestBitmapFonts({"goldFont", "comboFont", "comboFont_w"}, "0123456789,");
        for (const char* name :
             {playsceneManager::kResultScene, playsceneManager::kEventScene, playsceneManager::kTitleScene}) {
            runtime.scenes().registerScene(name, [this, name] { return std::make_unique<NoteScene>(scenes, name); });
        }
    }
    ~BattleTest() override {
        // Runs while the gateway and the runtime are still alive, since members and bases are
        // destroyed after this body. A test that built no manager has nothing to remove.
        if (manager) manager->removeAll();
    }

    // A manager assembled for the stage, built with that HUD.
    playsceneManager& build(int stageId, BattleHudFactory parts = {}) {
        manager = std::make_shared<playsceneManager>(runtime, battleGateway, std::move(parts));
        manager->initialize(stageId);
        runtime.stage().insert(manager->display_obj());
        return *manager;
    }
    // Assembled, set up with the sample script and running.
    playsceneManager& start(int stageId, BattleHudFactory parts = {}) {
        build(stageId, std::move(parts));
        const plat::Json stage = sampleStage(stageId);
        // A key the stage file lacks becomes an empty array.
        manager->setInit(stage.value("itemList", plat::Json::array()), stage.value("stageInfo", plat::Json::array()));
        manager->run();
        return *manager;
    }

    // Declared before the manager that is given it, so it is destroyed after the fixture lets go
    // of that manager.
    FakeBattleGateway battleGateway{data};
    std::shared_ptr<playsceneManager> manager;
    std::vector<std::string> scenes;
};

}  // namespace ov::testing
