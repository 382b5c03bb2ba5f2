/*
 * Exercises the popup that switches language and server, from picking buttons to the restart at
 * the initial scene. The constructor opens the popup, the tests pick by tag and then call start().
 * What start() did is read from the fake gateway's ordered call list and the UI's events. A
 * changed choice must be stored and saved before the session is forgotten, while an unchanged one
 * must leave everything alone.
 */
#include "online/popups/serverreset.h"

#include "tests/online/popups/popup_fakes.h"

namespace ov {
namespace {

class ServerResetTest : public testing::PopupTest {
protected:
    ServerResetTest() {
        popup.initialize(nullptr);
        popup.show();
    }
    ServerReset popup{context, network, ui};
};

TEST_F(ServerResetTest, OpensWithNoPickAndTheStartDisabledUntilBothArePicked) {
    EXPECT_FALSE(popup.targetLng());
    EXPECT_FALSE(popup.targetLocation());
    EXPECT_FALSE(popup.startEnabled());
    // Languages and servers share one set of tags: 2 sets the language and 4 the server. One pick
    // alone is not enough to enable the start.
    popup.pick(2);
    EXPECT_FALSE(popup.startEnabled());
    popup.pick(4);
    EXPECT_TRUE(popup.startEnabled());
    for (const auto& button : popup.buttons()) {
        const bool picked = button.tag == 2 || button.tag == 4;
        EXPECT_EQ(button.pressed->isVisible(), picked) << button.tag;
        EXPECT_EQ(button.normal->isVisible(), !picked) << button.tag;
        const plat::Color expected = picked ? plat::Color::rgb255(0, 65, 118) : plat::Color{1, 1, 1, 1};
        EXPECT_TRUE(button.text->fillColor() == expected) << button.tag;
    }
}

TEST_F(ServerResetTest, SamePicksOnlyClose) {
    // These equal the fakes' starting values, so start() finds nothing to change and neither saves
    // nor leaves the scene.
    popup.pick(kLanguageKorean);
    popup.pick(kServerAsia);
    popup.start();
    EXPECT_FALSE(popup.display_obj()->isVisible());
    EXPECT_TRUE(network.calls.empty());
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(network.resourceVersion, 43);
    EXPECT_TRUE(network.sessionToken);
}

TEST_F(ServerResetTest, LocationChangeKeepsThePacksDropsTheSessionAndRestarts) {
    popup.pick(kLanguageKorean);
    popup.pick(kServerGlobal);
    popup.start();
    // The resource version depends on the language alone, so a server change must keep it at 43.
    EXPECT_EQ(network.resourceVersion, 43);
    EXPECT_FALSE(network.sessionToken);
    EXPECT_EQ(network.calls,
              (std::vector<std::string>{"setServerLocation 4", "saveLanguageServerSettings", "forgetSession"}));
    EXPECT_EQ(ui.events, (std::vector<std::string>{"gotoScene scene.initscene"}));
}

TEST_F(ServerResetTest, LanguageChangeClearsThePacksFirst) {
    popup.pick(kLanguageEnglish);
    popup.pick(kServerAsia);
    popup.start();
    EXPECT_FALSE(network.resourceVersion);
    // The comparison covers the whole list, so it fixes the order and also shows that the
    // unchanged server is not written.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"clearResourceVersion", "setLanguage 2",
                                                       "saveLanguageServerSettings", "forgetSession"}));
    EXPECT_EQ(ui.events.back(), "gotoScene scene.initscene");
}

TEST_F(ServerResetTest, CurrentChoiceNamesTheServerThenTheLanguage) {
    // Setting the fields directly leaves the popup's text stale until refresh() reads them again.
    gateway.language = kLanguageEnglish;
    network.location = kServerGlobal;
    popup.refresh();
    EXPECT_EQ(popup.currentChoice().text(), "Now: Global Server / Language English");
    gateway.language = kLanguageKorean;
    network.location = kServerAsia;
    popup.refresh();
    EXPECT_EQ(popup.currentChoice().text(), "현재: Asia(한국) Server / 언어 한국어");
}

TEST_F(ServerResetTest, PicksSurviveAReopening) {
    popup.pick(1);
    popup.close();
    popup.show();
    // Neither close() nor show() resets the picks, and the reopened popup still draws the button
    // as pressed.
    EXPECT_EQ(popup.targetLng(), 1);
    EXPECT_TRUE(popup.buttons()[0].pressed->isVisible());
}

}  // namespace
}  // namespace ov
