#pragma once
// The stat line builder: turns a record carrying the 35 item stats into one
// display line per stat that is not zero (label and signed number), in one
// fixed order with fixed labels, formats and sign colours. Every view of an
// item's stats owns one.

#include <array>
#include <memory>
#include <string>

#include "core/ui/uibase.h"
#include "growth/common/textrequest.h"
#include "platform/json/json_util.h"

namespace ov {

enum class StatFormat { Signed, SignedFloored, Percent, RangeFloored };

struct StatKind {
    const char* korean;
    const char* english;
    const char* field;
    const char* secondField;  // the range's upper end, or null
    StatFormat format;
    Rgb labelColour;
};

inline constexpr int kStatKinds = 35;
const std::array<StatKind, kStatKinds>& statKinds();

inline constexpr Rgb kStatPositive{130, 201, 255}, kStatNegative{255, 96, 96}, kStatZero{180, 180, 180};
// The colour of a value by its sign (before any flooring).
Rgb statColour(double value);
// "+12", "-3", "0", "+0.5": up to 14 significant digits, no trailing zeros.
std::string signedNumber(double value);

class StatLines : public UIBase {
public:
    static constexpr double kNumberGap = 5, kRangeGap = 3, kFontSize = 16;

    StatLines(GameContext& context);

    void initialize() override;
    // Replaces the previous lines: one child group per non-zero stat, in
    // table order, each centred on its own position.
    std::shared_ptr<plat::Group> makeGroups(const plat::Json& record);
    // Removes the lines; the next makeGroups starts a new group.
    void hideGroups();

    const std::shared_ptr<plat::Group>& group() const { return group_; }

private:
    std::shared_ptr<plat::Group> buildLine(const StatKind& kind, double value, double secondValue);

    bool english_ = false;
    std::shared_ptr<plat::Group> group_;
};

}  // namespace ov
