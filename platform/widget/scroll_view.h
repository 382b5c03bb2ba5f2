#pragma once
// Scroll view: a clipped box whose inserted children scroll by dragging,
// vertically and/or horizontally, with momentum and (unless turned off) a
// bounce back past the ends. Children are placed relative to the content's
// top-left corner. Controls inside hand a touch over with takeFocus once it
// becomes a drag. A view runs on the runtime it is built with (its loop steps
// the motion, its input holds the touch) and relies on it outliving its use;
// a view that outlives the loop lets it go untouched.

#include <functional>
#include <memory>
#include <optional>

#include "platform/app/app.h"
#include "platform/app/life_token.h"
#include "platform/display/container.h"
#include "platform/display/rect.h"

namespace plat {

class Input;
class Runtime;

struct ScrollViewOptions {
    double left = 0, top = 0, width = 320, height = 480;
    // The scrollable extent; 0 = the extent of the inserted children.
    double scrollWidth = 0, scrollHeight = 0;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    bool hideScrollBar = false;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool isBounceEnabled = true;
};

struct ScrollToOptions {
    // Content offsets as contentPosition() reports them (0 = the start,
    // negative further on); an absent value keeps that axis.
    std::optional<double> x, y;
    double time = 400;  // ms; 0 moves at once
    std::function<void()> onComplete;
};

class ScrollView : public Container {
public:
    static std::shared_ptr<ScrollView> create(Runtime& runtime, const ScrollViewOptions& options);
    ScrollView(Runtime& runtime, const ScrollViewOptions& options);
    ~ScrollView() override;

    // Children scroll with the content.
    void insert(std::shared_ptr<DisplayObject> child) { content_->insert(std::move(child)); }
    Group& content() { return *content_; }

    // The content's offset: (0, 0) at the start, negative when scrolled on.
    Point contentPosition() const { return {content_->x(), content_->y()}; }
    void scrollToPosition(ScrollToOptions options);
    void setScrollWidth(double width) {
        scrollWidth_ = width;
        clampNow();
    }
    void setScrollHeight(double height) {
        scrollHeight_ = height;
        clampNow();
    }
    double scrollWidth() const;
    double scrollHeight() const;
    bool scrollsHorizontally() const { return !options_.horizontalScrollDisabled; }
    bool scrollsVertically() const { return !options_.verticalScrollDisabled; }
    bool isDragging() const { return dragging_; }

    // Hands a touch that began on a control inside over to the scroll view:
    // the control with the focus gets Cancelled and the view drags from here.
    void takeFocus(const TouchEvent& event);

    // How far a touch must travel before it is a drag.
    static constexpr double kDragThreshold = 10;

protected:
    // The content moved (table views render the rows that came into view).
    virtual void contentMoved() {}
    // A touch the view took: drags scroll; subclasses see every phase first.
    virtual void touchSeen(const TouchEvent& /*event*/, bool /*isDrag*/) {}
    // Extent of the content when no scroll size is set.
    virtual Bounds naturalExtent() const { return content_->localBounds(); }

private:
    bool onTouch(const TouchEvent& event);
    void beginDrag(const TouchEvent& event);
    void dragTo(const TouchEvent& event);
    void release();
    void step(double nowMs);
    void setContent(double x, double y);
    void clampNow();
    double minX() const;
    double minY() const;
    void updateScrollBar();
    void stopMotion();
    void startStepping();

    App& app_;
    Input& input_;
    LifeToken::Watcher loopAlive_;
    ScrollViewOptions options_;
    std::shared_ptr<Rect> background_;
    std::shared_ptr<Group> content_;
    std::shared_ptr<Rect> scrollBar_;
    double scrollWidth_ = 0, scrollHeight_ = 0;

    bool dragging_ = false;
    int touchId_ = 0;
    Point grabTouch_, grabContent_;
    Point velocity_;  // points per ms
    Point lastTouch_;
    double lastTouchTime_ = 0;

    struct Glide {
        Point from, to;
        double start = 0, duration = 0;
        std::function<void()> onComplete;
    };
    std::optional<Glide> glide_;
    bool coasting_ = false;
    double lastStep_ = 0;
    ListenerId frameListener_ = 0;
    LifeToken alive_;
};

}  // namespace plat
