#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <array>
#include <map>
#include <vector>

#include "platform/app/error.h"
#include "platform/app/inline_function.h"
#include "platform/app/recycling_allocator.h"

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
          bounce_(def.bounce) {}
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
        b2_->SetEnabled(active_);
        // Switched on over a sleeping body, it must still report the contact.
        if (active_) b2_->SetAwake(true);
    }
    void applyFilter();

private:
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
    if (!touchesAnything_) return;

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
    b2_->CreateFixture(&fixture);
    applyFilter();
}

void PhysicsWorld::Body::applyFilter() {
    b2Fixture* fixture = b2_ ? b2_->GetFixtureList() : nullptr;
    if (!fixture) return;
    ContactFilter filter;
    if (impl_.filterOf) {
        if (auto object = object_.lock()) filter = impl_.filterOf(*object).value_or(ContactFilter{});
    }
    if (!sensor_) {
        filter.category |= kSolidBit;
        filter.mask |= kSolidBit;
    }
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
