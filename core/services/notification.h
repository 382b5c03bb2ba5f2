#pragma once
// Local notifications scheduled when the player leaves the game: the fate
// bonuses at 8, 12, 18 and 21 o'clock local time (today and tomorrow) and the
// full fate gauge, each only when switched on in the options; cancelled when
// the player comes back.

#include <optional>
#include <string>
#include <vector>

#include "platform/app/listeners.h"
#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class GatewayView;

namespace notification {

struct Note {
    double delaySeconds = 0;
    std::string text;
    int badge = 1;
    bool operator==(const Note&) const = default;
};

// The slot notes for leaving at `now` (epoch seconds) with the local offset
// from UTC in hours, under the given options record and language.
std::vector<Note> fateBonusNotes(double now, double offsetHours, const plat::Json& options, int language);
const std::string& fateFullText(int language);

}  // namespace notification

// One per run, the game context's: what it schedules reads the player's
// options and state from the gateway.
class Notification {
public:
    Notification(plat::Runtime& runtime, GatewayView& gateway) : runtime_(runtime), gateway_(gateway) {}
    // The system listener goes with it.
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    // Clears the badge and what an earlier run scheduled; on a device, listens
    // for the player leaving (schedules, once logged in) and coming back (cancels).
    void initialize();
    // Schedules the notes for leaving now.
    void set();

private:
    void cancelAll();
    void schedule(const notification::Note& note);

    plat::Runtime& runtime_;
    GatewayView& gateway_;
    std::optional<plat::ListenerId> listener_;
};

}  // namespace ov
