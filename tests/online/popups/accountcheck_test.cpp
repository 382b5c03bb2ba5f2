/*
 * Checks the popup that shows the player's user id. Copying puts exactly the shown id on the
 * clipboard and confirms it in the language in use, and the back key closes the popup and goes
 * back to its former holder. The fixture initializes the popup once, and each test must show it
 * before acting on it.
 */
#include "online/popups/accountcheck.h"

#include "core/globals.h"
#include "platform/services/clipboard.h"
#include "tests/online/popups/popup_fakes.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

class AccountCheckTest : public testing::PopupTest {
protected:
    AccountCheckTest() { popup.initialize(); }
    // Members are built in declaration order, so clipboard has to stand before popup, whose
    // constructor is given it.
    plat::FakeClipboard clipboard;
    AccountCheck popup{context, network, ui, clipboard};
};

TEST_F(AccountCheckTest, CopyPutsExactlyTheUserIdOnTheClipboard) {
    network.userId = "Xy7AbC12de";
    popup.show();
    EXPECT_EQ(popup.idText().text(), "Xy7AbC12de");
    popup.copy();
    EXPECT_EQ(clipboard.copies, (std::vector<std::string>{"Xy7AbC12de"}));
    EXPECT_EQ(ui.events.back(), "popup 복사되었습니다.");
}

TEST_F(AccountCheckTest, EnglishCopiedNote) {
    gateway.language = kLanguageEnglish;
    popup.show();
    popup.copy();
    EXPECT_EQ(ui.events.back(), "popup Copied.");
}

TEST_F(AccountCheckTest, BackKeyClosesAndThePreviousHandlerIsBack) {
    int villageBacks = 0;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&] { ++villageBacks; }));
    popup.show();
    popup.show();  // a second show must not save its own handler
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(popup.display_obj()->isVisible());
    // The first press closed the popup, so this one reaches the handler pushed at the start. Had
    // the second show stacked the popup's handler again, villageBacks would still be 0.
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(villageBacks, 1);
}

}  // namespace
}  // namespace ov
