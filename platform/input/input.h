#pragma once
// Touch input: hit-tests the display list front to back and hands each
// touch to the objects under it until one consumes it; what no object takes
// goes to the global (runtime) listeners. An object with the focus for a
// touch gets all its later phases, wherever they are. Taps follow an "ended"
// that stayed near its start. Containers and image masks limit where their
// content is hit. Coordinates are content points (960 x 640).

#include <map>
#include <memory>
#include <vector>

#include "platform/app/listeners.h"
#include "platform/display/node.h"

namespace plat {

class Input {
public:
    // root: the stage. now: the clock for event times (may be empty).
    explicit Input(std::shared_ptr<Group> root, std::function<double()> now = {});

    // Delivers one touch phase now; returns whether something consumed it.
    bool touch(TouchPhase phase, double x, double y, int id = 0);

    // All later phases of touch `id` go to `target` only; null gives the touch back.
    void setFocus(const std::shared_ptr<DisplayObject>& target, int id = 0);
    DisplayObject* focus(int id = 0) const;

    // Off (the default): a second finger is ignored while one is down.
    void setMultitouch(bool on) { multitouch_ = on; }
    bool multitouch() const { return multitouch_; }

    // Listeners for touches no object consumed.
    ListenerId addGlobalTouchListener(TouchListener listener) { return global_.add(std::move(listener)); }
    bool removeGlobalTouchListener(ListenerId id) { return global_.remove(id); }

    // Objects a content point lands on, front to back; groups follow their hit children.
    std::vector<std::shared_ptr<DisplayObject>> hitObjects(double x, double y) const;

    // How far (points) a touch may move and still count as a tap.
    static constexpr double kTapSlop = 10;

private:
    struct ActiveTouch {
        double xStart = 0, yStart = 0;
        std::weak_ptr<DisplayObject> focus;
    };
    bool dispatch(const TouchEvent& event, ActiveTouch& state);
    void tap(double x, double y);

    std::shared_ptr<Group> root_;
    std::function<double()> now_;
    std::map<int, ActiveTouch> active_;
    ListenerList<TouchListener> global_;
    bool multitouch_ = false;
};

}  // namespace plat
