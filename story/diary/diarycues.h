#pragma once
// diarycues: a chapter's illustration and sound cues, keyed by the chapter's
// diaryId and the tap count, from the two settings files that ship with the
// application. Both languages of a chapter share them.

#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace plat {
class Device;
}

namespace ov {

inline constexpr const char* kIllustCueFile = "class/diary_old/diarysettings.json";
inline constexpr const char* kSoundCueFile = "class/diary_old/diarysoundsettings.json";

struct IllustCue {
    std::string eventName;  // "illust" makes a picture
    std::string fileName;  // in "images/ui/diary/illust"
    double anchorX = 0.5, anchorY = 0.5, x = 0, y = 0;
    std::string blendMode;
    double xScale = 1, yScale = 1;
    double alphaStart = 0;
    int startTouch = 0;
    bool startHold = false;  // taps wait for the fade-in
    double alphaEnd = 1, alphaTime = 0;
    std::optional<int> endTouch;
    std::optional<double> endAlpha;
    double endTime = 0;
};

struct SoundCue {
    int startTouch = 0;
    std::string eventName;  // "BGM" or "SE"
    std::string fileName;  // "off" stops the music
    int count = 1;
    double delay = 0;
};

// The records of one chapter, in file order; a missing or unreadable file,
// or a record without its tap count, is logged and left out.
std::vector<IllustCue> loadIllustCues(const plat::Device& device, const plat::Json& diaryId);
std::vector<SoundCue> loadSoundCues(const plat::Device& device, const plat::Json& diaryId);

}  // namespace ov
