// The close button: at the top-left corner, calling the latest close
// callback, each instance with its own button and callback.
#include "core/ui/xbutton.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

class XButtonTest : public testing::UiTest {
protected:
    void tapCorner() {
        runtime.input().touch(plat::TouchPhase::Began, 34, 33);
        runtime.input().touch(plat::TouchPhase::Ended, 34, 33);
    }
    std::vector<std::string> closed;
};

TEST_F(XButtonTest, SitsAtTheCornerAndALaterInitializeOnlyReplacesTheCallback) {
    XButton close(context);
    EXPECT_EQ(close.display_obj(), nullptr);
    close.initialize([this] { closed.push_back("first"); });
    const auto button = close.display_obj();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), &runtime.stage());
    EXPECT_DOUBLE_EQ(button->x(), 34);
    EXPECT_DOUBLE_EQ(button->y(), 33);

    close.initialize([this] { closed.push_back("second"); });
    EXPECT_EQ(close.display_obj(), button) << "one button, a new callback";
    tapCorner();
    EXPECT_EQ(closed, std::vector<std::string>{"second"});
}

TEST_F(XButtonTest, TwoButtonsKeepTheirOwnButtonAndCallback) {
    auto first = std::make_unique<XButton>(context);
    XButton second(context);
    first->initialize([this] { closed.push_back("first"); });
    second.initialize([this] { closed.push_back("second"); });
    EXPECT_NE(first->display_obj(), second.display_obj());

    // The one made last lies on top and takes the tap.
    tapCorner();
    EXPECT_EQ(closed, std::vector<std::string>{"second"});
    second.removeAll();
    EXPECT_EQ(second.display_obj(), nullptr);
    tapCorner();
    EXPECT_EQ(closed, (std::vector<std::string>{"second", "first"}));

    // The button goes with its owner, even when someone else still holds it.
    const std::shared_ptr<plat::Button> held = first->display_obj();
    first.reset();
    EXPECT_EQ(held->parent(), nullptr);
    tapCorner();
    EXPECT_EQ(closed.size(), 2u);
}

}  // namespace
}  // namespace ov
