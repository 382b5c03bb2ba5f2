/*
 * Turns each UI request into one text line in shown and stores its action for the test to press
 * later. There is one slot per kind of button, not per popup, so a newer popup replaces an action
 * that was not pressed. The press methods empty their slot and then run the action.
 */
#include "tests/online/recording_ui.h"

#include <algorithm>

#include "platform/json/json_util.h"

namespace ov::test {

bool RecordingUi::has(const std::string& entry) const { return count(entry) > 0; }

int RecordingUi::count(const std::string& entry) const {
    // Matches whole entries, so a popup is found only by its full text, prefix and separators
    // included.
    return static_cast<int>(std::count(shown.begin(), shown.end(), entry));
}

void RecordingUi::pressAlert() {
    Action action = std::move(alertAction);
    // Cleared before the call, so an action that raises another alert can store its successor here
    // without losing it. A second press with no new alert does nothing.
    alertAction = {};
    if (action) action();
}

void RecordingUi::pressYes() {
    // Leaves noAction in place, so the No of an answered popup stays stored until the next Yes/No
    // popup replaces it.
    Action action = std::move(yesAction);
    yesAction = {};
    if (action) action();
}

void RecordingUi::pressOk() {
    Action action = std::move(okAction);
    okAction = {};
    if (action) action();
}

void RecordingUi::alert(const std::string& title, const std::string& message, const std::string& button,
                        Action onPress) {
    shown.push_back("alert:" + title + "|" + message + "|" + button);
    alertAction = std::move(onPress);
}

void RecordingUi::restart() {
    shown.push_back("restart");
    ++restarts;
}

void RecordingUi::showPopup(const std::string& subject, const std::string& text, Action onOk) {
    shown.push_back("popup:" + subject + "|" + text);
    okAction = std::move(onOk);
}

void RecordingUi::showYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo) {
    shown.push_back("yesno:" + subject + "|" + text);
    yesAction = std::move(onYes);
    noAction = std::move(onNo);
}

void RecordingUi::showStyledYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo,
                                       const YesNoLook& look) {
    std::string entry = "styled:" + subject + "|" + text;
    if (look.subjectColor) {
        const auto& c = *look.subjectColor;
        // With the colour 255, 0, 0 and the diamond icon, the entry reads
        // "styled:subject|text|255,0,0|dia". Without either it ends after the text.
        entry += "|" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    }
    if (look.diamondIcon) entry += "|dia";
    shown.push_back(entry);
    yesAction = std::move(onYes);
    noAction = std::move(onNo);
}

void RecordingUi::showStyledPopup(const std::string& subject, const std::string& text, Action onOk,
                                  const std::array<int, 3>& c) {
    shown.push_back("styledpopup:" + subject + "|" + text + "|" + std::to_string(c[0]) + "," + std::to_string(c[1]) +
                    "," + std::to_string(c[2]));
    // Shares the slot with showPopup, so pressOk() serves both kinds.
    okAction = std::move(onOk);
}

void RecordingUi::showResetStagePopup(double useCount, Action onYes, Action onNo) {
    // The count goes through numberToText rather than std::to_string, which would write a double
    // with six decimals, such as 3.000000.
    shown.push_back("resetStage:" + plat::numberToText(useCount));
    yesAction = std::move(onYes);
    noAction = std::move(onNo);
}

}  // namespace ov::test
