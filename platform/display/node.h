#pragma once
// Display objects: reference-counted nodes of the retained display list.
// A parent holds its children; removeSelf detaches and releases. Each node
// carries an optional owner link (the game object it belongs to), a collision
// category and a property bag, as the game's dynamic records did.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/listeners.h"
#include "platform/app/tween.h"
#include "platform/display/canvas.h"
#include "platform/display/geometry.h"
#include "platform/display/touch.h"
#include "platform/json/json_util.h"

namespace plat {

enum class BlendMode { Normal, Add, Multiply, Screen };
enum class FilterKind { None, Brightness, Grayscale, Hue };

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // From the game's 0-255 triples.
    static Color rgb255(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color&) const = default;
};

// An image mask with its own placement relative to the masked object: the
// image (a file path) is centred on the object's origin, then moved, scaled
// and rotated by these fields. Its luminance is the coverage; outside the
// image nothing shows.
struct Mask {
    std::string image;
    double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0;
};

class DisplayObject;
class Group;

// Base of the game objects a node can belong to (its owner link); game code
// casts it to the interfaces it needs.
class NodeOwner {
public:
    virtual ~NodeOwner() = default;
};

// What the physics world attaches to a node: told when the node is moved
// directly, so the body follows it; game code drives the body through it.
class BodyLink {
public:
    virtual ~BodyLink() = default;
    virtual void nodeMoved(DisplayObject& node) = 0;
    // Points per second.
    virtual void setLinearVelocity(double vx, double vy) = 0;
    virtual bool isBodyActive() const = 0;
    virtual void setBodyActive(bool active) = 0;
};

using EventListener = std::function<bool(const Json& event)>;

class DisplayObject : public Tweenable, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) {
        x_ = v;
        moved();
    }
    void setY(double v) {
        y_ = v;
        moved();
    }
    void setPosition(double x, double y) {
        x_ = x;
        y_ = y;
        moved();
    }
    // Overridable: some objects move their followers along.
    virtual void translate(double dx, double dy) { setPosition(x_ + dx, y_ + dy); }

    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    void rotate(double degrees) { rotation_ += degrees; }
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    void setXScale(double v) { xScale_ = v; }
    void setYScale(double v) { yScale_ = v; }
    void setScale(double sx, double sy) {
        xScale_ = sx;
        yScale_ = sy;
    }
    void scale(double fx, double fy) {
        xScale_ *= fx;
        yScale_ *= fy;
    }

    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    void setAnchor(double ax, double ay) {
        anchorX_ = ax;
        anchorY_ = ay;
    }
    void setAnchorX(double ax) { anchorX_ = ax; }
    void setAnchorY(double ay) { anchorY_ = ay; }

    double alpha() const { return alpha_; }
    void setAlpha(double a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Alpha-0 objects still take touches unless they opt out.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool v) { hitTestable_ = v; }

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    const Color& fillColor() const { return fill_; }
    void setFillColor(const Color& c) { fill_ = c; }

    // For the hue filter the value is the rotation angle in degrees; for
    // brightness the amount added (-1..1); for grayscale the mix (0..1).
    FilterKind filter() const { return filter_; }
    double filterIntensity() const { return filterIntensity_; }
    void setFilter(FilterKind kind, double intensity = 1) {
        filter_ = kind;
        filterIntensity_ = intensity;
    }
    void clearFilter() {
        filter_ = FilterKind::None;
        filterIntensity_ = 0;
    }

    const Mask* mask() const { return mask_.get(); }
    Mask* mask() { return mask_.get(); }
    void setMask(Mask mask) { mask_ = std::make_unique<Mask>(std::move(mask)); }
    void clearMask() { mask_.reset(); }

    Group* parent() const { return parent_; }
    // Detaches from the parent, which releases its hold. Safe to call twice.
    void removeSelf();
    bool isRemoved() const { return removed_; }
    void toFront();
    void toBack();

    // The game object this node belongs to, and its collision category.
    void setOwner(std::weak_ptr<NodeOwner> owner) { owner_ = std::move(owner); }
    std::shared_ptr<NodeOwner> owner() const { return owner_.lock(); }
    template <typename T>
    std::shared_ptr<T> ownerAs() const {
        return std::dynamic_pointer_cast<T>(owner_.lock());
    }
    const std::string& collisionCategory() const { return category_; }
    void setCollisionCategory(std::string c) { category_ = std::move(c); }

    // Free-form fields the game hangs on a node ("class", "cType", "posX", "tag", ...).
    Json& props() { return props_; }
    const Json& props() const { return props_; }

    // Custom events ("hp", "mp", ...). A listener returning true stops the dispatch.
    ListenerId addEventListener(const std::string& name, EventListener listener);
    bool removeEventListener(const std::string& name, ListenerId id);
    bool dispatchEvent(const std::string& name, const Json& event);
    bool hasEventListeners(const std::string& name) const;

    void setBodyLink(BodyLink* link) { body_ = link; }
    BodyLink* bodyLink() const { return body_; }

    double tweenGet(TweenProperty property) const override;
    void tweenSet(TweenProperty property, double value) override;

    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

    // Geometry. Local coordinates are the node's own, before its x/y,
    // rotation and scale; content coordinates are the stage's.
    // The node's own extent in local coordinates, anchor applied.
    virtual Bounds localBounds() const { return {}; }
    double contentWidth() const { return localBounds().width(); }
    double contentHeight() const { return localBounds().height(); }
    // Position, rotation, scale.
    Affine localTransform() const { return Affine::place(x_, y_, rotation_, xScale_, yScale_); }
    // Local -> content, through every parent.
    Affine contentTransform() const;
    Bounds contentBounds() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
    // Adds the node's extent, mapped by toTarget, to out.
    virtual void addBounds(const Affine& toTarget, Bounds& out) const;
    // Whether a local point lies on the node (groups: never themselves).
    virtual bool hitsLocal(Point p) const { return localBounds().contains(p); }
    // Whether a content point falls where the node's image mask shows (true without a mask).
    bool maskAdmits(Point content) const;
    // Visible unless it or a parent is hidden.
    bool isShownOnStage() const;

    // Draws the node (and its children) when visible; parent holds what the
    // parents set (transform, alpha, inherited blend/filter, mask).
    void render(const DrawContext& parent) const;

    // Touch and tap listeners (see platform/input for the dispatch).
    ListenerId addTouchListener(TouchListener listener);
    bool removeTouchListener(ListenerId id);
    bool hasTouchListeners() const;
    ListenerId addTapListener(TapListener listener);
    bool removeTapListener(ListenerId id);
    bool hasTapListeners() const;
    // Tells the listeners; returns whether one consumed the event.
    bool deliverTouch(TouchEvent event);
    bool deliverTap(TapEvent event);

protected:
    // Draws the node's own content; ctx already includes its transform.
    virtual void drawContent(const DrawContext& /*ctx*/) const {}
    // The clip a node puts on what it draws (its mask), or null.
    virtual std::shared_ptr<const MaskState> clipFor(const Affine& contentFromLocal) const;
    // The clip state of the last frame when no batch holds it any more, else a
    // fresh one: a masked node draws without allocating once warm.
    MaskState& reusableClip() const;
    const std::shared_ptr<MaskState>& lastClip() const { return clip_; }
    // Where a local extent sits for a given anchor and size.
    Bounds anchoredBox(double width, double height) const {
        return Bounds::of(-anchorX_ * width, -anchorY_ * height, (1 - anchorX_) * width, (1 - anchorY_) * height);
    }

private:
    friend class Group;
    void moved() {
        if (body_) body_->nodeMoved(*this);
    }

    double x_ = 0, y_ = 0, rotation_ = 0, xScale_ = 1, yScale_ = 1;
    double anchorX_ = 0.5, anchorY_ = 0.5, alpha_ = 1;
    bool visible_ = true, hitTestable_ = true, removed_ = false;
    BlendMode blend_ = BlendMode::Normal;
    Color fill_;
    FilterKind filter_ = FilterKind::None;
    double filterIntensity_ = 0;
    std::unique_ptr<Mask> mask_;
    // Kept from frame to frame; it also keeps the mask's texture loaded.
    mutable std::shared_ptr<MaskState> clip_;
    Group* parent_ = nullptr;
    std::weak_ptr<NodeOwner> owner_;
    std::string category_;
    Json props_ = Json::object();
    std::unique_ptr<std::map<std::string, ListenerList<EventListener>>> events_;
    struct InputListeners;
    std::unique_ptr<InputListeners> input_;
    BodyLink* body_ = nullptr;
};

class Group : public DisplayObject {
public:
    ~Group() override;

    // Inserting an object that has a parent moves it here, on top.
    void insert(std::shared_ptr<DisplayObject> child);
    // Inserts at a 0-based index (clamped), moving it from any previous parent.
    void insert(int index, std::shared_ptr<DisplayObject> child);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // 0-based; null when out of range.
    std::shared_ptr<DisplayObject> child(int index) const;
    int indexOf(const DisplayObject* child) const;
    void remove(DisplayObject* child);
    void removeAllChildren();
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // When on, the group's anchor applies to its children's bounds.
    bool anchorChildren() const { return anchorChildren_; }
    void setAnchorChildren(bool on) { anchorChildren_ = on; }

    // Children's local coordinates -> the group's parent's.
    Affine childTransform() const;
    // The children's extent in the group's coordinates.
    Bounds localBounds() const override;
    void addBounds(const Affine& toTarget, Bounds& out) const override;
    bool hitsLocal(Point) const override { return false; }
    // Whether a content point may reach the children (containers clip).
    virtual bool admitsPoint(Point /*content*/) const { return true; }

protected:
    void drawContent(const DrawContext& ctx) const override;
    // Moves children so the anchor lands on the origin when anchorChildren is on.
    Point childOffset() const;

private:
    friend class DisplayObject;
    void detach(DisplayObject* child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool anchorChildren_ = false;
};

template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace plat
