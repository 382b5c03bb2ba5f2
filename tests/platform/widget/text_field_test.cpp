/*
 * Sends text and raw keys through the runtime to a text field and checks what the field keeps and
 * what reaches the game's own key listeners. Text comes in through dispatchText and keys through
 * deliverRawKey, so a key such as z changes no text by itself. The listener logs each phase with
 * the text at that moment.
 */
#include "platform/widget/text_field.h"

#include "widget_fixture.h"

namespace plat::testing {
namespace {

class TextFieldTest : public WidgetTest {
protected:
    std::shared_ptr<TextField> field(double x, double y, int maxLength = 0) {
        TextFieldOptions options;
        options.maxLength = maxLength;
        options.listener = [this](const TextFieldEvent& e) {
            // Looked up by the phase's numeric value, so it must follow the order of that enum.
            const char* phase[] = {"began", "editing", "submitted", "ended"};
            log.push_back(std::string(phase[static_cast<int>(e.phase)]) + ":" + e.text);
        };
        auto f = TextField::create(std::move(options));
        f->setPosition(x, y);
        rt.stage().insert(f);
        return f;
    }
    void tap(double x, double y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }
    void key(const std::string& name) {
        rt.app().deliverRawKey(name, KeyPhase::Down);
        rt.app().deliverRawKey(name, KeyPhase::Up);
    }
};

TEST_F(TextFieldTest, ATapFocusesAndTypedTextAndBackspaceEditByCharacters) {
    auto f = field(480, 320);
    int gameKeys = 0;
    // Counts key presses only and returns true for them, because ++gameKeys is never zero here;
    // releases give false.
    rt.app().addKeyListener([&](const KeyEvent& e) { return e.phase == KeyPhase::Down && ++gameKeys; });
    tap(480, 320);
    EXPECT_TRUE(f->isFocused());
    rt.app().dispatchText("AB");
    rt.app().dispatchText("쿠폰");
    // Removes 폰 as one character, though it takes three bytes in UTF-8.
    key("backspace");
    key("z");
    EXPECT_EQ(f->text(), "AB쿠");
    EXPECT_EQ(gameKeys, 0) << "keys typed into the field stay there";
    key("return");
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(log, (Log{"began:", "editing:AB", "editing:AB쿠폰", "editing:AB쿠", "submitted:AB쿠", "ended:AB쿠"}));
    key("z");
    EXPECT_EQ(gameKeys, 1);
}

TEST_F(TextFieldTest, TheBackKeyStillReachesTheGame) {
    auto f = field(480, 320);
    int back = 0;
    rt.app().addKeyListener(
        [&](const KeyEvent& e) { return e.keyName == "back" && e.phase == KeyPhase::Up && ++back; });
    f->focus();
    // The raw name escape arrives as back, and the listener counts its Up phase.
    key("escape");
    EXPECT_EQ(back, 1);
}

TEST_F(TextFieldTest, MaxLengthCountsCharacters) {
    auto f = field(480, 320, 4);
    f->focus();
    rt.app().dispatchText("가나다라마");
    EXPECT_EQ(f->text(), "가나다라");
    f->setText("123456");
    EXPECT_EQ(f->text(), "1234");
}

TEST_F(TextFieldTest, OneFieldHasTheFocusAtATime) {
    auto a = field(480, 200), b = field(480, 400);
    a->focus();
    b->focus();
    EXPECT_FALSE(a->isFocused());
    rt.app().dispatchText("x");
    EXPECT_EQ(a->text(), "");
    EXPECT_EQ(b->text(), "x");
}

TEST_F(TextFieldTest, AHiddenOrMovedAwayFieldLetsTheKeyboardGo) {
    int gameKeys = 0;
    rt.app().addKeyListener([&](const KeyEvent& e) { return e.phase == KeyPhase::Down && ++gameKeys; });
    auto f = field(480, 320);
    f->focus();
    f->setX(3480);  // off the screen, as the coupon popup parks it
    // The key itself must reach the game: the field has to give up the focus before the key is
    // handed out, not after.
    key("z");
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(gameKeys, 1);

    f->setX(480);
    f->focus();
    f->setVisible(false);
    rt.app().dispatchText("q");
    EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(f->isFocused());
}

}  // namespace
}  // namespace plat::testing
