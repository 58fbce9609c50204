/*
 * Couples the game's colliders and rigid bodies to one Box2D world. A fixed step first copies
 * transforms and settings into Box2D, bodies before the colliders that hang on them, then steps,
 * writes moved bodies back to their transforms and settles which trigger pairs began, went on or
 * ended. Contact callbacks keep counts in pairs_, sorted by creation serials; the events made from
 * them wait in events_ until DeliverEvents calls game code outside the step. Attaching or
 * detaching a collider and adding or removing a body move fixtures at once, and ray and overlap
 * queries read the same world.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Box2DUnits.hpp"
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace box2d_units;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A ray without an end is cast this far (metres), far past any arena, then cast again up to its
// hit so that the hit point keeps full precision.
constexpr float kUnlimitedRayMetres = 1.0e4f;
// Placements closer than this (world units) count as unchanged: rotating bodies leave rounding noise.
constexpr float kShapeTolerance = 1.0e-4f;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The frame of a body standing at `position`, turned by `degrees` (no scale: Box2D has none).
Affine2 FrameInverse(Vec2 position, float degrees) { return Affine2::TRS(position, degrees, {1, 1}).Inverse(); }

bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= kShapeTolerance && std::fabs(a.y - b.y) <= kShapeTolerance; }

// Compares piece by piece in order, so it relies on BuildShapes giving its pieces in a fixed
// order. A circle leaves corners 1 to 3 at zero, so they do not differ.
bool Near(const ColliderShapes& a, const ColliderShapes& b) {
    if (a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i) {
        const auto &p = a.pieces[i], &q = b.pieces[i];
        if (p.circle != q.circle || std::fabs(p.radius - q.radius) > kShapeTolerance) return false;
        for (size_t k = 0; k < p.corners.size(); ++k)
            if (!Near(p.corners[k], q.corners[k])) return false;
    }
    return true;
}

// Box2D rejects shapes thinner than its slop: tiny pieces keep that minimum.
void ToB2(const ColliderShapes::Piece& piece, b2PolygonShape& polygon, b2CircleShape& circle) {
    if (piece.circle) {
        circle.m_p = ToMetres(piece.corners[0]);
        circle.m_radius = std::max(piece.radius * kMetresPerUnit, b2_linearSlop);
        return;
    }
    const auto& c = piece.corners;
    // The edges from corner 0 to 1 and from 0 to 3 give the full width and height, so corners must
    // come in order around the box. A sheared box becomes a rectangle with these edge lengths,
    // turned along the first edge.
    const Vec2 ex = c[1] - c[0], ey = c[3] - c[0];
    const float hx = std::max(ex.Length() * 0.5f * kMetresPerUnit, b2_linearSlop);
    const float hy = std::max(ey.Length() * 0.5f * kMetresPerUnit, b2_linearSlop);
    // A box of no width has no first edge to take the angle from, so the second edge is used,
    // turned back a quarter: an upright one at 90 degrees gives 0.
    const float angle = ex.SqrLength() > 0.0f ? std::atan2(ex.y, ex.x) : std::atan2(ey.y, ey.x) - 0.5f * b2_pi;
    polygon.SetAsBox(hx, hy, ToMetres((c[0] + c[2]) * 0.5f), angle);
}

// The lower serial goes in the upper half, so keys sort by the older collider first: serials 2 and
// 9 come before 3 and 4.
uint64_t PairKey(uint32_t a, uint32_t b) { return static_cast<uint64_t>(a) << 32 | b; }

}  // namespace

// Box2D's callbacks. They only count contacts: game code runs after the step, where Box2D
// allows every change, so no world change ever has to wait for a locked world.
class Physics2D::Contacts : public b2ContactListener, public b2ContactFilter {
public:
    explicit Contacts(Physics2D& p) : p_(p) {}
    void BeginContact(b2Contact* c) override { p_.ContactBegan(c->GetFixtureA(), c->GetFixtureB()); }
    void EndContact(b2Contact* c) override { p_.ContactEnded(c->GetFixtureA(), c->GetFixtureB()); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return p_.world().project.LayersCollide(ColliderOf(a)->live_.layer, ColliderOf(b)->live_.layer);
    }

private:
    Physics2D& p_;
};

Physics2D::Physics2D(World& world)
    : Subsystem(world),
      world_(std::make_unique<b2World>(ToMetres(world.project.gravity))),
      contacts_(std::make_unique<Contacts>(*this)) {
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(contacts_.get());
    // A sleeping body misses new trigger overlaps; the world holds few bodies, so none sleeps.
    world_->SetAllowSleeping(false);
    events_.reserve(kEventRoomAtStart);
}

Physics2D::~Physics2D() {
    // Components normally leave first; any left behind forget the bodies that go with Box2D.
    for (Collider2D* c : colliders_) c->live_ = {};
    for (Rigidbody2D* b : bodies_) b->live_ = {};
}

// --- bodies ---------------------------------------------------------------------------------

void Physics2D::AddBody(Rigidbody2D& rb) {
    const Affine2 placed = rb.transform().LocalToWorld();
    auto& live = rb.live_;
    live.physics = this;
    // What the transform reads now is taken as already synced, so the next SyncBody sees a
    // teleport only if the object is moved after this.
    live.syncedPosition = {placed.tx, placed.ty};
    live.syncedRotation = placed.RotationDegrees();
    live.frameInverse = FrameInverse(live.syncedPosition, live.syncedRotation);

    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToMetres(live.syncedPosition);
    def.angle = ToRadians(live.syncedRotation);
    def.linearVelocity = ToMetres(live.pendingVelocity);
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDrag;
    def.fixedRotation = rb.fixedRotation;
    def.enabled = rb.simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    live.body = world_->CreateBody(&def);
    live.syncedAngle = live.body->GetAngle();
    live.bodyType = rb.bodyType;
    live.mass = rb.mass;
    live.gravityScale = rb.gravityScale;
    live.linearDrag = rb.linearDrag;
    live.fixedRotation = rb.fixedRotation;
    live.simulated = rb.simulated;
    bodies_.push_back(&rb);
    rb.ResetMass();
    // Runs after live.body is set, since FindHost passes over a Rigidbody2D without a Box2D body.
    // Colliders below that hung on a body further up, or stood alone, now move to this one.
    Rehost();
    DeliverEvents();
}

void Physics2D::RemoveBody(Rigidbody2D& rb, bool notify) {
    std::vector<Collider2D*> moved;
    KeepingTriggers([&] {
        for (Collider2D* c : colliders_)
            if (c->live_.host == &rb) {
                // Unhost must run before the host is cleared: with no host it would take live.body
                // for the collider's own static body and destroy the shared one. The mass is not
                // worked out again for a body about to go.
                Unhost(*c, false);
                c->live_.host = nullptr;
                moved.push_back(c);
            }
        world_->DestroyBody(rb.live_.body);
        // With the body null FindHost skips this component, so the colliders hosted again below
        // land on the next ancestor's body.
        rb.live_.body = nullptr;
        rb.live_.physics = nullptr;
        std::erase(bodies_, &rb);
        // Colliders that stay fall to the next body above them, or stand still on their own.
        if (notify)
            for (Collider2D* c : moved) Host(*c, FindHost(*c));
    });
    if (!notify) {
        for (Collider2D* c : moved) DropPairs(*c, false);
        return;
    }
    DeliverEvents();
}

// The walk starts at the collider's own object. A Rigidbody2D that has no Box2D body at the moment
// does not stop it, so the collider goes to the next one up.
Rigidbody2D* Physics2D::FindHost(const Collider2D& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->live_.body) return rb;
    return nullptr;
}

void Physics2D::Rehost() {
    KeepingTriggers([&] {
        for (Collider2D* c : colliders_) {
            Rigidbody2D* host = FindHost(*c);
            if (host == c->live_.host) continue;
            Unhost(*c, true);
            Host(*c, host);
        }
    });
}

void Physics2D::SyncBody(Rigidbody2D& rb) {
    rb.ApplySettings();
    auto& live = rb.live_;
    // A transform that game code moved since the last step teleports the body.
    const Affine2 placed = rb.transform().LocalToWorld();
    const Vec2 position{placed.tx, placed.ty};
    const float rotation = placed.RotationDegrees();
    // Exact comparison is enough, since AddBody and WriteBack stored what this same LocalToWorld
    // reading gave. A difference means that the object or an ancestor was moved.
    if (position != live.syncedPosition || rotation != live.syncedRotation) {
        live.body->SetTransform(ToMetres(position), ToRadians(rotation));
        live.syncedPosition = position;
        live.syncedRotation = rotation;
        live.syncedAngle = live.body->GetAngle();
    }
    // SyncCollider maps this body's colliders through this inverse, so it is renewed each step
    // before the colliders are synced, whether or not the body moved.
    live.frameInverse = FrameInverse(position, rotation);
}

void Physics2D::WriteBack(Rigidbody2D& rb) {
    auto& live = rb.live_;
    const b2Body& body = *live.body;
    if (body.GetType() == b2_staticBody || !body.IsEnabled()) return;
    const Vec2 position = ToUnits(body.GetPosition());
    const float angle = body.GetAngle();
    if (position == live.syncedPosition && angle == live.syncedAngle) return;
    Transform& t = rb.transform();
    if (t.parent())
        t.SetPosition(position);
    else
        t.localPosition = position;
    // Only the change since the last sync is added, so the local rotation keeps its own count of
    // turns. A body that turned by 0.1 radians adds about 5.73 degrees, or takes them away under a
    // mirrored parent.
    if (angle != live.syncedAngle) {
        // Under a mirrored parent a local turn shows the other way round.
        const float turn = (angle - live.syncedAngle) / kRadiansPerDegree;
        const bool mirrored = t.parent() && t.parent()->LocalToWorld().Scale().x < 0.0f;
        t.localRotation += mirrored ? -turn : turn;
    }
    // Keep what the transform reads back, so the next step sees no teleport.
    const Affine2 placed = t.LocalToWorld();
    live.syncedPosition = {placed.tx, placed.ty};
    live.syncedRotation = placed.RotationDegrees();
    live.syncedAngle = angle;
}

// --- colliders ------------------------------------------------------------------------------

void Physics2D::Attach(Collider2D& c) {
    if (c.live_.physics) return;
    c.live_.physics = this;
    // The serial is given once and outlives disabling, so pair keys and callback order stay the
    // same when a collider is switched off and on.
    if (c.live_.serial == 0) c.live_.serial = nextSerial_++;
    colliders_.push_back(&c);
    Host(c, FindHost(c));
    DeliverEvents();
}

void Physics2D::Detach(Collider2D& c, bool notify) {
    if (!c.live_.physics) return;
    // Destroying fixtures makes Box2D report ended contacts; KeepingTriggers leaves their pairs in
    // place for DropPairs. That reads live_.host through Queue, so the host is cleared only
    // afterwards.
    KeepingTriggers([&] { Unhost(c, notify); });
    DropPairs(c, notify);
    c.live_.host = nullptr;
    c.live_.physics = nullptr;
    std::erase(colliders_, &c);
    if (notify) DeliverEvents();
}

void Physics2D::Host(Collider2D& c, Rigidbody2D* host) {
    auto& live = c.live_;
    live.host = host;
    const Affine2 placed = c.transform().LocalToWorld();
    Affine2 toBody;
    if (host) {
        live.body = host->live_.body;
        const b2Body& b = *live.body;
        // Taken from where Box2D has the body now: live_.frameInverse dates from the last
        // SyncBody, before the step moved it. If game code has moved the object since, the next
        // SyncCollider corrects the shapes.
        toBody = FrameInverse(ToUnits(b.GetPosition()), b.GetAngle() / kRadiansPerDegree) * placed;
    } else {
        live.staticPosition = {placed.tx, placed.ty};
        live.staticRotation = placed.RotationDegrees();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToMetres(live.staticPosition);
        def.angle = ToRadians(live.staticRotation);
        live.body = world_->CreateBody(&def);
        toBody = FrameInverse(live.staticPosition, live.staticRotation) * placed;
    }
    live.built = {};
    c.BuildShapes(toBody, live.built);
    live.layer = c.gameObject().layer;
    live.isTrigger = c.isTrigger;
    live.friction = c.friction;
    live.bounciness = c.bounciness;
    // Fixture i is made from piece i, and SyncCollider later rewrites shapes by that index. Box2D
    // copies the shape given to it, so the local ones may go out of scope.
    for (int i = 0; i < live.built.count; ++i) {
        b2PolygonShape polygon;
        b2CircleShape circle;
        ToB2(live.built.pieces[i], polygon, circle);
        b2FixtureDef def;
        def.shape = live.built.pieces[i].circle ? static_cast<const b2Shape*>(&circle) : &polygon;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        def.isSensor = c.isTrigger;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.density = c.isTrigger ? 0.0f : 1.0f;  // triggers do not move the centre of mass
        live.fixtures[i] = live.body->CreateFixture(&def);
    }
    if (host) host->ResetMass();
}

void Physics2D::Unhost(Collider2D& c, bool resetMass) {
    auto& live = c.live_;
    if (!live.body) return;
    for (int i = 0; i < live.built.count; ++i) live.body->DestroyFixture(live.fixtures[i]);
    if (live.host) {
        if (resetMass) live.host->ResetMass();
    } else {
        world_->DestroyBody(live.body);
    }
    live.body = nullptr;
    live.fixtures = {};
    live.built = {};
}

void Physics2D::DropPairs(Collider2D& c, bool notify) {
    std::erase_if(pairs_, [&](const PairEntry& e) {
        const Pair& p = e.second;
        if (p.a != &c && p.b != &c) return false;
        if (notify && p.reported) Queue(Trigger::Exit, e.first, p);
        return true;
    });
    // Queued events hold plain pointers to the collider that is going. They are blanked rather
    // than erased, because DeliverEvents may be walking the list by index at this moment.
    if (!notify)
        for (Event& e : events_)
            if (e.a == &c || e.b == &c) e.a = e.b = nullptr;  // never delivered
}

void Physics2D::SyncCollider(Collider2D& c, std::vector<b2Body*>& reshaped) {
    auto& live = c.live_;
    if (!live.body) return;
    const Affine2 placed = c.transform().LocalToWorld();
    Affine2 toBody;
    if (live.host) {
        toBody = live.host->live_.frameInverse * placed;
    } else {
        const Vec2 position{placed.tx, placed.ty};
        const float rotation = placed.RotationDegrees();
        if (position != live.staticPosition || rotation != live.staticRotation) {
            live.staticPosition = position;
            live.staticRotation = rotation;
            live.body->SetTransform(ToMetres(position), ToRadians(rotation));
        }
        toBody = FrameInverse(position, rotation) * placed;
    }
    ColliderShapes shapes;
    c.BuildShapes(toBody, shapes);
    if (!Near(shapes, live.built)) {
        // Shapes change in place: a fixture made anew would end and restart its contacts.
        for (int i = 0; i < shapes.count; ++i) {
            // The casts rely on piece i keeping the kind it was built with, and the loop on an
            // unchanged count. Both hold because the box, capsule and circle add the same pieces
            // in the same order whatever their sizes.
            b2Shape* s = live.fixtures[i]->GetShape();
            b2PolygonShape polygon;
            b2CircleShape circle;
            ToB2(shapes.pieces[i], polygon, circle);
            if (shapes.pieces[i].circle)
                *static_cast<b2CircleShape*>(s) = circle;
            else
                *static_cast<b2PolygonShape*>(s) = polygon;
        }
        live.built = shapes;
        if (std::find(reshaped.begin(), reshaped.end(), live.body) == reshaped.end()) reshaped.push_back(live.body);
    }
    const int layer = c.gameObject().layer;
    if (layer != live.layer && std::find(reshaped.begin(), reshaped.end(), live.body) == reshaped.end())
        reshaped.push_back(live.body);  // so that contacts the new layer allows begin this step
    const bool massChanged = live.isTrigger != c.isTrigger;
    for (int i = 0; i < live.built.count; ++i) {
        b2Fixture& f = *live.fixtures[i];
        // This only marks contacts for a new check. Box2D asks ShouldCollide later, inside the
        // step, when live.layer already holds the new layer.
        if (layer != live.layer) f.Refilter();
        // SetDensity alone leaves the body's mass as it was, hence the ResetMass after the loop.
        if (massChanged) {
            f.SetSensor(c.isTrigger);
            f.SetDensity(c.isTrigger ? 0.0f : 1.0f);
        }
        if (live.friction != c.friction) f.SetFriction(c.friction);
        if (live.bounciness != c.bounciness) f.SetRestitution(c.bounciness);
    }
    live.layer = layer;
    live.isTrigger = c.isTrigger;
    live.friction = c.friction;
    live.bounciness = c.bounciness;
    if (massChanged && live.host) live.host->ResetMass();
}

// --- the step -------------------------------------------------------------------------------

void Physics2D::FixedStep(float dt) {
    world_->SetGravity(ToMetres(world().project.gravity));
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
    reshaped_.clear();
    for (Collider2D* c : colliders_) SyncCollider(*c, reshaped_);
    for (b2Body* b : reshaped_) {
        // Setting the same placement refreshes the broad-phase boxes of the changed shapes.
        b->SetTransform(b->GetPosition(), b->GetAngle());
        // Only the body of a Rigidbody2D carries user data; a collider's own static body has none,
        // and no mass to reset. New shapes can shift the centre of mass of the others.
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) rb->ResetMass();
    }
    // While set, ContactEnded leaves pairs at zero contacts for CollectStepEvents, so a trigger
    // pair that parts and meets again within one step goes on as a stay.
    stepping_ = true;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    ++stepCount_;
    // Transforms are written before events go out, so trigger callbacks see the objects where the
    // step left them.
    for (Rigidbody2D* rb : bodies_) WriteBack(*rb);
    CollectStepEvents();
    DeliverEvents();
}

// --- trigger contacts -----------------------------------------------------------------------

void Physics2D::ContactBegan(b2Fixture* fa, b2Fixture* fb) {
    Collider2D *a = ColliderOf(fa), *b = ColliderOf(fb);
    // Box2D may hand over the fixtures in either order; sorting by serial gives both orders one
    // key.
    if (a->live_.serial > b->live_.serial) std::swap(a, b);
    const uint64_t key = PairKey(a->live_.serial, b->live_.serial);
    auto it = FindPair(key);
    if (it == pairs_.end() || it->first != key) it = pairs_.insert(it, PairEntry{key, Pair{a, b}});
    // Counts fixture contacts, not colliders: a capsule touching a box with its box piece and one
    // circle makes 2, and the pair lasts until both end.
    ++it->second.touching;
}

void Physics2D::ContactEnded(b2Fixture* fa, b2Fixture* fb) {
    Collider2D *a = ColliderOf(fa), *b = ColliderOf(fb);
    if (a->live_.serial > b->live_.serial) std::swap(a, b);
    const uint64_t key = PairKey(a->live_.serial, b->live_.serial);
    auto it = FindPair(key);
    if (it == pairs_.end() || it->first != key) return;
    Pair& p = it->second;
    --p.touching;
    // Inside a step the step's end decides; a kept contact may come back in the next step.
    if (p.touching > 0 || stepping_ || keepingTriggers_ > 0) return;
    if (p.reported) Queue(Trigger::Exit, it->first, p);
    pairs_.erase(it);
}

std::vector<Physics2D::PairEntry>::iterator Physics2D::FindPair(uint64_t key) {
    return std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const PairEntry& e, uint64_t k) { return e.first < k; });
}

void Physics2D::CollectStepEvents() {
    std::erase_if(pairs_, [&](PairEntry& e) {
        Pair& p = e.second;
        // Solid pairs are kept too while they touch, since either collider may become a trigger
        // later; the next step then reports an enter though Box2D begins no new contact.
        const bool trigger = p.a->live_.isTrigger || p.b->live_.isTrigger;
        if (p.touching > 0 && trigger) {
            Queue(p.reported ? Trigger::Stay : Trigger::Enter, e.first, p);
            p.reported = true;
        } else if (p.reported) {
            Queue(Trigger::Exit, e.first, p);  // ended, or no trigger left in the pair
            p.reported = false;
        }
        return p.touching == 0;
    });
}

void Physics2D::Queue(Trigger kind, uint64_t key, const Pair& p) {
    // The body objects are taken now: an exit may be delivered after its collider left the body.
    auto bodyObject = [](const Collider2D& c) -> GameObject* {
        GameObject* o = c.live_.host ? &c.live_.host->gameObject() : nullptr;
        // Null when body and collider share an object, so its components are not called twice.
        return o == &c.gameObject() ? nullptr : o;
    };
    events_.push_back(Event{kind, key, p.a, p.b, bodyObject(*p.a), bodyObject(*p.b)});
}

void Physics2D::DeliverEvents() {
    // Callbacks may switch colliders off or on: their own exits join the end of this list.
    if (delivering_) return;
    delivering_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        // An enter or stay is dropped if the pair no longer touches by the time its turn comes; an
        // exit goes out unless DropPairs has blanked it.
        auto current = [&] {
            if (!e.a) return false;
            if (e.kind == Trigger::Exit) return true;
            auto it = FindPair(e.key);
            return it != pairs_.end() && it->first == e.key && it->second.touching > 0;
        };
        if (!current()) continue;
        Deliver(e.kind, *e.a, e.bodyA, *e.b);
        // Asks events_[i] instead of the copy, because the first callback may have destroyed a
        // collider and only the stored event is blanked.
        if (!events_[i].a || !current()) continue;
        Deliver(e.kind, *e.b, e.bodyB, *e.a);
    }
    events_.clear();
    delivering_ = false;
}

void Physics2D::Deliver(Trigger kind, Collider2D& self, GameObject* bodyObject, Collider2D& other) {
    auto send = [&](GameObject& o) {
        // Index loop: a callback may add components to the object.
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            if (!c.isActiveAndEnabled()) continue;
            Component::ActingScope acting(&c);
            switch (kind) {
                case Trigger::Enter: c.OnTriggerEnter2D(other); break;
                case Trigger::Stay: c.OnTriggerStay2D(other); break;
                case Trigger::Exit: c.OnTriggerExit2D(other); break;
            }
        }
    };
    send(self.gameObject());
    if (bodyObject) send(*bodyObject);
}

// --- queries --------------------------------------------------------------------------------

bool Physics2D::Visible(const Collider2D& c, LayerMask mask) const {
    // Reads the component's own fields, not live_, so a changed layer or trigger flag counts in
    // queries before the next step.
    return mask.Contains(c.gameObject().layer) && (!c.isTrigger || world().project.queriesHitTriggers);
}

LayerMask Physics2D::DefaultRaycastLayers() const {
    LayerMask all = LayerMask::All();
    // Clears the one bit of that layer: index 2 turns off the value 4. A negative index leaves all
    // layers in.
    if (int ignore = world().project.NameToLayer("Ignore Raycast"); ignore >= 0) all.bits &= ~(1u << ignore);
    return all;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) const {
    return Raycast(origin, direction, distance, DefaultRaycastLayers());
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    const Vec2 dir = direction.Normalized();
    // Written with a negation so that a NaN distance also ends here.
    if (dir.SqrLength() == 0.0f || !(distance >= 0.0f)) return {};
    const b2Vec2 p1 = ToMetres(origin);

    if (world().project.queriesStartInColliders) {
        // Box2D's ray casts never report the shape they start in: look for it first.
        struct Inside : b2QueryCallback {
            const Physics2D* self;
            LayerMask mask;
            b2Vec2 point;
            Collider2D* found = nullptr;
            bool ReportFixture(b2Fixture* f) override {
                Collider2D* c = ColliderOf(f);
                if (self->Visible(*c, mask) && f->TestPoint(point) && (!found || c->live_.serial < found->live_.serial))
                    found = c;
                return true;
            }
        } inside;
        inside.self = this;
        inside.mask = mask;
        inside.point = p1;
        world_->QueryAABB(&inside, b2AABB{p1, p1});
        // No surface was crossed, so the normal points back along the ray. This comes before the
        // length check, so even a distance of 0 can find the collider around the start.
        if (inside.found) return {inside.found, origin, -dir, 0.0f};
    }

    struct Nearest : b2RayCastCallback {
        const Physics2D* self;
        LayerMask mask;
        Collider2D* hit = nullptr;
        b2Vec2 point, normal;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            if (!self->Visible(*ColliderOf(f), mask)) return -1.0f;  // look through it
            // Box2D clips the ray to the fraction returned below, so the last hit stored is the
            // nearest.
            hit = ColliderOf(f);
            point = p;
            normal = n;
            fraction = frac;
            return frac;  // only nearer hits from now on
        }
    };
    // Box2D refuses a ray of no length; rays past the unlimited length are cast as unlimited.
    float length = std::min(distance * kMetresPerUnit, kUnlimitedRayMetres);
    if (length <= 0.0f) return {};
    // std::min returned the constant itself, so exact equality is reliable; an infinite distance
    // ends up here too.
    const bool unlimited = length == kUnlimitedRayMetres;
    Nearest near;
    // The first pass over 10000 metres only finds roughly where the hit lies. A fraction of 0.0012
    // gives 12 metres, and the second pass then casts 13 metres, where the fraction is much finer.
    for (int pass = 0; pass < (unlimited ? 2 : 1); ++pass) {
        near = Nearest{};
        near.self = this;
        near.mask = mask;
        world_->RayCast(&near, p1, p1 + length * b2Vec2(dir.x, dir.y));
        if (!near.hit) return {};
        length = near.fraction * length + 1.0f;  // the second pass stops a metre past the hit
    }
    const float metres = std::max(0.0f, b2Dot(near.point - p1, b2Vec2(dir.x, dir.y)));
    return {near.hit, ToUnits(near.point), {near.normal.x, near.normal.y}, metres * kUnitsPerMetre};
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, LayerMask mask) const {
    struct Overlap : b2QueryCallback {
        const Physics2D* self;
        LayerMask mask;
        b2CircleShape circle;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // An older collider already found makes testing this one needless; of all overlaps the
            // lowest serial is returned.
            if (!self->Visible(*c, mask) || (found && found->live_.serial < c->live_.serial)) return true;
            b2Transform here;
            here.SetIdentity();
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, here, f->GetBody()->GetTransform())) found = c;
            return true;
        }
    } overlap;
    overlap.self = this;
    overlap.mask = mask;
    overlap.circle.m_p = ToMetres(centre);
    overlap.circle.m_radius = std::max(radius, 0.0f) * kMetresPerUnit;
    const b2Vec2 r{overlap.circle.m_radius, overlap.circle.m_radius};
    world_->QueryAABB(&overlap, b2AABB{overlap.circle.m_p - r, overlap.circle.m_p + r});
    return overlap.found;
}

}  // namespace engine
