#pragma once
// Local notifications scheduled when the player leaves the game: the fate
// bonuses at 8, 12, 18 and 21 o'clock local time (today and tomorrow) and the
// full fate gauge, each only when switched on in the options; cancelled when
// the player comes back.

#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace ov::notification {

struct Note {
    double delaySeconds = 0;
    std::string text;
    int badge = 1;
    bool operator==(const Note&) const = default;
};

void initialize();
void set();

// The slot notes for leaving at `now` (epoch seconds) with the local offset
// from UTC in hours, under the given options record and language.
std::vector<Note> fateBonusNotes(double now, double offsetHours, const plat::Json& options, int language);
const std::string& fateFullText(int language);

}  // namespace ov::notification
