#pragma once
// contentlock: whether a feature is open (the hideout level against the level
// the unlock table names for it) and the first-visit marks that keep a
// blinking exclamation mark on a feature's button until the player has been
// there once. Both are keyed by content keys ("equip", "skill", "diary_3").

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/app/owner_scope.h"
#include "platform/app/tween.h"
#include "platform/display/node.h"
#include "online/records/visitmarks.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

// A button a screen hands in: the button, its optional mark and the mark's
// blink, which is started once and kept here.
struct MarkedButton {
    std::shared_ptr<plat::DisplayObject> button;
    std::shared_ptr<plat::DisplayObject> exc;
    plat::TweenHandle transition;
    bool blinking = false;
};

class ContentLock {
public:
    static constexpr const char* kBoxKey = VisitMarks::kBoxKey;
    static constexpr double kBlinkMs = 1000;

    // Takes the unlock rows as they are stored now; a later download is seen
    // at the next start. The marks are read from the main box at every call,
    // so instances built by different screens agree.
    ContentLock(ModuleNetwork& network, plat::TweenService& tweens);

    // A key the table does not name counts as locked.
    bool getIfLocked(const std::string& content);
    // Shows the button while the content is open and its mark while it is
    // open and not yet visited; starts the mark's blink on the first call.
    void checkButton(MarkedButton& button, const std::string& content);
    bool getIfBeen(const std::string& content) { return marks_.getIfBeen(content); }
    // Records the first visit and saves the box; nothing when already marked.
    void setIfBeen(const std::string& content) { marks_.setIfBeen(content); }

    // The 1000 ms there-and-back blink of a mark, for screens that drive
    // their marks themselves.
    plat::TweenHandle blink(const std::shared_ptr<plat::DisplayObject>& mark);

private:
    ModuleNetwork& network_;
    plat::TweenService& tweens_;
    VisitMarks marks_;
    std::map<std::string, double> unlockLevels_;
    std::set<std::string> reportedMissing_;
    plat::OwnerScope scope_;
};

}  // namespace ov
