/*
 * Runs the older fortify screen on scripted answers by handing its base scene a store that invents
 * the items and the results. The base class does the work of the screen; this scene sets the
 * resource directory before the base create and, once shown, makes the first selection itself.
 */
#include "growth/dev/devoldfortify.h"

#include "core/globals.h"
#include "growth/older/fortifyleft.h"
#include "growth/older/olderbag.h"
#include "platform/app/owner_scope.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

// The store keeps no item state: items() builds the same list on each call and the stone count is
// constant, so a fortify that succeeds changes neither.
class ScriptedStore : public FortifyStore {
public:
    Json items() override {
        Json list = Json::array();
        const char* grades[] = {"S", "A", "B", "C", "D", "B"};
        for (int i = 0; i < 6; ++i) {
            // The stats grow with i over fixed base values: i = 2 gives "old3" with grade B, hp
            // 120 over basehp 100 and minDmg 22 over 20. The stats given as "-" carry no base
            // field.
            Json item = {{"itemSec", "old" + std::to_string(i + 1)},
                         {"fileName", "item_31001"},
                         {"grade", grades[i]},
                         {"itemLevel", i},
                         {"maxEnchantLevel", 10},
                         {"hp", 100 + 10 * i},
                         {"basehp", 100},
                         {"mp", "-"},
                         {"minDmg", 20 + i},
                         {"baseminDmg", 20},
                         {"maxDmg", 30 + i},
                         {"basemaxDmg", 30},
                         {"defense", 5},
                         {"basedefense", 5},
                         {"autoGuard", "-"},
                         {"criticalRate", 2},
                         {"basecriticalRate", 2}};
            list.push_back(item);
        }
        return list;
    }
    explicit ScriptedStore(plat::App& app) : app_(app) {}
    void fortifyItem(const std::string&, const std::optional<std::string>&, std::function<void(bool)> done) override {
        // An even count succeeds, so the first call answers true, the second false and the third
        // true. The result is settled at the call and not when the timer fires, so overlapping
        // calls keep their turn.
        const bool success = (answers_++ % 2) == 0;
        app_.performWithDelay(scope_, 600, [done, success](const plat::TimerEvent&) { done(success); });
    }
    Json getAssetConsumeItems() override { return {{"fortifyGem", 5}}; }

private:
    plat::App& app_;
    int answers_ = 0;
    plat::OwnerScope scope_;
};

}  // namespace

// The store is made from the context parameter because the base class is constructed before
// context_ is set.
DevOldFortifyScene::DevOldFortifyScene(GameContext& context, ModuleNetwork& network)
    : EquipFortifyScene(context, network, std::make_unique<ScriptedStore>(context.app())),
      context_(context) {}

void DevOldFortifyScene::create(const plat::Json& params) {
    Globals& state = context_.state();
    if (state.resourceDirectory.empty()) state.resourceDirectory = context_.runtime().device().documentsDirectory();
    EquipFortifyScene::create(params);
}

void DevOldFortifyScene::show(plat::ScenePhase phase, const plat::Json& params) {
    EquipFortifyScene::show(phase, params);
    if (phase != plat::ScenePhase::Did) return;
    // The item is touched first so that onSelect has a choice to act on.
    bag().touch(0);
    left().onSelect();
}

}  // namespace ov
