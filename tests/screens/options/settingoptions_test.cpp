// The options window over the real gateway: the switch pictures follow the
// stored record, taps mute at once, and the record reaches the box only when
// the window closes (by its button or the back key).

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/options.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "core/ui/backbutton.h"
#include "platform/audio/audio.h"
#include "platform/services/clipboard.h"
#include "platform/storage/box.h"
#include "screens/options/settingoptions.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// Holds a real options window over a gateway whose record the tests write and read back. One of
// the configured pages is a file address, which the page test expects to be refused. The window is
// declared last, so it is built after the clipboard and audio and destroyed before them.
class SettingOptionsTest : public ScreensTest {
protected:
    SettingOptionsTest()
        : ScreensTest(Json{{"optionsPages",
                            {{"help", "https://help.example/"},
                             {"serviceCenter", "http://cs.example/ask"},
                             {"policy", "file:///etc/passwd"}}}}) {
        rt.services().clipboard = &clipboard;
        rt.setAudio(audio.get());
        // Clears the mute state here and again at the end, because the tests switch the music off
        // and on.
        context->soundtrack().reset();
    }
    ~SettingOptionsTest() override {
        // The window is stopped and taken down first, while the services it may use are still
        // connected. The clipboard and audio pointers are then cleared, since both objects end
        // before the runtime that refers to them.
        window.stop();
        window.removeAll();
        rt.services().clipboard = nullptr;
        context->soundtrack().reset();
        rt.setAudio(nullptr);
    }

    // Writes through to the file, so savedOptions sees the record as well as the window.
    void storeOptions(const Json& record) {
        net->setBox("options", record);
        net->saveBox();
    }
    // The button of a switch that stores `value` under `key`.
    const plat::Button& switchOf(const std::string& key, bool value) {
        // The value is what a press stores, not what the picture stands for. The button that
        // stores false is therefore the "on" picture, and the one that stores true is the "off"
        // picture.
        for (const auto& entry : window.buttons())
            if (entry.tag1 == key && entry.value == value) return *entry.button;
        ADD_FAILURE() << "no switch " << key;
        // A reference has to be returned even after the failure is noted. This needs at least one
        // button, so initialize must have run before.
        return *window.buttons().front().button;
    }
    // Both halves are checked: a pair with both pictures visible, or with neither, does not count
    // as on.
    bool showsOn(const std::string& key) { return shown(switchOf(key, false)) && !shown(switchOf(key, true)); }
    Json savedOptions() {
        // A second box reads the file afresh, so changes that the window holds only in memory do
        // not appear here.
        plat::Box reread(net->getBox().path());
        return reread.get("options").value_or(Json());
    }
    void pressBack() { backbutton::onKey(*context, {"back", plat::KeyPhase::Up}); }

    plat::FakeClipboard clipboard;
    std::unique_ptr<plat::Audio> audio = plat::Audio::open(true);
    SettingOptions window{*context, *net};
};

TEST_F(SettingOptionsTest, EachPictureShowsExactlyWhenTheStoredValueIsNotTheOneItStores) {
    struct Case {
        Json stored;
        bool offShows, onShows;
    };
    // Anything but a stored true reads as off. The number 1, for example, shows the button that
    // stores true and hides the one that stores false.
    const Case cases[] = {
        {true, false, true},   {false, true, false}, {Json(), true, false},  // the key is missing from the record
        {"true", true, false},  // only a stored true counts as on
        {1, true, false},
    };
    window.initialize();
    for (const Case& c : cases) {
        Json record = {{"sound", true}};
        // A null case leaves the key out of the record altogether instead of storing a null.
        if (!c.stored.is_null()) record["BGM"] = c.stored;
        storeOptions(record);
        // Each case needs its own opening, because the pictures are set from the stored record
        // when the window is shown.
        window.show();
        EXPECT_EQ(shown(switchOf("BGM", true)), c.offShows) << c.stored;
        EXPECT_EQ(shown(switchOf("BGM", false)), c.onShows) << c.stored;
        window.hide();
    }
}

TEST_F(SettingOptionsTest, EverySwitchIsAPairAtOnePlace) {
    window.initialize();
    const std::vector<std::string> keys = {"sound",
                                           "BGM",
                                           "battleOverVibrate",
                                           "push_maxFate",
                                           "push_morningFateBonus",
                                           "push_noonFateBonus",
                                           "push_eveningFateBonus",
                                           "push_nightFateBonus"};
    // Eight keys with two buttons each make 16, so a switch missing from the list above would fail
    // here.
    ASSERT_EQ(window.buttons().size(), 2 * keys.size());
    for (const std::string& key : keys) {
        // The two pictures must share a corner because a press swaps one for the other. If they
        // lay apart, the switch would seem to jump.
        const plat::Bounds off = switchOf(key, true).contentBounds(), on = switchOf(key, false).contentBounds();
        EXPECT_EQ(off.xMin, on.xMin) << key;
        EXPECT_EQ(off.yMin, on.yMin) << key;
    }
}

TEST_F(SettingOptionsTest, MusicOffMutesAtOnceAndIsWrittenOnlyOnClose) {
    storeOptions(options::defaults());
    window.initialize();
    window.show();
    ASSERT_TRUE(showsOn("BGM"));
    // Taps the visible "on" picture, whose press stores false. The sound stops and the picture
    // changes now, while the file keeps true until the window closes.
    tap(switchOf("BGM", false));
    EXPECT_TRUE(context->soundtrack().isMuted());
    EXPECT_FALSE(showsOn("BGM"));
    EXPECT_EQ(savedOptions()["BGM"], true) << "nothing is written before closing";

    tap(window.closeButton());
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(shown(*window.display_obj()));
    EXPECT_EQ(savedOptions()["BGM"], false);
    EXPECT_EQ(savedOptions()["sound"], true);

    window.show();
    EXPECT_FALSE(showsOn("BGM")) << "reopening shows what was written";
    // Covers the way back: the music returns at once, without waiting for a close.
    tap(switchOf("BGM", true));
    EXPECT_FALSE(context->soundtrack().isMuted());
    EXPECT_TRUE(showsOn("BGM"));
}

TEST_F(SettingOptionsTest, SoundEffectsAndNotificationsSwitchInTheRecord) {
    storeOptions(options::defaults());
    window.initialize();
    window.show();
    tap(switchOf("sound", false));
    EXPECT_TRUE(context->sfx().isMuted());
    // Handing an entry straight to press skips the touch. The null button shows that the key and
    // the value alone decide what is stored.
    window.press({"push_nightFateBonus", false, nullptr});
    window.press({"battleOverVibrate", true, nullptr});
    // Effects and music are muted separately: switching off "sound" must leave the soundtrack
    // playing.
    EXPECT_FALSE(context->soundtrack().isMuted());
    window.hide();
    const Json saved = savedOptions();
    EXPECT_EQ(saved["sound"], false);
    EXPECT_EQ(saved["push_nightFateBonus"], false);
    EXPECT_EQ(saved["battleOverVibrate"], true);
    EXPECT_EQ(saved["push_shopRenew"], true) << "keys without a switch are kept";
}

TEST_F(SettingOptionsTest, TheBackKeyClosesAndStoresLikeTheCloseButton) {
    storeOptions(options::defaults());
    // Puts an exit handler beneath the window's own. Finding it on top again at the end shows that
    // closing removed the window's handler and nothing more.
    BackKeyScope screenKey = globals().backKeys.push(BackHandler::exitGame());
    window.initialize();
    window.show();
    window.show();  // a second show keeps the handler found at the first
    window.press({"BGM", false, nullptr});
    pressBack();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(savedOptions()["BGM"], false);
    EXPECT_TRUE(globals().backKeys.top().isExit());
}

TEST_F(SettingOptionsTest, TheSocialButtonsNeverShow) {
    storeOptions(options::defaults());
    window.initialize();
    EXPECT_FALSE(shown(window.fblinkButton()));
    window.show();
    // A press updates the window's pictures, so the buttons are checked again after it and not
    // just after opening.
    window.press({"sound", false, nullptr});
    EXPECT_FALSE(shown(window.fblinkButton()));
    EXPECT_FALSE(shown(window.fbUnlinkButton()));
}

TEST_F(SettingOptionsTest, OutsidePagesOpenOnlyForWebAddresses) {
    window.initialize();
    window.show();
    window.openPage(SettingOptions::kHelpPage);
    window.openPage(SettingOptions::kServiceCenterPage);
    window.openPage(SettingOptions::kPolicyPage);
    // Three pages are asked for and two calls recorded: the https and http addresses pass and the
    // file address does not. Comparing the whole list also checks the order.
    EXPECT_EQ(rt.device().recordedCalls(),
              (std::vector<std::string>{"openURL https://help.example/", "openURL http://cs.example/ask"}));
}

TEST_F(SettingOptionsTest, ResetAndAccountOpenTheHostedPopups) {
    // The player is loaded first because the account popup shows the player's id, "u1", checked at
    // the end.
    loadPlayer();
    window.initialize();
    window.show();
    EXPECT_FALSE(shown(*window.serverReset().display_obj()));
    window.showServerReset();
    EXPECT_TRUE(shown(*window.serverReset().display_obj()));
    // Closed before the account popup opens, so the two hosted popups are not open together.
    window.serverReset().close();
    window.showAccount();
    EXPECT_TRUE(shown(*window.account().display_obj()));
    EXPECT_EQ(window.account().objectId(), "u1");
}

}  // namespace
}  // namespace ov::test
