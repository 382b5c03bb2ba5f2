#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/app/error.h"
#include "platform/app/inline_function.h"
#include "platform/app/recycling_allocator.h"
#include "platform/physics/broad_phase_keeper.h"

namespace plat {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toMetres(double x, double y) {
    return {static_cast<float>(x / PhysicsWorld::kPointsPerMetre),
            static_cast<float>(y / PhysicsWorld::kPointsPerMetre)};
}

}  // namespace

// One body: the link its display object talks to, and the engine's body.
class PhysicsWorld::Body : public BodyLink {
public:
    // The shape is checked and kept now; the engine's body may come later.
    Body(Impl& impl, const std::shared_ptr<DisplayObject>& object, std::uint64_t serial, const BodyDef& def)
        : impl_(impl),
          object_(object),
          serial_(serial),
          outline_(bodyOutline(def)),
          type_(def.type),
          sensor_(def.sensor),
          touchesAnything_(def.touchesAnything),
          density_(def.density),
          friction_(def.friction),
          bounce_(def.bounce) {
        for (const Point2& corner : outline_) {
            bounds_[0] = std::min(bounds_[0], corner.first);
            bounds_[1] = std::min(bounds_[1], corner.second);
            bounds_[2] = std::max(bounds_[2], corner.first);
            bounds_[3] = std::max(bounds_[3], corner.second);
        }
    }
    ~Body() override;
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    void create(b2World& world);
    void nodeMoved(DisplayObject& node) override;
    void setLinearVelocity(double vx, double vy) override;
    bool isBodyActive() const override { return active_; }
    void setBodyActive(bool active) override;

    // Moves the display object to where the step left the body.
    void followBody();
    bool orphaned() const {
        auto object = object_.lock();
        return !object || object->isRemoved();
    }
    std::shared_ptr<DisplayObject> object() const { return object_.lock(); }
    const std::weak_ptr<DisplayObject>& weakObject() const { return object_; }
    std::uint64_t serial() const { return serial_; }
    void applyActive() {
        if (!b2_) return;
        // Left out of the broad phase, the engine's body stays off and we move it.
        b2_->SetEnabled(active_ && !out_);
        // Switched on over a sleeping body, it must still report the contact.
        if (active_ && !out_) b2_->SetAwake(true);
    }
    void applyFilter();

    bool switchedOn() const { return b2_ && active_; }
    bool touchesAnything() const { return touchesAnything_; }
    // Whether the engine would move the body at its velocity in a step: it
    // slows one that would go farther than its limit.
    bool withinSpeedLimit() const;
    // Where the body is and will go in this step, for the keeper.
    BroadPhaseEntry entry() const;
    // Takes the body's shape out of the broad phase or puts it back.
    void keepOut(bool out);

private:
    void addShape();
    // The step's move of a body left out: what the engine does to a body with
    // no shape (its centre is its position), in the same arithmetic.
    void moveOutside();
    bool touching() const;

    Impl& impl_;
    std::weak_ptr<DisplayObject> object_;
    std::uint64_t serial_;
    BodyOutline outline_;
    BodyType type_;
    bool sensor_, touchesAnything_;
    double density_, friction_, bounce_;
    b2Body* b2_ = nullptr;
    b2Vec2 velocity_{0, 0};
    b2Vec2 last_{0, 0};  // where we last put the body or read it from
    // The outline's bounds around the origin: left, top, right, bottom.
    std::array<double, 4> bounds_{1e300, 1e300, -1e300, -1e300};
    ContactFilter filter_;  // what the shape carries, or will when it is put back
    bool limited_ = false;  // the world's filter named what it may touch
    bool out_ = false;  // out of the broad phase: the engine's body is off and we move it
    bool active_ = true;
    bool following_ = false;
};

class PhysicsWorld::Impl : public b2ContactListener {
public:
    explicit Impl(App& loop) : app(loop), world(b2Vec2(0, 0)) { world.SetContactListener(this); }

    ~Impl() override {
        // Bodies first: each unhooks its object while the engine's world still stands.
        bodies.clear();
    }

    // Runs now, or after the reports when they are being delivered.
    void whenUnlocked(InlineFunction<void()> change) {
        if (isDelivering) deferred.push_back(std::move(change));
        else change();
    }

    void BeginContact(b2Contact* contact) override { collect(contact, ContactPhase::Began); }
    void EndContact(b2Contact* contact) override { collect(contact, ContactPhase::Ended); }

    void collect(b2Contact* contact, ContactPhase phase) {
        // Contacts dropped by removing or switching off a body are not reported.
        if (!stepping) return;
        auto* a = reinterpret_cast<Body*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
        auto* b = reinterpret_cast<Body*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
        reports.push_back({phase, a->object(), b->object()});
    }

    // The body made with that serial for the object, if it is still there:
    // a change that waited may find its body gone.
    Body* find(const std::weak_ptr<DisplayObject>& object, std::uint64_t serial) {
        auto live = object.lock();
        auto it = live ? bodies.find(live.get()) : bodies.end();
        return it != bodies.end() && it->second.serial() == serial ? &it->second : nullptr;
    }

    void removeOrphans() {
        for (auto it = bodies.begin(); it != bodies.end();) {
            if (it->second.orphaned()) it = bodies.erase(it);
            else ++it;
        }
    }

    // Leaves out of the broad phase the bodies far from all they may touch
    // and puts back those coming near, before the step looks for pairs. The
    // engine's body of one left out, or one that touches nothing, is off and
    // we move it, which saves the engine's work on it in the step too.
    void keepFarBodiesOut() {
        entries.clear();
        entryBodies.clear();
        for (auto& [key, body] : bodies) {
            if (!body.switchedOn()) continue;
            // One that touches nothing has no shape: we move it unless the engine would slow it.
            if (!body.touchesAnything()) {
                body.keepOut(body.withinSpeedLimit());
                continue;
            }
            entries.push_back(body.entry());
            entryBodies.push_back(&body);
        }
        keeper.decide(entries);
        for (std::size_t i = 0; i < entries.size(); ++i) entryBodies[i]->keepOut(entries[i].out);
    }

    App& app;
    b2World world;
    FilterOf filterOf;
    // Strikes give and take bodies all the time: the bodies live in the map's
    // nodes, and the nodes are recycled.
    std::map<const DisplayObject*, Body, std::less<>, RecyclingAllocator<std::pair<const DisplayObject* const, Body>>>
        bodies;
    ListenerList<std::function<void(const ContactEvent&)>> listeners;
    // Each pair is swapped at delivery, so both keep their room from step to step.
    std::vector<ContactEvent> reports, delivering;
    std::vector<InlineFunction<void()>> deferred, running;
    BroadPhaseKeeper keeper;
    std::vector<BroadPhaseEntry> entries;
    std::vector<Body*> entryBodies;
    std::uint64_t lastSerial = 0;
    bool stepping = false;
    bool isDelivering = false;
};

PhysicsWorld::Body::~Body() {
    if (auto object = object_.lock(); object && object->bodyLink() == this) object->setBodyLink(nullptr);
    if (b2_) impl_.world.DestroyBody(b2_);
}

void PhysicsWorld::Body::create(b2World& world) {
    auto object = object_.lock();
    b2BodyDef bodyDef;
    bodyDef.type = type_ == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    bodyDef.position = last_ = toMetres(object->x(), object->y());
    bodyDef.fixedRotation = true;
    // Only a body with no velocity of its own may sleep: a sleeping body stops.
    bodyDef.allowSleep = velocity_ == b2Vec2(0, 0);
    bodyDef.enabled = active_;
    bodyDef.linearVelocity = velocity_;
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2_ = world.CreateBody(&bodyDef);
    // A body that touches nothing has no shape in the engine, so the broad
    // phase never holds it: it only moves.
    applyFilter();
    if (touchesAnything_) addShape();
}

void PhysicsWorld::Body::addShape() {
    std::array<b2Vec2, kMaxBodyCorners> corners;
    for (std::size_t i = 0; i < outline_.size(); ++i) corners[i] = toMetres(outline_[i].first, outline_[i].second);
    b2PolygonShape shape;
    shape.Set(corners.data(), static_cast<int32>(outline_.size()));
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = static_cast<float>(density_);
    fixture.friction = static_cast<float>(friction_);
    fixture.restitution = static_cast<float>(bounce_);
    fixture.isSensor = sensor_;
    fixture.filter.categoryBits = filter_.category;
    fixture.filter.maskBits = filter_.mask;
    b2_->CreateFixture(&fixture);
}

// A contact still touching must first report its end, which it does in the step.
bool PhysicsWorld::Body::touching() const {
    for (const b2ContactEdge* edge = b2_->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->IsTouching()) return true;
    }
    return false;
}

BroadPhaseEntry PhysicsWorld::Body::entry() const {
    BroadPhaseEntry out;
    out.filter = filter_;
    const double x = last_.x * kPointsPerMetre, y = last_.y * kPointsPerMetre;
    out.left = x + bounds_[0];
    out.top = y + bounds_[1];
    out.right = x + bounds_[2];
    out.bottom = y + bounds_[3];
    const b2Vec2 v = b2_->GetLinearVelocity();
    out.reachX = std::abs(v.x) * kPointsPerMetre * kStepSeconds;
    out.reachY = std::abs(v.y) * kPointsPerMetre * kStepSeconds;
    out.mayLeave = sensor_ && limited_ && withinSpeedLimit() && !touching();
    out.out = out_;
    return out;
}

bool PhysicsWorld::Body::withinSpeedLimit() const {
    const b2Vec2 move = static_cast<float>(kStepSeconds) * b2_->GetLinearVelocity();
    return b2Dot(move, move) <= b2_maxTranslationSquared;
}

void PhysicsWorld::Body::keepOut(bool out) {
    if (out == out_) return;
    out_ = out;
    // Far from all it may touch, the shape has no contact to lose.
    if (touchesAnything_) {
        if (out) b2_->DestroyFixture(b2_->GetFixtureList());
        else addShape();
    }
    b2_->SetEnabled(active_ && !out_);
    if (!out_) b2_->SetAwake(true);
}

void PhysicsWorld::Body::moveOutside() {
    const b2Vec2 from = b2_->GetPosition();
    b2Vec2 to = from;
    to += static_cast<float>(kStepSeconds) * b2_->GetLinearVelocity();
    if (!(to == from)) b2_->SetTransform(to, 0);
}

void PhysicsWorld::Body::applyFilter() {
    if (!b2_ || !touchesAnything_) return;
    ContactFilter filter;
    std::optional<ContactFilter> named;
    if (impl_.filterOf) {
        if (auto object = object_.lock()) named = impl_.filterOf(*object);
    }
    limited_ = named.has_value();
    if (named) filter = *named;
    if (!sensor_) {
        filter.category |= kSolidBit;
        filter.mask |= kSolidBit;
    }
    filter_ = filter;
    b2Fixture* fixture = b2_->GetFixtureList();
    if (!fixture) return;
    b2Filter now = fixture->GetFilterData();
    if (now.categoryBits == filter.category && now.maskBits == filter.mask) return;
    now.categoryBits = filter.category;
    now.maskBits = filter.mask;
    fixture->SetFilterData(now);
}

void PhysicsWorld::Body::nodeMoved(DisplayObject& node) {
    if (following_ || !b2_) return;
    last_ = toMetres(node.x(), node.y());
    b2_->SetTransform(last_, 0);
    // A teleport between two sleeping bodies is still a contact.
    b2_->SetAwake(true);
}

void PhysicsWorld::Body::setLinearVelocity(double vx, double vy) {
    velocity_ = toMetres(vx, vy);
    if (!b2_) return;
    b2_->SetLinearVelocity(velocity_);
    b2_->SetSleepingAllowed(velocity_ == b2Vec2(0, 0));
}

void PhysicsWorld::Body::setBodyActive(bool active) {
    impl_.whenUnlocked([&impl = impl_, object = object_, serial = serial_, active] {
        if (Body* body = impl.find(object, serial)) {
            body->active_ = active;
            body->applyActive();
        }
    });
}

void PhysicsWorld::Body::followBody() {
    if (!b2_ || !active_) return;
    if (out_) moveOutside();
    const b2Vec2 now = b2_->GetPosition();
    if (now == last_) return;
    last_ = now;
    auto object = object_.lock();
    following_ = true;
    object->setPosition(now.x * kPointsPerMetre, now.y * kPointsPerMetre);
    following_ = false;
}

PhysicsWorld::PhysicsWorld(App& app) : impl_(std::make_unique<Impl>(app)), app_(app) {
    hook_ = app_.addFrameHook(FramePhase::Physics, [this] { step(); });
}

PhysicsWorld::~PhysicsWorld() { app_.removeFrameHook(FramePhase::Physics, hook_); }

void PhysicsWorld::addBody(const std::shared_ptr<DisplayObject>& object, const BodyDef& def) {
    check(object != nullptr, "no display object to give a body");
    bodyOutline(def);  // a bad shape fails here, at the call, even when the body waits
    auto found = impl_->bodies.find(object.get());
    if (found != impl_->bodies.end() && found->second.orphaned()) impl_->bodies.erase(found);
    check(!hasBody(*object), "the display object already has a body");

    const std::uint64_t serial = ++impl_->lastSerial;
    Body& body = impl_->bodies.try_emplace(object.get(), *impl_, object, serial, def).first->second;
    object->setBodyLink(&body);
    impl_->whenUnlocked([&impl = *impl_, serial, weak = std::weak_ptr<DisplayObject>(object)] {
        if (Body* pending = impl.find(weak, serial)) pending->create(impl.world);
    });
}

void PhysicsWorld::removeBody(DisplayObject& object) {
    if (!hasBody(object)) return;
    const Body& body = impl_->bodies.at(&object);
    impl_->whenUnlocked([&impl = *impl_, weak = body.weakObject(), serial = body.serial()] {
        if (Body* gone = impl.find(weak, serial)) impl.bodies.erase(gone->object().get());
    });
}

bool PhysicsWorld::hasBody(const DisplayObject& object) const {
    auto found = impl_->bodies.find(&object);
    return found != impl_->bodies.end() && !found->second.orphaned();
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

std::size_t PhysicsWorld::broadPhaseCount() const { return static_cast<std::size_t>(impl_->world.GetProxyCount()); }

ListenerId PhysicsWorld::addContactListener(std::function<void(const ContactEvent&)> listener) {
    return impl_->listeners.add([this, listener = std::move(listener)](const ContactEvent& event) {
        app_.guard("contact listener", [&] { listener(event); });
    });
}

bool PhysicsWorld::removeContactListener(ListenerId id) { return impl_->listeners.remove(id); }

void PhysicsWorld::setContactFilter(FilterOf filterOf) {
    impl_->filterOf = std::move(filterOf);
    for (auto& [key, body] : impl_->bodies) body.applyFilter();
}

void PhysicsWorld::refilter(const DisplayObject& object) {
    auto found = impl_->bodies.find(&object);
    if (found != impl_->bodies.end()) found->second.applyFilter();
}

void PhysicsWorld::step() {
    Impl& impl = *impl_;
    impl.removeOrphans();
    impl.keepFarBodiesOut();
    impl.stepping = true;
    impl.world.Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
    // A second, zero-length step brings the contacts up to the positions just
    // reached, so a report comes in the frame that shows the overlap.
    impl.world.Step(0, kVelocityIterations, kPositionIterations);
    impl.stepping = false;
    for (auto& [key, body] : impl.bodies) body.followBody();

    impl.reports.swap(impl.delivering);
    impl.isDelivering = true;
    for (const ContactEvent& report : impl.delivering) {
        if (!report.object1 || !report.object2) continue;
        impl.listeners.dispatch(report);
    }
    impl.isDelivering = false;
    impl.delivering.clear();
    impl.deferred.swap(impl.running);
    for (auto& change : impl.running) change();
    impl.running.clear();
}

}  // namespace plat
