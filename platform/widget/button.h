#pragma once
// Image button: two frames of an image sheet (or two display objects), the
// normal one and the one shown while pressed. A press takes the touch focus; moving off the button
// shows the normal frame again but keeps the press, and only a release on the
// button counts. Inside a scroll view, a drag of more than 10 points along a
// scrolling axis hands the touch to the scroll view and cancels the press.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/image.h"
#include "platform/display/node.h"

namespace plat {

class Button;

struct ButtonEvent {
    // Ended only for a release on the button; a release elsewhere, or a touch
    // taken by a scroll view, arrives as Cancelled.
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0, xStart = 0, yStart = 0;
    int touchId = 0;
    Button* target = nullptr;
};

using ButtonCallback = std::function<void(const ButtonEvent&)>;

struct ButtonOptions {
    std::shared_ptr<ImageSheet> sheet;
    // Frame names; a name the sheet lacks leaves that state without an image.
    std::string defaultFrame, overFrame;
    // Faces to use where no frame is given (engine-drawn controls).
    std::shared_ptr<DisplayObject> defaultFace, overFace;
    ButtonCallback onPress;  // the press began
    ButtonCallback onRelease;  // released on the button
    ButtonCallback onEvent;  // every phase, after onPress/onRelease
    std::string id;
};

class Button : public Group {
public:
    // Centred on its position, sized by its frames.
    static std::shared_ptr<Button> create(ButtonOptions options);
    explicit Button(ButtonOptions options);

    const std::string& id() const { return options_.id; }
    void setId(std::string id) { options_.id = std::move(id); }

    // A disabled button shows its normal frame, lets touches through and
    // calls nothing; disabling it during a press cancels the press.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }

    // Ends a running press as Cancelled (the scroll view calls it when it
    // takes the touch).
    void cancelPress(const TouchEvent& event);

private:
    bool onTouch(const TouchEvent& event);
    void showPressed(bool pressed);
    void notify(const ButtonCallback& callback, TouchPhase phase, const TouchEvent& event);
    bool contains(double x, double y) const;

    ButtonOptions options_;
    std::shared_ptr<DisplayObject> normal_, over_;
    bool enabled_ = true;
    bool pressed_ = false;
    int touchId_ = 0;
    TouchEvent lastTouch_;
};

}  // namespace plat
