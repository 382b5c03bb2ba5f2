/*
 * Plans local notifications from the stored options and the gateway's state. initialize()
 * registers one system listener; on exit or suspend it calls set(), which replaces whatever is
 * scheduled, and on resume it cancels everything. The times are worked out in fateBonusNotes(),
 * which depends only on its arguments. Without a notification service, scheduling and cancelling
 * do nothing.
 */
#include "core/services/notification.h"

#include <cmath>

#include "core/functions.h"
#include "core/gateway_view.h"
#include "platform/runtime/runtime.h"
#include "platform/services/notifications.h"
#include "platform/storage/box.h"

namespace ov {
namespace notification {

namespace {

struct Slot {
    int hour;
    const char* optionKey;
    const char* korean;
    const char* english;
};

const Slot kSlots[] = {
    {8, "push_morningFateBonus", "아침이 왔습니다. 새로운 운명이 당신에게 도착했습니다.",
     "Morning is here. A new fate has arrived for you."},
    {12, "push_noonFateBonus", "점심이 되었습니다. 새로운 운명이 당신에게 도착했습니다.",
     "Afternoon. A new fate has arrived for you."},
    {18, "push_eveningFateBonus", "저녁이 되었습니다. 새로운 운명이 당신에게 도착했습니다.",
     "Evening. A new fate has arrived for you."},
    {21, "push_nightFateBonus", "밤이 되었습니다. 새로운 운명이 당신에게 도착했습니다.",
     "Night. A new fate has arrived for you."},
};

// Only a JSON true counts as on; a missing key or a value of another type is off.
bool optionOn(const plat::Json& options, const char* key) {
    const plat::Json* v = plat::field(options, key);
    return v && *v == true;
}

}  // namespace

const std::string& fateFullText(int language) {
    static const std::string korean = "당신의 운명이 준비되었습니다.", english = "Your Fate is ready.";
    return language == 2 ? english : korean;
}

// Gives delays in seconds from now, soonest first. For example, with now at 06:00 UTC and an
// offset of 9 (15:00 local), slot 18 falls at 09:00 UTC: delay 10800, and 97200 for the next day.
// Slot 8 falls at -1 h, so its first delay is -25200 and is skipped, and the second is 61200.
std::vector<Note> fateBonusNotes(double now, double offsetHours, const plat::Json& options, int language) {
    const double utcMidnight = std::floor(now / 86400) * 86400;
    std::vector<Note> notes;
    for (int day = 0; day < 2; ++day) {
        for (const Slot& slot : kSlots) {
            double target = utcMidnight + (slot.hour - offsetHours) * 3600;
            double delay = target - now + day * 86400;
            if (delay > 0 && optionOn(options, slot.optionKey)) {
                notes.push_back({delay, language == 2 ? slot.english : slot.korean, 1});
            }
        }
    }
    return notes;
}

}  // namespace notification

using notification::Note;

Notification::~Notification() {
    if (listener_) runtime_.app().removeSystemListener(*listener_);
}

void Notification::cancelAll() {
    if (auto* s = runtime_.services().notifications) s->cancelAll();
}

void Notification::schedule(const Note& note) {
    if (auto* s = runtime_.services().notifications) s->schedule(note.delaySeconds, note.text, note.badge);
}

void Notification::set() {
    GatewayView& g = gateway_;
    plat::Json stored = g.getBox().get("options").value_or(plat::Json::object());
    // Clears first, so that an exit following a suspend does not schedule the same notes twice.
    cancelAll();
    // Divides by 3600.0 to keep fractions, as for a zone at 5.5 hours.
    const double offsetHours = get_timezone() / 3600.0;
    for (const Note& note : notification::fateBonusNotes(g.getCurrentTime(), offsetHours, stored, g.getLanguage())) {
        schedule(note);
    }
    if (notification::optionOn(stored, "push_maxFate")) {
        double left = g.getStaminaFullTimeLeft();
        // Zero or less means there is no filling left to wait for, so no note is made.
        if (left > 0) schedule({left, notification::fateFullText(g.getLanguage()), 1});
    }
}

void Notification::initialize() {
    runtime_.device().setIconBadge(0);
    cancelAll();
    if (runtime_.device().isSimulator()) return;
    // A repeated initialize() would otherwise leave two listeners, each scheduling its own notes.
    // The listener captures this, which is why the destructor removes it as well.
    if (listener_) runtime_.app().removeSystemListener(*listener_);
    listener_ = runtime_.app().addSystemListener([this](const plat::SystemEvent& event) {
        if (!gateway_.getLoggedIn()) return;
        switch (event.type) {
            case plat::SystemEventType::ApplicationExit:
            case plat::SystemEventType::ApplicationSuspend: set(); break;
            case plat::SystemEventType::ApplicationResume: cancelAll(); break;
            default: break;
        }
    });
}

}  // namespace ov
