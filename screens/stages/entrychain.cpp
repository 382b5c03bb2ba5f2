/*
 * Takes a stage from the player's tap to the loading scene through a chain of asynchronous steps.
 * run() reads the stage's row and builds the steps; advance() starts one step at a time, and a
 * step goes on by calling the next it was given or ends the run by not calling it. The checks
 * share one StageRow, which is read again after any added refresh steps. running_ keeps a second
 * run from starting meanwhile.
 */
#include "screens/stages/entrychain.h"

#include <algorithm>
#include <optional>

#include "battle/stage/stagecheck.h"
#include "core/console.h"
#include "core/functions.h"
#include "online/gateway/module_network.h"
#include "online/records/record_fields.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

// What the checks read of the stage's row.
struct EntryChain::StageRow {
    Json week = 0;
    double useFate = 0, canPlayCount = 0;
};

// The state of one walk through the chain. The step callbacks share its ownership, so it lives as
// long as a reply may still come; next is the index of the step to start.
struct EntryChain::Run {
    Json stageId;
    std::vector<Step> steps;
    std::size_t next = 0;
};

namespace {

// Shows why the stage cannot be built; the run ends there.
void refuse(ModuleNetwork& network, const std::string& error) {
    consolePrint("the stage cannot be built: " + error);
    // A run of battles cannot go on with a stage that cannot be built.
    network.session().cancelConsecutiveBattle();
    network.ui().alert("error", error, "OK", nullptr);
}

// Gives the reason the reply's script cannot be played, or nothing. The skin table is loaded only
// when a row names an enemy, and a failure to load it is returned as the reason too.
std::optional<std::string> battleScriptError(ModuleNetwork& network, const Json& reply) {
    const Json* script = plat::field(reply, "stageInfo");
    if (!script) return stageScriptError(Json(), Json(), nullptr);
    const Json enemies = network.tableRows("json_enemydb");
    const bool namesEnemies = script->is_array() && std::any_of(script->begin(), script->end(), [](const Json& row) {
                                  return namedEnemy(row).has_value();
                              });
    if (!namesEnemies) return stageScriptError(*script, enemies, nullptr);
    try {
        const enemySkinTable skins = enemySkinTable::load(plat::Runtime::current().device().resourceDirectory());
        return stageScriptError(*script, enemies, &skins);
    } catch (const plat::ScriptError& e) {
        return std::string(e.what());
    }
}

}  // namespace

EntryChain::EntryChain(ModuleNetwork& network, SceneEntry enter)
    : network_(network),
      enter_(std::move(enter)),
      inventory_(network) {}

void EntryChain::refreshFirst(Step step) { refreshFirst_.push_back(std::move(step)); }

// Copies the values out, since the row points into the local table. On false, into is left as it
// was.
bool EntryChain::readRow(const Json& stageId, StageRow& into) const {
    const Json stages = network_.tableRows("json_stageinfo");
    const Json* row = findTable(stages, "stageID", stageId);
    if (!row) return false;
    into.week = plat::field(*row, "week") ? (*row)["week"] : Json(0);
    into.useFate = numberIn(*row, "useFate");
    into.canPlayCount = numberIn(*row, "canPlayCount");
    return true;
}

std::vector<EntryChain::Step> EntryChain::steps(const std::shared_ptr<StageRow>& row, const EntryHooks& hooks) {
    // Wraps a hook that may be empty into a function that can be called either way.
    auto call = [](const std::function<void()>& hook) {
        return [hook] {
            if (hook) hook();
        };
    };
    std::vector<Step> chain;
    // The reply itself is not used, only its arrival. The true marks a step that waits, so the
    // chain stays busy until then.
    chain.push_back({[this](const Json&, std::function<void()> next) {
                         network_.cloud().getDataInfos(
                             alive_, [next](const Json&) { next(); }, "show");
                     },
                     true});
    if (!refreshFirst_.empty()) {
        chain.insert(chain.end(), refreshFirst_.begin(), refreshFirst_.end());
        // The row as the refreshed tables hold it; a stage they no longer know is not started.
        chain.push_back({[this, row](const Json& id, std::function<void()> next) {
            if (readRow(id, *row)) next();
        }});
    }
    // The row is read when the step runs, not when the chain is built, so values refilled by the
    // step above are the ones checked.
    chain.push_back({[this, row, call, hooks](const Json&, std::function<void()> next) {
        network_.gates().checkWeekDay(row->week, next, call(hooks.refresh));
    }});
    chain.push_back({[this, hooks](const Json&, std::function<void()> next) {
        inventory_.check("play", [next, hooks](bool room) {
            if (room) return next();
            // Without room next is not called, so the run ends here after the close hook.
            if (hooks.close) hooks.close();
        });
    }});
    chain.push_back(
        {[this, row](const Json&, std::function<void()> next) { network_.gates().checkStamina(row->useFate, next); }});
    chain.push_back({[this, row, call, hooks](const Json& id, std::function<void()> next) {
        network_.gates().checkCanPlay(alive_, id, row->canPlayCount, next, call(hooks.refresh));
    }});
    chain.push_back({[this, call, hooks](const Json& id, std::function<void()> next) {
        network_.gates().checkAdvent(id, next, call(hooks.switchOff));
    }});
    chain.push_back({[this](const Json& id, std::function<void()> next) {
        // A stage whose tables cannot build it is refused before the fate is paid.
        if (auto error = stageTableError(network_.tableRows("json_stageinfo"), id)) return refuse(network_, *error);
        next();
    }});
    // Last, so that the backend is asked to start the game only after the checks above have
    // passed.
    chain.push_back({[this, hooks](const Json& id, std::function<void()> next) {
                         network_.cloud().startGame(alive_, id, [this, id, hooks, next](const Json& reply) {
                             if (hooks.switchOff) hooks.switchOff();
                             if (auto error = battleScriptError(network_, reply)) {
                                 refuse(network_, *error);
                             } else {
                                 enter_(kLoadingScene, battleStartParams(id, reply));
                             }
                             // Called after a refusal too: it is the last step, so going on only
                             // marks the chain as free.
                             next();
                         });
                     },
                     true});
    return chain;
}

void EntryChain::run(const Json& stageId, EntryHooks hooks) {
    if (running_) return;
    auto row = std::make_shared<StageRow>();
    // A stage the table does not know is not started and costs no call.
    if (!readRow(stageId, *row)) return;
    auto current = std::make_shared<Run>();
    current->stageId = stageId;
    current->steps = steps(row, hooks);
    running_ = true;
    advance(current);
}

void EntryChain::runConsecutive(const Json& stageId, EntryHooks hooks) {
    if (running_) return;
    const Json stages = network_.tableRows("json_stageinfo");
    // Looked up before the session is touched, so that an unknown stage does not use up one of the
    // consecutive battles.
    if (!findTable(stages, "stageID", stageId)) return;
    network_.session().setConsecutiveBattle();
    network_.session().decreaseConsecutiveBattle();
    run(stageId, std::move(hooks));
}

void EntryChain::advance(const std::shared_ptr<Run>& current) {
    // Without added steps the chain has 8; one refresh step makes it 10, as the row is then read
    // again too.
    if (current->next == current->steps.size()) {
        running_ = false;
        return;
    }
    const Step& step = current->steps[current->next++];
    // Shared with the callback, which may be called long after this function has returned.
    auto advanced = std::make_shared<bool>(false);
    step.run(current->stageId, [this, alive = alive_.watch(), current, advanced] {
        // Each step goes on once; a reply after the chain's owner is gone does nothing.
        if (!alive || *advanced) return;
        *advanced = true;
        advance(current);
    });
    // A step that neither went on nor waits has stopped the run, or left it to a later answer, so
    // a new run may start. If it did go on, the nested advance() has already settled running_.
    if (!*advanced && !step.waits) running_ = false;
}

}  // namespace ov
