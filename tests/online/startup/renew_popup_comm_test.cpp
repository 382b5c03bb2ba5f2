// Every pass through the start-up chain replaces the live popup and busy
// overlay. What the old ones left behind (the back-key handler, a pending
// minimum-time timer) must not reach freed memory: these run under ASan.
#include "core/ui/backbutton.h"
#include "core/globals.h"
#include "core/ui/comm.h"
#include "core/ui/popup.h"
#include "online/startup/startup_system.h"
#include "tests/core/ui_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

class RenewPopupCommTest : public UiTest {
protected:
    RenewPopupCommTest() { backbutton::initialize(context); }
    bool back() { return runtime.app().dispatchKey({"back", plat::KeyPhase::Up}); }
    void okPopup(std::function<void()> func) {
        PopupRequest request;
        request.subjectText = "";
        request.mainText = "Saved.";
        request.func = std::move(func);
        globals().popup->showPopup(std::move(request));
    }
    PlatformStartupSystem system{context};
    std::vector<std::string> log;
};

TEST_F(RenewPopupCommTest, AReplacedPopupLeavesNoHandlerBehindWhenNoneWasSet) {
    system.renewPopupAndComm();
    okPopup([this] { log.push_back("old ok"); });
    system.renewPopupAndComm();
    EXPECT_FALSE(globals().backKeys.top().isSet());
    back();
    EXPECT_TRUE(log.empty());

    okPopup([this] { log.push_back("new ok"); });
    back();
    EXPECT_EQ(log, std::vector<std::string>{"new ok"});
}

TEST_F(RenewPopupCommTest, ARestartWhileThePopupShowsGivesTheKeyBackToTheScreen) {
    system.renewPopupAndComm();
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([this] { log.push_back("screen back"); }));
    okPopup([this] { log.push_back("old ok"); });
    system.renewPopupAndComm();
    back();
    EXPECT_EQ(log, std::vector<std::string>{"screen back"});
}

TEST_F(RenewPopupCommTest, AnOldPopupsHandlerKeptElsewhereDoesNothing) {
    system.renewPopupAndComm();
    okPopup([this] { log.push_back("old ok"); });
    // A window opened over the popup saved its handler to put back later.
    BackHandler saved = globals().backKeys.top();
    system.renewPopupAndComm();
    saved.action()();
    EXPECT_TRUE(log.empty());
}

TEST_F(RenewPopupCommTest, AReplacedOverlaysMinimumTimerNeverFires) {
    system.renewPopupAndComm();
    globals().comm->showEquipConnecting();
    runtime.app().advanceMs(300);
    system.renewPopupAndComm();
    Comm& fresh = *globals().comm;
    runtime.app().advanceMs(1500);
    EXPECT_FALSE(fresh.ing());
    EXPECT_FALSE(fresh.display_obj()->isVisible());

    // The new overlay keeps its own minimum.
    fresh.showEquipConnecting();
    fresh.hide();
    runtime.app().advanceMs(500);
    EXPECT_TRUE(fresh.display_obj()->isVisible());
    runtime.app().advanceMs(600);
    EXPECT_FALSE(fresh.display_obj()->isVisible());
}

}  // namespace
}  // namespace ov::testing
