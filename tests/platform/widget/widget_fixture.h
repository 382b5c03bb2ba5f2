/*
 * Base for the widget tests: touches go straight into the runtime's input, and button callbacks
 * append to one log in the order they fire, so a test can compare the entire sequence.
 */
#pragma once
// A headless stage on the virtual clock with a button sheet and a touch log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/button.h"

namespace plat::testing {

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        sheet = std::make_shared<ImageSheet>(std::vector<SheetFrame>{{"btn_out", 0, 0, 100, 40, 0, 0, 100, 40},
                                                                     {"btn_press", 0, 40, 100, 40, 0, 0, 100, 40}},
                                             256, 256, "images/test.png");
        const std::string font = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
        FontLibrary::shared().setMapping({{"default", font}, {"NanumGothic", font}});
    }

    // A button centred at (x, y), 100 x 40, logging every callback.
    std::shared_ptr<Button> button(Group& parent, double x, double y, const std::string& name = "b") {
        ButtonOptions options;
        options.sheet = sheet;
        options.defaultFrame = "btn_out";
        options.overFrame = "btn_press";
        options.id = name;
        // Each callback copies the name, as it outlives this call, and writes through this into
        // the log.
        options.onPress = [this, name](const ButtonEvent&) { log.push_back(name + ":press"); };
        options.onRelease = [this, name](const ButtonEvent&) { log.push_back(name + ":release"); };
        options.onEvent = [this, name](const ButtonEvent& e) { log.push_back(name + ":" + touchPhaseName(e.phase)); };
        auto b = Button::create(std::move(options));
        b->setPosition(x, y);
        parent.insert(b);
        return b;
    }

    void touch(TouchPhase phase, double x, double y) { rt.input().touch(phase, x, y); }
    // A drag from one point to another in steps, one frame apart.
    void drag(double x0, double y0, double x1, double y1, int steps = 5, bool lift = true) {
        touch(TouchPhase::Began, x0, y0);
        for (int i = 1; i <= steps; ++i) {
            rt.app().advanceFrames(1);
            // Multiplies before dividing, so the last step lands exactly on the end point. For 380
            // to 180 in 4 steps the moves are at 330, 280, 230 and 180.
            touch(TouchPhase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        }
        // Comes in the same frame as the last move, so the drag still has its speed. With lift
        // false the caller ends the touch.
        if (lift) touch(TouchPhase::Ended, x1, y1);
    }

    // Declared first and so destroyed last among the fixture's members, derived ones included:
    // what they hold is let go while the runtime exists.
    TestRuntime rt;
    std::shared_ptr<ImageSheet> sheet;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace plat::testing
