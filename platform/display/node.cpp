/*
 * Keeps the display tree and carries placement, drawing, masking, listeners and tweens through it.
 * Groups own their children by shared pointer while a child holds a plain pointer back, so both
 * sides must change together. Drawing runs down the tree: render derives a context from the
 * parent's, drawContent uses it, and a group hands it on to its children. Coordinate queries climb
 * through the parents instead, and include the same child offset that drawing applies, so the two
 * agree.
 */
#include "platform/display/node.h"

#include <algorithm>

#include "platform/app/error.h"
#include "platform/display/texture.h"

namespace plat {

struct DisplayObject::InputListeners {
    ListenerList<TouchListener> touch;
    ListenerList<TapListener> tap;
};

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "";
}

DisplayObject::DisplayObject() = default;
// Defined here, where InputListeners is complete, because unique_ptr needs the full type to
// destroy it.
DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    // Set before the removal, which may release the last reference and destroy this node; no
    // member may be touched after it.
    removed_ = true;
    if (parent_) parent_->remove(this);
}

void DisplayObject::toFront() {
    if (!parent_) return;
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [this](auto& c) { return c.get() == this; });
    // Later children draw over earlier ones, so the front is the end of the list. The others keep
    // their order: B in A B C D gives A C D B.
    if (it != kids.end()) std::rotate(it, it + 1, kids.end());
}

void DisplayObject::toBack() {
    if (!parent_) return;
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [this](auto& c) { return c.get() == this; });
    if (it != kids.end()) std::rotate(kids.begin(), it, it + 1);
}

ListenerId DisplayObject::addEventListener(const std::string& name, EventListener listener) {
    if (!events_) events_ = std::make_unique<std::map<std::string, ListenerList<EventListener>>>();
    return (*events_)[name].add(std::move(listener));
}

bool DisplayObject::removeEventListener(const std::string& name, ListenerId id) {
    if (!events_) return false;
    auto it = events_->find(name);
    return it != events_->end() && it->second.remove(id);
}

bool DisplayObject::dispatchEvent(const std::string& name, const Json& event) {
    if (!events_) return false;
    auto it = events_->find(name);
    if (it == events_->end()) return false;
    auto keepAlive = shared_from_this();  // a listener may remove this node
    // Stops at the first listener that returns true, and that becomes the result.
    return it->second.dispatchUntil([](bool handled) { return handled; }, event);
}

bool DisplayObject::hasEventListeners(const std::string& name) const {
    if (!events_) return false;
    auto it = events_->find(name);
    // A name keeps its entry after its last listener is removed, so finding it is not enough.
    return it != events_->end() && !it->second.empty();
}

Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    // Each parent multiplies on the left, so a point passes through this node's transform first
    // and the root's last.
    for (const Group* p = parent_; p; p = p->parent_) t = p->childTransform() * t;
    return t;
}

Bounds DisplayObject::contentBounds() const {
    Bounds out;
    addBounds(contentTransform(), out);
    return out;
}

void DisplayObject::addBounds(const Affine& toTarget, Bounds& out) const {
    out.add(toTarget.applyToBounds(localBounds()));
}

bool DisplayObject::maskAdmits(Point content) const {
    if (!mask_ || mask_->image.empty()) return true;
    auto texture = TextureCache::shared().forDrawing(mask_->image);
    if (!texture) return true;  // a mask that failed to load masks nothing
    int w = texture->width(), h = texture->height();
    Affine place = Affine::place(mask_->x, mask_->y, mask_->rotation, mask_->xScale, mask_->yScale);
    // Undoes the node's transforms, then the mask's own placement, leaving a point in image pixels
    // measured from the image centre.
    Point q = place.inverse().apply(contentToLocal(content));
    // The half shifts the centre origin to the image corner: in an image 100 wide, x = 25 gives u
    // = 0.75 and column 75, while x = 50 gives 1 and is already outside.
    double u = q.x / w + 0.5, v = q.y / h + 0.5;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    std::size_t at =
        (static_cast<std::size_t>(v * h) * static_cast<std::size_t>(w) + static_cast<std::size_t>(u * w)) * 4;
    // Tests the first byte of the four-byte pixel; any value above zero admits the point.
    return texture->pixels()[at] > 0;
}

// Looks at the visible flags alone: a node with alpha 0, or one without a parent, still counts as
// shown.
bool DisplayObject::isShownOnStage() const {
    for (const DisplayObject* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void DisplayObject::render(const DrawContext& parent) const {
    // Returning here skips the children too, as they are drawn from drawContent.
    if (!visible_ || alpha_ <= 0) return;
    DrawContext ctx = parent;
    ctx.transform = parent.transform * localTransform();
    ctx.alpha = parent.alpha * alpha_;
    // Normal and None mean "not set here", so the parent's blend or filter stays in force; a child
    // cannot use them to switch an inherited one off.
    if (blend_ != BlendMode::Normal) ctx.blend = blend_;
    if (filter_ != FilterKind::None) {
        ctx.filter = filter_;
        ctx.filterValue = filterIntensity_;
    }
    // A clip from this node replaces the inherited one for itself and its children; null keeps the
    // parent's.
    if (auto clip = clipFor(ctx.transform)) ctx.mask = std::move(clip);
    drawContent(ctx);
}

MaskState& DisplayObject::reusableClip() const {
    // A count above one means something else still holds last frame's state, and rewriting it
    // would change the clip of what was already drawn with it.
    if (!clip_ || clip_.use_count() > 1) clip_ = std::make_shared<MaskState>();
    return *clip_;
}

std::shared_ptr<const MaskState> DisplayObject::clipFor(const Affine& contentFromLocal) const {
    if (!mask_ || mask_->image.empty()) return nullptr;
    MaskState& state = reusableClip();
    // The cache is asked only when the state has no texture or the mask names another image. A
    // failed load leaves the texture null, so the next call asks again.
    if (!state.texture || state.texture->source() != mask_->image) {
        state.texture = TextureCache::shared().forDrawing(mask_->image);
        if (!state.texture) return nullptr;  // a mask that failed to load (reported once) masks nothing
    }
    double w = state.texture->width(), h = state.texture->height();
    Affine place = Affine::place(mask_->x, mask_->y, mask_->rotation, mask_->xScale, mask_->yScale);
    // Read from right to left: content to local, local to image pixels around the centre, pixels
    // to fractions of the size, then the centre to 0.5. With a 200 wide image, x = 50 becomes 0.25
    // and then 0.75.
    state.toMask =
        Affine::translation(0.5, 0.5) * Affine::scaling(1 / w, 1 / h) * place.inverse() * contentFromLocal.inverse();
    return clip_;
}

ListenerId DisplayObject::addTouchListener(TouchListener listener) {
    if (!input_) input_ = std::make_unique<InputListeners>();
    return input_->touch.add(std::move(listener));
}

bool DisplayObject::removeTouchListener(ListenerId id) { return input_ && input_->touch.remove(id); }
bool DisplayObject::hasTouchListeners() const { return input_ && !input_->touch.empty(); }

ListenerId DisplayObject::addTapListener(TapListener listener) {
    if (!input_) input_ = std::make_unique<InputListeners>();
    return input_->tap.add(std::move(listener));
}

bool DisplayObject::removeTapListener(ListenerId id) { return input_ && input_->tap.remove(id); }
bool DisplayObject::hasTapListeners() const { return input_ && !input_->tap.empty(); }

bool DisplayObject::deliverTouch(TouchEvent event) {
    if (!hasTouchListeners()) return false;
    // A listener may drop the last outside reference to this node, which would destroy the list
    // during its own dispatch.
    auto keepAlive = shared_from_this();
    event.target = this;
    return input_->touch.dispatchUntil([](bool handled) { return handled; }, event);
}

bool DisplayObject::deliverTap(TapEvent event) {
    if (!hasTapListeners()) return false;
    auto keepAlive = shared_from_this();
    event.target = this;
    return input_->tap.dispatchUntil([](bool handled) { return handled; }, event);
}

double DisplayObject::tweenGet(TweenProperty p) const {
    switch (p) {
        case TweenProperty::X: return x_;
        case TweenProperty::Y: return y_;
        case TweenProperty::Alpha: return alpha_;
        case TweenProperty::XScale: return xScale_;
        case TweenProperty::YScale: return yScale_;
        case TweenProperty::Rotation: return rotation_;
        case TweenProperty::FilterIntensity: return filterIntensity_;
        // Without a mask the neutral placement is reported: offset and rotation 0, scale 1.
        case TweenProperty::MaskX: return mask_ ? mask_->x : 0;
        case TweenProperty::MaskY: return mask_ ? mask_->y : 0;
        case TweenProperty::MaskXScale: return mask_ ? mask_->xScale : 1;
        case TweenProperty::MaskYScale: return mask_ ? mask_->yScale : 1;
        case TweenProperty::MaskRotation: return mask_ ? mask_->rotation : 0;
    }
    return 0;
}

void DisplayObject::tweenSet(TweenProperty p, double v) {
    switch (p) {
        // Position goes through the setters so that a linked body is told, and alpha so that it is
        // clamped: an overshoot to 1.2 is stored as 1.
        case TweenProperty::X: setX(v); return;
        case TweenProperty::Y: setY(v); return;
        case TweenProperty::Alpha: setAlpha(v); return;
        case TweenProperty::XScale: xScale_ = v; return;
        case TweenProperty::YScale: yScale_ = v; return;
        case TweenProperty::Rotation: rotation_ = v; return;
        case TweenProperty::FilterIntensity: filterIntensity_ = v; return;
        default: break;
    }
    // A tween that outlives its mask has nothing to write to, so its values are dropped.
    if (!mask_) return;
    switch (p) {
        case TweenProperty::MaskX: mask_->x = v; return;
        case TweenProperty::MaskY: mask_->y = v; return;
        case TweenProperty::MaskXScale: mask_->xScale = v; return;
        case TweenProperty::MaskYScale: mask_->yScale = v; return;
        case TweenProperty::MaskRotation: mask_->rotation = v; return;
        default: return;
    }
}

Group::~Group() {
    // Children may be held elsewhere and outlive the group, so their back pointers must not be
    // left dangling.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(std::shared_ptr<DisplayObject> child) { insert(numChildren(), std::move(child)); }

void Group::insert(int index, std::shared_ptr<DisplayObject> child) {
    if (!child || child.get() == this) return;
    // A group inside its own child would make a loop that never draws to an end.
    for (const Group* up = parent_; up; up = up->parent_) {
        check(up != child.get(), "cannot insert a group into one of its own children");
    }
    // Detaching comes before clamping because the child may already be in this group. Reinserting
    // one of three children at index 3 leaves two, and the index becomes 2.
    if (child->parent_) child->parent_->detach(child.get());
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    child->removed_ = false;
    children_.insert(children_.begin() + index, std::move(child));
}

std::shared_ptr<DisplayObject> Group::child(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Group::indexOf(const DisplayObject* c) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[static_cast<std::size_t>(i)].get() == c) return i;
    return -1;
}

void Group::detach(DisplayObject* c) {
    auto it = std::find_if(children_.begin(), children_.end(), [c](auto& p) { return p.get() == c; });
    if (it == children_.end()) return;
    auto keep = std::move(*it);  // released after the vector no longer refers to it
    children_.erase(it);
    keep->parent_ = nullptr;
}

void Group::remove(DisplayObject* c) { detach(c); }

Point Group::childOffset() const {
    if (!anchorChildren_) return {};
    Bounds b;
    // Measured without the offset, since the offset is what is being worked out.
    for (auto& c : children_) c->addBounds(c->localTransform(), b);
    if (b.empty()) return {};
    // Children spanning x 10 to 110 with anchor 0.5 give -(10 + 50) = -60, which moves them to -50
    // to 50.
    return {-(b.xMin + anchorX() * b.width()), -(b.yMin + anchorY() * b.height())};
}

Affine Group::childTransform() const {
    Point o = childOffset();
    return localTransform() * Affine::translation(o.x, o.y);
}

Bounds Group::localBounds() const {
    Bounds out;
    Point o = childOffset();
    Affine shift = Affine::translation(o.x, o.y);
    for (auto& c : children_) c->addBounds(shift * c->localTransform(), out);
    return out;
}

void Group::addBounds(const Affine& toTarget, Bounds& out) const {
    Point o = childOffset();
    Affine shift = toTarget * Affine::translation(o.x, o.y);
    // Each child is mapped to the target on its own, rather than the group's whole box, so a
    // rotated group does not get a box drawn around a box.
    for (auto& c : children_) c->addBounds(shift * c->localTransform(), out);
}

void Group::drawContent(const DrawContext& ctx) const {
    Point o = childOffset();
    DrawContext inner = ctx;
    inner.transform = ctx.transform * Affine::translation(o.x, o.y);
    for (auto& c : children_) c->render(inner);
}

void Group::removeAllChildren() {
    // The list is emptied before any child is released, so a child destroyed at the end of this
    // call is no longer in the group.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        c->removed_ = true;
    }
}

}  // namespace plat
