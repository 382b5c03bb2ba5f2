#pragma once
// The entry chain: the one road from a start button to the battle. Checks in
// order (stage row, table refresh, weekday, bag room, fate, entries left,
// advent open, whether the tables can build the stage), then startGame, then,
// when the reply's script can be built, the loading scene with the battle's
// start record. A failing check shows its popup (a stage that cannot be
// built, an alert) and ends the chain; the gates end a consecutive-battle run
// themselves.
//
// The stage lists read the row first and then refresh the tables; the
// result screen refreshes the tables and the stage records first and reads
// the row from the refreshed tables. Every caller runs the same checks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/gotoplayscene.h"
#include "core/game_context.h"
#include "online/gateway/checkinventory.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

inline constexpr const char* kLoadingScene = "scene.loadingscene";

// Enters a scene by name with a parameter record.
using SceneEntry = std::function<void(const std::string& name, const plat::Json& params)>;

// What the chain asks of the screen that runs it; any may be empty.
struct EntryHooks {
    std::function<void()> refresh;  // weekday popup closed, entries popup shown or a reset paid
    std::function<void()> close;  // the bag-full question answered Yes
    std::function<void()> switchOff;  // the advent closed, or the stage is starting
};

class EntryChain {
public:
    // A step calls next to go on, or shows why not and leaves it. A step
    // that waits on the backend says so, so the chain knows it is still on.
    struct Step {
        std::function<void(const plat::Json& stageId, std::function<void()> next)> run;
        bool waits = false;
    };

    EntryChain(GameContext& context, ModuleNetwork& network, SceneEntry enter);

    // Runs after the table refresh, in the order given; with any such step
    // the stage's row is read after them, from the refreshed tables.
    void refreshFirst(Step step);

    // Runs the chain for a stage; nothing while a run is under way.
    void run(const plat::Json& stageId, EntryHooks hooks);
    // The consecutive-battle start: a run of 60 with automatic attack, the
    // first battle taken off, then the chain.
    void runConsecutive(const plat::Json& stageId, EntryHooks hooks);
    bool running() const { return running_; }

private:
    struct Run;
    struct StageRow;
    void advance(const std::shared_ptr<Run>& run);
    // False when the stage table holds no row of the stage.
    bool readRow(const plat::Json& stageId, StageRow& into) const;
    std::vector<Step> steps(const std::shared_ptr<StageRow>& row, const EntryHooks& hooks);

    GameContext& context_;
    ModuleNetwork& network_;
    SceneEntry enter_;
    CheckInventory inventory_;
    std::vector<Step> refreshFirst_;
    bool running_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov
