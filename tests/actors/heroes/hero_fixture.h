/*
 * Builds heroes for tests on top of a fake data source that tests may edit before or after a hero
 * exists. The constructor first generates the skeleton files and starts the position updater;
 * makeHero or makeFigure then creates a hero and keeps it in heroes, and the destructor takes them
 * all down. What a hero does can be read from log, shared by the recording manager and enemy pool,
 * and from hud once recordHud has been called.
 */
#pragma once
// A battle-like runtime for heroes: the actor fixture's physics, layers and
// placements, the shipped placeholder skeletons written into the documents
// folder, a fake of the player data, and the recording battle manager.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/heroes/heroregistry.h"
#include "actors/heroes/playercharacter.h"
#include "core/scenery/positionupdater.h"
#include "tests/actors/base/actor_fixture.h"
#include "tests/battle/support/recording_ports.h"
#include "tools/placeholder/passes.h"

namespace ov::testing {

// Answers from plain public maps, so a test changes a hero's data by assigning to them. Each call
// reads the maps anew and returns a copy.
class FakeHeroData : public HeroData {
public:
    plat::Json finalData(int charNo) override {
        plat::Json stats = base;
        // Laid over a copy of base key by key: an entry of {"hp": 500} changes hp alone and keeps
        // the other stats. The shared base stays unchanged.
        if (auto it = byHero.find(charNo); it != byHero.end()) stats.update(it->second);
        return stats;
    }
    plat::Json equips(int charNo) override {
        auto it = worn.find(charNo);
        // A hero with no entry wears nothing, which is an empty object and not null; an unknown
        // table below is likewise an empty array.
        return it == worn.end() ? plat::Json::object() : it->second;
    }
    plat::Json tableRows(const std::string& key) override {
        auto it = tables.find(key);
        return it == tables.end() ? plat::Json::array() : it->second;
    }
    int language() override { return lang; }

    plat::Json base = {{"level", 10},
                       {"acc_level", 3},
                       {"hp", 1000},
                       {"mp", 200},
                       {"autoGuard", 0},
                       {"normalAttackMinDmg", 100},
                       {"normalAttackMaxDmg", 150},
                       {"skillAttackMinDmg", 200},
                       {"skillAttackMaxDmg", 300},
                       {"hyperAttackMinDmg", 1000},
                       {"hyperAttackMaxDmg", 2000},
                       {"physicalDefense", 50},
                       {"criticalRate", 10},
                       {"criticalDamage", 50},
                       {"attackElement", 0},
                       {"defenseElement", 0},
                       {"hpRecover", 0},
                       {"hyperCharge", 0},
                       {"active_skill1_value", 100},
                       {"active_skill2_value", 30},
                       {"active_skill3_value", 100},
                       {"unique_skill_value_1", 10},
                       {"unique_skill_value_2", 20},
                       {"hyper_skill_value", 100}};
    std::map<int, plat::Json> byHero;
    std::map<int, plat::Json> worn;
    // A condition is text and may list several numbers, as "6,7" does for skill 2.
    std::map<std::string, plat::Json> tables = {
        {"json_skillinfo", plat::Json::parse(R"([{"skillID": 1, "condition": "2", "conditionDuration": 3000},
                                                  {"skillID": 2, "condition": "6,7", "conditionDuration": 8000}])")}};
    int lang = 2;
};

class HeroTest : public ActorTest {
protected:
    HeroTest() {
        const char* source = std::getenv("OV_SOURCE_DIR");
        const std::filesystem::path root = source ? source : ".";
        placeholder::Job job;
        job.assetsDir = root / "assets";
        job.dataDir = root / "tools/placeholder/data";
        job.outDir = runtime.device().documentsDirectory();
        job.log = &toolLog_;
        // Must run before the first hero is built, because the skeletons are read from the
        // documents folder this fills. Only the skeletons pass is asked for.
        placeholder::runPasses(job, {"skeletons"});
        context.positionUpdater().initialize(nullptr);
    }
    ~HeroTest() override {
        // Heroes go first, while the position updater, the services and the layers they were built
        // with still exist.
        for (auto& hero : heroes) hero->removeAll();
        context.positionUpdater().removeAll();
    }

    // A hero of that number, built and armed as a battle does (not yet started).
    template <typename T = PlayerCharacter>
    std::shared_ptr<T> makeHero(int charNo, bool arm = true) {
        // Returns null for a number without a hero. The order matters: the hero is initialized,
        // placed in the pc layer and only then armed; with arm false the caller has to call
        // setInit.
        auto hero = heroClassTable(charNo, services, heroServices);
        if (!hero) return nullptr;
        hero->initialize(&layers, &manager);
        layers.setObj(hero->display_obj(), "pc");
        if (arm) hero->setInit(std::nullopt);
        heroes.push_back(hero);
        // Null if the hero is not a T; it is already in heroes by then, so it is still cleaned up.
        return std::dynamic_pointer_cast<T>(hero);
    }

    // A figure as the screens build it: no layer setter, no manager.
    std::shared_ptr<PlayerCharacter> makeFigure(int charNo) {
        // The number must be one heroClassTable knows, since the result is used at once. setInit
        // is not called here.
        auto hero = heroClassTable(charNo, services, heroServices);
        hero->initialize(nullptr, nullptr);
        runtime.stage().insert(hero->display_obj());
        heroes.push_back(hero);
        return hero;
    }

    // Records every HUD event of the hero as "name amount".
    void recordHud(PlayerCharacter& hero) {
        for (const char* name : {"hp", "mp", "hyperPoint"}) {
            // The listener holds the fixture's address and appends to hud in the order the events
            // arrive, so events of different names stay in sequence.
            hero.hudFeed().addListener(name, [this](const PlayerCharacter::HudEvent& e) {
                hud.push_back(std::string(e.name) + " " + plat::numberToText(e.amount));
            });
        }
    }

    // Members are built in the order they are declared: log has to stand before the manager and
    // the pool that take it, and data and enemies before heroServices.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    RecordingBattleManager manager{log};
    RecordingEnemyPool enemies{log};
    FakeHeroData data;
    HeroServices heroServices{runtime, data, &enemies};
    std::vector<std::shared_ptr<PlayerCharacter>> heroes;
    std::vector<std::string> hud;
    std::ostringstream toolLog_;
};

}  // namespace ov::testing
