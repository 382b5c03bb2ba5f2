/*
 * Turns touches on a button into a press, a release or a cancel, and swaps its two faces to match.
 * Button::onTouch follows a touch from Began, when it takes the focus, to its end, with pressed_
 * and touchId_ as the state. A drag that goes far enough inside a scroll view is handed to that
 * view. cancelPress ends a press early, for instance when the button is disabled.
 */
#include "platform/widget/button.h"

#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/widget/scroll_view.h"

namespace plat {

namespace {

std::shared_ptr<DisplayObject> face(const ButtonOptions& o, const std::string& frame,
                                    const std::shared_ptr<DisplayObject>& fallback) {
    if (frame.empty()) return fallback;
    // A named frame that the sheet lacks, or one given without a sheet, yields no face at all; the
    // fallback serves only an empty name.
    int index = o.sheet ? o.sheet->frameIndex(frame) : 0;
    return index ? Image::fromSheet(o.sheet, index) : nullptr;
}

ScrollView* scrollingAncestor(const DisplayObject& node) {
    for (Group* p = node.parent(); p; p = p->parent())
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    return nullptr;
}

// Only the axes the view scrolls count, so a sideways drag in a vertical list stays with the
// button.
bool isDragFor(const ScrollView& view, const TouchEvent& e) {
    return (view.scrollsVertically() && std::fabs(e.y - e.yStart) > ScrollView::kDragThreshold) ||
           (view.scrollsHorizontally() && std::fabs(e.x - e.xStart) > ScrollView::kDragThreshold);
}

}  // namespace

std::shared_ptr<Button> Button::create(ButtonOptions options) { return make<Button>(std::move(options)); }

Button::Button(ButtonOptions options) : options_(std::move(options)) {
    normal_ = face(options_, options_.defaultFrame, options_.defaultFace);
    over_ = face(options_, options_.overFrame, options_.overFace);
    if (normal_) Group::insert(normal_);
    if (over_) Group::insert(over_);
    showPressed(false);
    addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

void Button::setEnabled(bool enabled) {
    // No event is at hand here, so the cancel is reported with the last touch seen.
    if (!enabled && pressed_) cancelPress(lastTouch_);
    enabled_ = enabled;
}

void Button::showPressed(bool pressed) {
    // Without a pressed frame the normal one stays up.
    if (normal_) normal_->setVisible(!pressed || !over_);
    if (over_) over_->setVisible(pressed);
}

bool Button::contains(double x, double y) const {
    // Measured on the normal face even while it is hidden, so the target does not change with the
    // look of the press.
    const auto& face = normal_ ? normal_ : over_;
    return face && face->contentBounds().contains({x, y});
}

void Button::notify(const ButtonCallback& callback, TouchPhase phase, const TouchEvent& e) {
    if (!callback) return;
    callback(ButtonEvent{phase, e.x, e.y, e.xStart, e.yStart, e.id, this});
}

void Button::cancelPress(const TouchEvent& event) {
    if (!pressed_) return;
    pressed_ = false;
    showPressed(false);
    notify(options_.onEvent, TouchPhase::Cancelled, event);
}

bool Button::onTouch(const TouchEvent& e) {
    if (!enabled_) return false;
    // Holds a reference for the whole call: a callback may drop the last other one, as an alert
    // does when its button removes the whole box.
    auto keepAlive = self();
    if (e.phase == TouchPhase::Began) {
        pressed_ = true;
        touchId_ = e.id;
        lastTouch_ = e;
        Runtime::current().input().setFocus(keepAlive, e.id);
        showPressed(true);
        notify(options_.onPress, TouchPhase::Began, e);
        notify(options_.onEvent, TouchPhase::Began, e);
        return true;
    }
    if (!pressed_ || e.id != touchId_) return false;
    lastTouch_ = e;
    switch (e.phase) {
        case TouchPhase::Moved:
            showPressed(contains(e.x, e.y));
            notify(options_.onEvent, TouchPhase::Moved, e);
            // The callback may have handed the touch on already.
            if (pressed_)
                if (ScrollView* view = scrollingAncestor(*this); view && isDragFor(*view, e)) view->takeFocus(e);
            return true;
        case TouchPhase::Ended:
            // Cleared before the callbacks, so an onRelease that disables the button does not
            // report a cancel as well.
            pressed_ = false;
            showPressed(false);
            if (contains(e.x, e.y)) {
                notify(options_.onRelease, TouchPhase::Ended, e);
                notify(options_.onEvent, TouchPhase::Ended, e);
            } else {
                notify(options_.onEvent, TouchPhase::Cancelled, e);
            }
            return true;
        default: cancelPress(e); return true;
    }
}

}  // namespace plat
