#include <gtest/gtest.h>

#include "core/game_context.h"
#include "core/services/ads.h"
#include "core/services/ga.h"
#include "core/services/notification.h"
#include "core/options.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "core/services/systemevent.h"
#include "platform/storage/box.h"
#include "tests/core/fake_gateway.h"
#include "tests/core/test_context.h"
#include "tests/core/recording_audio.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/notifications.h"
#include "tests/hub/time_zone_guard.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

using plat::Json;

// 2026-03-10 00:00:00 UTC.
constexpr double kDay = 1773100800;

// Turns the delays into hours, so that a test can add them to the local leaving time and read off
// the slot.
std::vector<double> hoursFromNow(const std::vector<notification::Note>& notes) {
    std::vector<double> hours;
    for (const auto& n : notes) hours.push_back(n.delaySeconds / 3600);
    return hours;
}

TEST(FateBonusNotes, PlusNineLeavingAtHalfPastEightGetsTodaysLaterSlotsOnly) {
    // 08:30 in Seoul is 23:30 UTC the day before.
    double now = kDay - 1800;
    auto notes = notification::fateBonusNotes(now, 9, options::defaults(), 2);
    // From 08:30 these are 12:00, 18:00 and 21:00 on the same Seoul day. Nothing for the next day
    // follows: the two days covered are counted from the UTC date, which is still 9 March, so the
    // second of them is 10 March in Seoul.
    EXPECT_EQ(hoursFromNow(notes), (std::vector<double>{3.5, 9.5, 12.5}));
    EXPECT_EQ(notes[0].text, "Afternoon. A new fate has arrived for you.");
    EXPECT_EQ(notes[0].badge, 1);
}

TEST(FateBonusNotes, MinusFiveLeavingAtHalfPastNineGetsAllEight) {
    // 21:30 in New York (-5) is 02:30 UTC the next day.
    double now = kDay + 2.5 * 3600;
    auto notes = notification::fateBonusNotes(now, -5, options::defaults(), 1);
    // From 21:30 local time, 10.5 hours lead to 08:00 and 23.5 to 21:00 the next day; the other
    // four are the same slots 24 hours later. The UTC date is already 10 March here, so both
    // covered days lie ahead.
    EXPECT_EQ(hoursFromNow(notes), (std::vector<double>{10.5, 14.5, 20.5, 23.5, 34.5, 38.5, 44.5, 47.5}));
    EXPECT_EQ(notes[0].text, "아침이 왔습니다. 새로운 운명이 당신에게 도착했습니다.");
}

TEST(FateBonusNotes, UtcAtNoonAndASwitchedOffSlot) {
    Json options = options::defaults();
    options["push_noonFateBonus"] = false;
    options.erase("push_nightFateBonus");  // missing counts as off
    // Leaving at 11:00, the 12:00 slot is off by its option and the 21:00 slot by its missing
    // entry, so 7 hours lead to 18:00 today, and 21 and 31 to 08:00 and 18:00 tomorrow.
    auto notes = notification::fateBonusNotes(kDay + 11 * 3600, 0, options, 2);
    // Today 18; tomorrow 8 and 18.
    EXPECT_EQ(hoursFromNow(notes), (std::vector<double>{7, 21, 31}));
}

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.setAudio(&audio);
        runtime.services().analytics = &analytics;
        runtime.services().ads = &adNetwork;
        runtime.services().notifications = &notes;
        context.ga().reset();
        context.ads().reset();
        context.soundtrack().reset();
    }
    // The audio object is destroyed before the runtime, being declared later, so the runtime must
    // let go of it first.
    void TearDown() override { runtime.setAudio(nullptr); }
    plat::TestRuntime runtime;
    testing::FakeGateway gateway{runtime};
    GameContext context = testing::freshContext(runtime, gateway);
    plat::Audio audio{std::make_unique<testing::RecordingBackend>()};
    plat::RecordingAnalytics analytics;
    plat::FakeAds adNetwork;
    plat::RecordingNotifications notes;
};

TEST_F(Services, BeforeSwapsWithTheCurrentPath) {
    const std::vector<std::string>& reports = analytics.views;
    context.ga().enterScene("village/");
    context.ga().enterScene("options/");
    // "before" is a command and not a path: it goes to the previous scene and makes the one just
    // left the new previous, so a second "before" returns to options/.
    context.ga().enterScene("before");
    EXPECT_EQ(reports.back(), "village/");
    EXPECT_EQ(context.ga().getCurrentScene(), "village/");
    context.ga().enterScene("before");
    EXPECT_EQ(reports.back(), "options/");
}

TEST_F(Services, AFailedVideoRunsOnlyOnFailed) {
    context.ads().initialize();
    int closed = 0, failed = 0;
    context.ads().showAd([&] { ++closed; }, [&] { ++failed; });
    EXPECT_EQ(adNetwork.calls, (std::vector<std::string>{"init ", "show rewardedVideo"}));
    adNetwork.report("init");
    adNetwork.report("failed");
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(Services, EachContextKeepsItsOwnPaths) {
    GameContext second(runtime, gateway, globals());
    context.ga().enterScene("village/");
    context.ga().enterScene("options/");
    EXPECT_EQ(second.ga().getCurrentScene(), "");
    second.ga().enterScene("before");
    // A context that has entered no scene has an empty previous path and reports that, not the
    // other context's village/.
    EXPECT_EQ(analytics.views.back(), "");
    EXPECT_EQ(context.ga().getCurrentScene(), "options/");
}

TEST_F(Services, WhatTheNetworkReportsAfterItsContextIsGoneReachesNobody) {
    int closed = 0;
    {
        GameContext gone(runtime, gateway, globals());
        gone.ads().initialize();
        // The inner block ends the context while the ad is still open, so the report below arrives
        // with the callback's owner gone.
        gone.ads().showAd([&] { ++closed; }, {});
    }
    adNetwork.report("closed");
    EXPECT_EQ(closed, 0);
}

TEST_F(Services, LeavingAfterTheContextIsGoneSchedulesNothing) {
    hub::testing::TimeZoneGuard tz("UTC");
    // Options on, a time with slots ahead and a logged-in player: all that a suspend needs to
    // schedule. The empty list at the end is therefore due to the context being gone.
    gateway.getBox().set("options", options::defaults());
    gateway.currentTime = kDay + 11 * 3600;
    gateway.loggedIn = true;
    {
        GameContext gone(runtime, gateway, globals());
        gone.notification().initialize();
    }
    runtime.app().postSystemEvent(plat::SystemEventType::ApplicationSuspend);
    runtime.app().advanceFrames(1);
    EXPECT_TRUE(notes.scheduled.empty());
}

TEST_F(Services, LeavingSchedulesOnlyOnceLoggedInAndResumeCancels) {
    // References to the recorder's own fields, so each check reads the current state.
    const auto& scheduled = notes.scheduled;
    const int& cancels = notes.cancellations;
    hub::testing::TimeZoneGuard tz("UTC");
    gateway.getBox().set("options", options::defaults());
    gateway.currentTime = kDay + 11 * 3600;
    gateway.staminaFullTimeLeft = 500;
    context.notification().initialize();
    EXPECT_EQ(cancels, 1);
    runtime.app().postSystemEvent(plat::SystemEventType::ApplicationSuspend);
    // System events are posted, not handled on the spot; a frame has to run before their effect
    // can be checked.
    runtime.app().advanceFrames(1);
    EXPECT_TRUE(scheduled.empty());

    gateway.loggedIn = true;
    runtime.app().postSystemEvent(plat::SystemEventType::ApplicationSuspend);
    runtime.app().advanceFrames(1);
    // Today 12, 18, 21; tomorrow four; and the full gauge.
    ASSERT_EQ(scheduled.size(), 8u);
    // The full-gauge note comes last and takes its delay straight from staminaFullTimeLeft, in
    // seconds.
    EXPECT_EQ(scheduled.back().afterSeconds, 500);
    EXPECT_EQ(scheduled.back().text, "당신의 운명이 준비되었습니다.");
    EXPECT_EQ(scheduled.back().badge, 1);
    runtime.app().postSystemEvent(plat::SystemEventType::ApplicationResume);
    runtime.app().advanceFrames(1);
    EXPECT_EQ(cancels, 3);
    EXPECT_TRUE(scheduled.empty());
}

TEST_F(Services, FirstStartWritesAndSavesTheDefaults) {
    options::applyAtStart(gateway.getBox(), context.soundtrack(), context.sfx());
    // Opening the same path again reads what is on disk, so this passes only if the defaults were
    // saved and not just set in memory.
    plat::Box reopened(gateway.getBox().path());
    EXPECT_EQ(reopened.get("options"), options::defaults());
    EXPECT_EQ(options::defaults().size(), 11u);
    EXPECT_FALSE(context.soundtrack().isMuted());
}

TEST_F(Services, AStoredRecordIsKeptAsItIsAndMutesWhatItSwitchesOff) {
    gateway.getBox().set("options", {{"BGM", false}});
    options::applyAtStart(gateway.getBox(), context.soundtrack(), context.sfx());
    EXPECT_TRUE(context.soundtrack().isMuted());
    // The record has no entry besides BGM, yet the effects stay on: applyAtStart adds no missing
    // entries to the record and does not mute effects for them, while isOn() below reads a missing
    // entry as off.
    EXPECT_FALSE(context.sfx().isMuted());
    EXPECT_EQ(gateway.getBox().get("options"), Json({{"BGM", false}}));
    EXPECT_FALSE(options::isOn(gateway.getBox(), "push_maxFate"));
    EXPECT_FALSE(options::isOn(gateway.getBox(), "sound"));
}

}  // namespace
}  // namespace ov

namespace ov {
namespace {

// Keeps purchase data in memory for the reset. The time sync calls back at once, so resets() has
// finished by the time it returns, and uploads are kept for counting.
class FakePurchaseData : public systemevent::PurchaseData {
public:
    void syncServerTime(std::function<void()> done) override { done(); }
    double getTimeSeconds() const override { return now; }
    plat::Json getAgitUploadTable() const override { return {{"table", "agit"}}; }
    void uploadObjects(const plat::Json& records) override { uploads.push_back(records); }
    double now = 0;
    std::vector<plat::Json> uploads;
};

TEST(DailyReset, ABoundaryAtSevenInTheEveningResetsTheCounters) {
    hub::testing::TimeZoneGuard tz("Asia/Seoul");
    // 2026-03-10 19:00 in Seoul is 10:00 UTC.
    const double boundary = kDay + 10 * 3600;
    // The arguments are the last purchase and the present time. A reset is due when a 19:00
    // boundary lies between them: 18:59 to 19:01 crosses one, 19:00:10 to 19:01 does not.
    EXPECT_TRUE(systemevent::checkIfReset(boundary - 60, boundary + 60));
    EXPECT_FALSE(systemevent::checkIfReset(boundary + 10, boundary + 60));
    EXPECT_TRUE(systemevent::checkIfReset(boundary - 86400 - 60, boundary - 60));  // yesterday's boundary

    FakePurchaseData data;
    data.now = boundary + 60;
    data.purchases().goldBoughtTime = boundary - 60;
    data.purchases().canBuyGoldCount = 3;
    data.purchases().buyGoldUsedCount = 5;
    // Bought 30 seconds after the boundary, so the fate counter must keep its 2 while gold, bought
    // a minute before it, is reset.
    data.purchases().fateBoughtTime = boundary + 30;
    data.purchases().buyFateUsedCount = 2;
    systemevent::resets(data);
    EXPECT_EQ(data.purchases().canBuyGoldCount, 99);
    EXPECT_EQ(data.purchases().buyGoldUsedCount, 0);
    // Moving the purchase time up to now puts it past the boundary, which is what makes the second
    // resets() below find nothing to do.
    EXPECT_EQ(data.purchases().goldBoughtTime, data.now);
    EXPECT_EQ(data.purchases().buyFateUsedCount, 2);
    ASSERT_EQ(data.uploads.size(), 1u);

    systemevent::resets(data);  // nothing more to reset: no upload
    EXPECT_EQ(data.uploads.size(), 1u);
}

}  // namespace
}  // namespace ov
