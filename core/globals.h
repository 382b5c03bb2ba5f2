#pragma once
// The run's shared record: the `globals` record (back-key handlers, hold
// flag, restart, server sets) and what the start-up and the status check set
// (popup, comm, resource directory, main font, build mode, server target).
// The executable owns one and the game context hands it on (`state()`).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/backkeys.h"
#include "core/ui/sheetcache.h"
#include "platform/json/json_util.h"

namespace ov {

class Popup;
class Comm;

struct Globals {
    // The `globals` record.
    // What the back key runs: the top of the stack.
    BackKeyStack backKeys;
    bool holdBackButton = false;
    int eventPopupChecker = 0;
    std::function<void()> reStart = [] {};
    plat::Json serverSet = plat::Json::object();

    // Null while they are the start-up's placeholders.
    std::shared_ptr<Popup> popup;
    std::shared_ptr<Comm> comm;

    bool autoCombat = false;
    // The sheets loadSheet made in this run.
    SheetCache sheets;
    // Base directory of every image and sound.
    std::string resourceDirectory;
    // The main text font (the game's global SeoulHangangEB).
    std::string SeoulHangangEB = "SeoulHangangEB";

    // Set by the status check; unset counts as false.
    std::optional<bool> BUILDMODE;
    std::optional<std::string> SERVER_TARGET;
    std::optional<double> TARGET_RESOURCE_VERSION;
    std::optional<std::string> Version;

    bool buildMode() const { return BUILDMODE.value_or(false); }
};

}  // namespace ov
