/*
 * Routes each touch phase to the display objects and makes taps out of short touches. A record per
 * finger id, kept in active_ from began until ended or cancelled, holds the start point and the
 * focus. A phase goes to the focused object if there is one, else to the hit objects front to
 * back, then to the global listeners.
 */
#include "platform/input/input.h"

#include <cmath>

namespace plat {

Input::Input(std::shared_ptr<Group> root, std::function<double()> now) : root_(std::move(root)), now_(std::move(now)) {}

namespace {

bool onStage(const DisplayObject* node, const Group* root) {
    for (; node; node = node->parent()) {
        if (node == root) return true;
    }
    return false;
}

void collectHits(const Group& group, Point content, std::vector<std::shared_ptr<DisplayObject>>& out) {
    const auto& kids = group.children();
    // Later children are drawn over earlier ones, so walking backwards gives front to back order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const auto& child = *it;
        // Skipping a group here skips everything inside it as well.
        if (!child->isVisible() || !child->maskAdmits(content)) continue;
        if (auto* sub = dynamic_cast<Group*>(child.get())) {
            if (!sub->admitsPoint(content)) continue;
            std::size_t before = out.size();
            collectHits(*sub, content, out);
            // A group counts as hit only through its content: it is added when the recursion made
            // the list longer, and after those children, so they are offered the touch first.
            if (out.size() > before && sub->isHitTestable()) out.push_back(child);
        } else if (child->isHitTestable() && child->hitsLocal(child->contentToLocal(content))) {
            out.push_back(child);
        }
    }
}

}  // namespace

std::vector<std::shared_ptr<DisplayObject>> Input::hitObjects(double x, double y) const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    if (root_ && root_->isVisible()) collectHits(*root_, {x, y}, out);
    return out;
}

void Input::setFocus(const std::shared_ptr<DisplayObject>& target, int id) {
    if (!target) {
        // Looked up without creating an entry, because an entry in active_ counts as a finger that
        // is down.
        if (auto it = active_.find(id); it != active_.end()) it->second.focus.reset();
        return;
    }
    active_[id].focus = target;
}

DisplayObject* Input::focus(int id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.focus.lock().get();
}

bool Input::touch(TouchPhase phase, double x, double y, int id) {
    if (phase == TouchPhase::Began) {
        // A repeated began for an id already down passes this check and restarts its start point.
        if (!multitouch_ && !active_.empty() && !active_.count(id)) return false;
        ActiveTouch& fresh = active_[id];
        fresh.xStart = x;
        fresh.yStart = y;
    } else if (!active_.count(id)) {
        return false;  // a touch we never saw begin (or a second finger we ignored)
    }
    ActiveTouch& state = active_[id];
    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.xStart = state.xStart;
    event.yStart = state.yStart;
    event.id = id;
    event.time = now_ ? now_() : 0;
    bool consumed = dispatch(event, state);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        double moved = std::hypot(x - state.xStart, y - state.yStart);
        // The distance is taken first because state refers to the erased entry. A touch from (100,
        // 100) to (106, 108) moved exactly 10 and still taps, even if its ended phase was
        // consumed; a cancelled one does not.
        active_.erase(id);
        if (phase == TouchPhase::Ended && moved <= kTapSlop) tap(x, y);
    }
    return consumed;
}

bool Input::dispatch(const TouchEvent& event, ActiveTouch& state) {
    if (auto focused = state.focus.lock()) {
        // A focused object that left the stage gives the touch back to hit testing.
        if (onStage(focused.get(), root_.get()) && !focused->isRemoved()) return focused->deliverTouch(event);
        state.focus.reset();
    }
    // The list holds shared pointers, so a listener may remove objects from the stage while the
    // loop runs.
    for (auto& hit : hitObjects(event.x, event.y)) {
        if (hit->hasTouchListeners() && hit->deliverTouch(event)) return true;
    }
    return global_.dispatchUntil([](bool handled) { return handled; }, event);
}

void Input::tap(double x, double y) {
    TapEvent event;
    event.x = x;
    event.y = y;
    // Hit-tested afresh at the release point, so neither the focus nor the object that took the
    // touch matters here.
    for (auto& hit : hitObjects(x, y)) {
        if (hit->hasTapListeners() && hit->deliverTap(event)) return;
    }
}

}  // namespace plat
