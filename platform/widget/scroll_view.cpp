/*
 * Moves a content group inside a fixed box by finger, by momentum and by timed glides. A drag sets
 * the offset directly; on release the view glides back inside its limits, coasts on the last
 * finger speed, or rests. Glides and coasting share one enter-frame listener, added when motion
 * starts and removed by step once neither is running. Drags, glides and coasting all go through
 * setContent, which also updates the bar and tells subclasses.
 */
#include "platform/widget/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace plat {

namespace {

constexpr double kBounceBackMs = 300;
constexpr double kFrictionPerMs = 0.997;  // momentum kept per millisecond of coasting
// A coast starting at 1 point per ms gets down to this after about 1300 ms, as 0.997^1300 is about
// 0.02.
constexpr double kRestSpeed = 0.02;  // points per ms below which coasting stops
constexpr double kBarWidth = 4;

// Fast at first, slow at the end: half the time (t = 0.5) covers 0.75 of the way.
double easeOutQuad(double t) { return 1 - (1 - t) * (1 - t); }

// Past an end the content follows the finger at half the rate.
double resist(double value, double lowest, bool bounce) {
    if (!bounce) return std::clamp(value, lowest, 0.0);
    if (value > 0) return value / 2;
    // With lowest -200, a raw offset of -260 shows as -230.
    if (value < lowest) return lowest + (value - lowest) / 2;
    return value;
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Runtime& runtime, const ScrollViewOptions& options) {
    return make<ScrollView>(runtime, options);
}

ScrollView::ScrollView(Runtime& runtime, const ScrollViewOptions& options)
    : Container(options.width, options.height),
      app_(runtime.app()),
      input_(runtime.input()),
      loopAlive_(runtime.app().lifetime().watch()),
      options_(options),
      scrollWidth_(options.scrollWidth),
      scrollHeight_(options.scrollHeight) {
    setAnchor(0, 0);
    setPosition(options.left, options.top);
    // The background also catches drags on empty parts; hidden, it stays touchable.
    background_ = make<Rect>(options.width, options.height);
    background_->setAnchor(0, 0);
    background_->setFillColor(options.backgroundColor);
    if (options.hideBackground) background_->setAlpha(0);
    content_ = make<Group>();
    scrollBar_ = make<Rect>(kBarWidth, options.height);
    scrollBar_->setAnchor(1, 0);
    scrollBar_->setX(options.width - 1);
    scrollBar_->setFillColor(Color{0.3f, 0.3f, 0.3f, 0.6f});
    // Group::insert is named because ScrollView::insert would put these parts into content_, where
    // they would scroll along.
    Group::insert(background_);
    Group::insert(content_);
    Group::insert(scrollBar_);
    // During construction a virtual call stays in this class, so naturalExtent measures content_
    // here even when a table view is being built.
    updateScrollBar();
    addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

ScrollView::~ScrollView() {
    // Only while the loop that stepped the view is still there.
    if (frameListener_ && loopAlive_) app_.removeEnterFrame(frameListener_);
}

double ScrollView::scrollWidth() const {
    return scrollWidth_ > 0 ? scrollWidth_
                            : std::max(options_.width, naturalExtent().empty() ? 0 : naturalExtent().xMax);
}

double ScrollView::scrollHeight() const {
    return scrollHeight_ > 0 ? scrollHeight_
                             : std::max(options_.height, naturalExtent().empty() ? 0 : naturalExtent().yMax);
}

// Width 320 and scroll width 1000 give -680. The min keeps the limit at 0 when everything fits,
// and std::clamp with an upper bound of 0 needs it never to be positive.
double ScrollView::minX() const { return std::min(0.0, options_.width - scrollWidth()); }
double ScrollView::minY() const { return std::min(0.0, options_.height - scrollHeight()); }

// Holds a locked axis at 0 but does not clamp; callers do that. The position is set first because
// both the bar and a table's contentMoved read it back.
void ScrollView::setContent(double x, double y) {
    content_->setPosition(scrollsHorizontally() ? x : 0, scrollsVertically() ? y : 0);
    updateScrollBar();
    contentMoved();
}

// A drag or glide may be past an end on purpose, so a changed scroll size does not pull the
// content back under it.
void ScrollView::clampNow() {
    if (dragging_ || glide_) return;
    Point p = contentPosition();
    setContent(std::clamp(p.x, minX(), 0.0), std::clamp(p.y, minY(), 0.0));
}

void ScrollView::updateScrollBar() {
    double total = scrollHeight();
    bool shown = !options_.hideScrollBar && scrollsVertically() && total > options_.height;
    scrollBar_->setVisible(shown);
    if (!shown) return;
    double h = options_.height;
    // Height 480 and total 1920 give a bar of 120; at offset -720 travel is 0.5 and the bar sits
    // at 180. A total above the height, checked before, keeps the division below from being by
    // zero.
    double barHeight = std::max(20.0, h * h / total);
    double travel = std::clamp(-content_->y() / (total - h), 0.0, 1.0);
    scrollBar_->setSize(kBarWidth, barHeight);
    scrollBar_->setY(travel * (h - barHeight));
}

// Drops a running glide without calling its onComplete. The frame listener stays: the next step
// removes it or new motion reuses it.
void ScrollView::stopMotion() {
    glide_.reset();
    coasting_ = false;
    velocity_ = {};
}

bool ScrollView::onTouch(const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) {
        // A second finger is taken but leaves the running drag alone.
        if (dragging_) return true;
        beginDrag(e);
        touchSeen(e, false);
        return true;
    }
    if (!dragging_ || e.id != touchId_) return false;
    // Measured from where the touch began to where it is now, so it can turn false again when the
    // finger comes back.
    bool isDrag = (scrollsVertically() && std::fabs(e.y - e.yStart) > kDragThreshold) ||
                  (scrollsHorizontally() && std::fabs(e.x - e.xStart) > kDragThreshold);
    if (e.phase == TouchPhase::Moved) {
        dragTo(e);
        touchSeen(e, isDrag);
    } else {
        touchSeen(e, isDrag);
        release();
    }
    return true;
}

void ScrollView::beginDrag(const TouchEvent& e) {
    stopMotion();
    dragging_ = true;
    touchId_ = e.id;
    // Offsets are worked out from this grab point rather than added up move by move, so rounding
    // and resistance do not pile up.
    grabTouch_ = {e.x, e.y};
    grabContent_ = contentPosition();
    lastTouch_ = grabTouch_;
    lastTouchTime_ = e.time;
    input_.setFocus(self(), e.id);
}

void ScrollView::takeFocus(const TouchEvent& e) {
    if (dragging_ && touchId_ == e.id) return;
    // The Cancelled handler below may drop the last outside reference to this view.
    auto keepAlive = self();
    // The holder has to be looked up before beginDrag takes the focus. touchSeen is not called for
    // this start, so a table reports no Press for it.
    if (DisplayObject* holder = input_.focus(e.id); holder && holder != this) {
        TouchEvent cancelled = e;
        cancelled.phase = TouchPhase::Cancelled;
        holder->deliverTouch(cancelled);
    }
    beginDrag(e);
}

void ScrollView::dragTo(const TouchEvent& e) {
    double x = resist(grabContent_.x + (e.x - grabTouch_.x), minX(), options_.isBounceEnabled);
    double y = resist(grabContent_.y + (e.y - grabTouch_.y), minY(), options_.isBounceEnabled);
    double dt = e.time - lastTouchTime_;
    // Events with the same time would divide by zero; their distance is counted with the next
    // later one.
    if (dt > 0) {
        velocity_ = {(e.x - lastTouch_.x) / dt, (e.y - lastTouch_.y) / dt};
        lastTouch_ = {e.x, e.y};
        lastTouchTime_ = e.time;
    }
    setContent(x, y);
}

void ScrollView::release() {
    dragging_ = false;
    Point p = contentPosition();
    Point inside{std::clamp(p.x, minX(), 0.0), std::clamp(p.y, minY(), 0.0)};
    // Being past an end wins over speed: a fling there glides back instead of coasting.
    if (inside.x != p.x || inside.y != p.y) {
        glide_ = Glide{p, inside, app_.getTimer(), kBounceBackMs, {}};
    } else if (std::hypot(velocity_.x, velocity_.y) > kRestSpeed) {
        coasting_ = true;
    } else {
        return;
    }
    startStepping();
}

void ScrollView::startStepping() {
    // Without this the first step would count the idle time since the last motion.
    lastStep_ = app_.getTimer();
    if (frameListener_) return;
    std::weak_ptr<DisplayObject> weak = self();
    frameListener_ = app_.addEnterFrame(alive_, [weak](const FrameEvent& f) {
        if (auto view = weak.lock()) static_cast<ScrollView&>(*view).step(f.time);
    });
}

void ScrollView::scrollToPosition(ScrollToOptions options) {
    stopMotion();
    Point p = contentPosition();
    Point target{options.x.value_or(p.x), options.y.value_or(p.y)};
    // Completes before returning, and keeps a zero duration out of the division in step.
    if (options.time <= 0) {
        setContent(target.x, target.y);
        if (options.onComplete) options.onComplete();
        return;
    }
    glide_ = Glide{p, target, app_.getTimer(), options.time, std::move(options.onComplete)};
    startStepping();
}

void ScrollView::step(double now) {
    double dt = now - lastStep_;
    lastStep_ = now;
    if (glide_) {
        double t = std::clamp((now - glide_->start) / glide_->duration, 0.0, 1.0);
        double k = easeOutQuad(t);
        setContent(glide_->from.x + (glide_->to.x - glide_->from.x) * k,
                   glide_->from.y + (glide_->to.y - glide_->from.y) * k);
        if (t >= 1) {
            // The glide is cleared before the callback runs, since the callback may start a new
            // one that a later reset would wipe out.
            auto done = std::move(glide_->onComplete);
            glide_.reset();
            if (done) done();
        }
    } else if (coasting_ && dt > 0) {
        // Scaling by elapsed time keeps the slowdown alike at different frame rates: 16 ms keeps
        // about 0.953 of the speed.
        double keep = std::pow(kFrictionPerMs, dt);
        velocity_ = {velocity_.x * keep, velocity_.y * keep};
        Point p = contentPosition();
        double x = p.x + velocity_.x * dt, y = p.y + velocity_.y * dt;
        // An end stops the glide along that axis.
        if (x != std::clamp(x, minX(), 0.0)) x = std::clamp(x, minX(), 0.0), velocity_.x = 0;
        if (y != std::clamp(y, minY(), 0.0)) y = std::clamp(y, minY(), 0.0), velocity_.y = 0;
        setContent(x, y);
        if (std::hypot(velocity_.x, velocity_.y) < kRestSpeed) coasting_ = false;
    }
    if (!glide_ && !coasting_ && frameListener_) {
        app_.removeEnterFrame(frameListener_);
        frameListener_ = 0;
    }
}

}  // namespace plat
