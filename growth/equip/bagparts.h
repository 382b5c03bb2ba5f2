#pragma once
// What the files of the bag share: its texts in both languages, the layout of
// its half of the screen, and small readings of an item record.

#include <initializer_list>
#include <string>
#include <vector>

#include "growth/common/textrequest.h"
#include "platform/display/geometry.h"
#include "platform/json/json_util.h"

namespace ov::bag {

struct BagTexts {
    const char* materialWorn;
    const char* noMoreTranscend;
    const char* evolveNoMaterial;
    const char* legendarySubject;
    const char* legendaryText;
    const char* highGradeSubject;
    const char* highGradeText;
    const char* sellSubject;
    const char* sellText;
    const char* expandSubject;
    const char* expandText;
    const char* cannotExpand;
};

const BagTexts& bagTexts(bool english);

inline constexpr Rgb kLegendaryColour{255, 165, 65}, kHighGradeColour{255, 155, 186};
inline constexpr int kTabs = 7;
inline constexpr const char* kTabNames[kTabs] = {"weapon", "hat", "ring", "neck", "dress", "special", "broach"};

// Layout of the right half of the screen.
inline constexpr double kTabLeft = 520, kTabTop = 118, kTabGap = 62;
inline constexpr double kSlotLeft = 560, kSlotTop = 214, kSlotGapX = 88, kSlotGapY = 96;
inline constexpr double kPagesY = 420, kArrowLeftX = 530, kArrowRightX = 890, kNumbersLeft = 630, kNumberGap = 40;
inline constexpr double kButtonsY = 590;

plat::Point slotPosition(int index);
std::string idOf(const plat::Json& record);
bool worn(const plat::Json& record);
std::string plain(double value);
// The first "%s" of a text replaced by each value in turn.
std::string fill(std::string text, std::initializer_list<std::string> values);
void removeById(std::vector<plat::Json>& list, const std::string& id);

}  // namespace ov::bag
