/*
 * Table test of the wait calculation: each case gives the age of the last rebirth in seconds and
 * the time still to wait, where nullopt means the wait is over.
 */
#include "growth/rebirth/rebirthwait.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

constexpr double kDay = 86400, kNow = 1'800'000'000;

TEST(RebirthWait, TheWaitCountsWholeDaysHoursAndMinutesFromTheLastRebirth) {
    struct Case {
        const char* what;
        double ago;
        bool fast, beta;
        std::optional<TimeSpan> left;
    };
    // The limit itself still counts as waiting, with a zero span. It is 14 days, 3 days when fast
    // and 0 when fast on beta, so fast at 2 days leaves 1 day.
    const Case cases[] = {
        {"exactly 14 days", 14 * kDay, false, false, TimeSpan{0, 0, 0, 0}},
        {"one second more", 14 * kDay + 1, false, false, std::nullopt},
        {"3 d 4 h 5 min 59 s left", 14 * kDay - (3 * kDay + 4 * 3600 + 5 * 60 + 59), false, false,
         TimeSpan{3, 4, 5, 59}},
        {"quick after 3 days", 3 * kDay + 1, true, false, std::nullopt},
        {"quick at 2 days", 2 * kDay, true, false, TimeSpan{1, 0, 0, 0}},
        {"quick on beta, a second ago", 1, true, true, std::nullopt},
        {"quick on beta, this very second", 0, true, true, TimeSpan{0, 0, 0, 0}},
        {"free on beta still waits", 13 * kDay, false, true, TimeSpan{1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RebirthWait::timeLeft(kNow - c.ago, kNow, c.fast, c.beta), c.left);
    }
}

}  // namespace
}  // namespace ov
