#pragma once
// The entry chain: the one road from a start button to the battle. Checks in
// order (stage row, table refresh, weekday, bag room, fate, entries left,
// advent open, whether the tables can build the stage), then startGame, then,
// when the reply's script can be built, the loading scene with the battle's
// start record. A failing check shows its popup (a stage that cannot be
// built, an alert) and ends the chain; the gates end a consecutive-battle run
// themselves.
//
// Callers that need more first (the result screen refreshes the stage
// records) prepend their own steps; every caller runs the same chain.

#include <functional>
#include <string>
#include <vector>

#include "battle/scene/gotoplayscene.h"
#include "online/records/checkinventory.h"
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

    EntryChain(ModuleNetwork& network, SceneEntry enter);

    // Goes before every step of the chain, in the order prepended last first.
    void prepend(Step step);

    // Runs the chain for a stage; nothing while a run is under way.
    void run(const plat::Json& stageId, EntryHooks hooks);
    // The consecutive-battle start: a run of 60 with automatic attack, the
    // first battle taken off, then the chain.
    void runConsecutive(const plat::Json& stageId, EntryHooks hooks);
    bool running() const { return running_; }

private:
    struct Run;
    void advance(const std::shared_ptr<Run>& run);
    std::vector<Step> steps(const plat::Json& row, const EntryHooks& hooks);

    ModuleNetwork& network_;
    SceneEntry enter_;
    CheckInventory inventory_;
    std::vector<Step> prepended_;
    bool running_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov
