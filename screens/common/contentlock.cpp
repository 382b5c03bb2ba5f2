/*
 * Locks content by comparing the player's azitLevel with the level a table lists for it, and sets
 * buttons to match. The table is read once at construction, the player's level at each check. An
 * open button also shows a blinking mark until getIfBeen is true for its content.
 */
#include "screens/common/contentlock.h"

#include "core/console.h"
#include "online/gateway/module_network.h"

namespace ov {

using plat::Json;

ContentLock::ContentLock(ModuleNetwork& network, plat::TweenService& tweens)
    : network_(network),
      tweens_(tweens),
      marks_(network) {
    for (const Json& row : network_.tableRows("json_unlockcontents")) {
        const Json* content = plat::field(row, "content");
        const Json* level = plat::field(row, "azitLevel");
        // Rows lacking either field are skipped; a level that cannot be read as a number counts as
        // 0.
        if (!content || !content->is_string() || !level) continue;
        // The first row of a key is the one that counts.
        unlockLevels_.emplace(content->get<std::string>(), plat::readNumber(*level).value_or(0));
    }
}

bool ContentLock::getIfLocked(const std::string& content) {
    auto row = unlockLevels_.find(content);
    if (row == unlockLevels_.end()) {
        // Unknown content stays locked and is reported once per key, however often it is checked.
        if (reportedMissing_.insert(content).second) {
            consolePrint({"error in finding Value", " json_unlockcontents content ", content, " azitLevel"});
        }
        return true;
    }
    // A listed level of 5 locks at 4 and opens at 5.
    return network_.progress().getAzitLevel() < row->second;
}

plat::TweenHandle ContentLock::blink(const std::shared_ptr<plat::DisplayObject>& mark) {
    plat::TweenParams params;
    params.values = {{plat::TweenProperty::Alpha, 0}};
    params.time = kBlinkMs;
    params.easing = plat::Easing::ContinuousLoop;
    params.iterations = 0;
    params.tag = "checkButton";
    return tweens_.to(mark, std::move(params));
}

void ContentLock::checkButton(MarkedButton& button, const std::string& content) {
    const bool open = !getIfLocked(content);
    if (button.button) button.button->setVisible(open);
    if (!button.exc) return;
    button.exc->setVisible(open);
    button.exc->setAlpha(1);
    // Repeated checks must not stack another tween on the same mark.
    if (!button.blinking) {
        button.transition = blink(button.exc);
        button.blinking = true;
    }
    if (open && getIfBeen(content)) button.exc->setVisible(false);
}

}  // namespace ov
