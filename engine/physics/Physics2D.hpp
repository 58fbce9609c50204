#pragma once
// Physics2D: the world's 2D physics on Box2D. One Box2D step per fixed step of Time (so slow
// motion with a 0.002 s step stays smooth), then the trigger callbacks of that step.
//
// Everything here is in world units. Box2D works in metres and caps how far a body may move in a
// step, so the module converts at its boundary by one fixed factor; nothing outside sees metres.
// Layers and the collision matrix of the project decide which colliders touch and which queries
// see them. Queries see the colliders as the last physics step placed them.
#include "engine/core/Math.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/core/Subsystem.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// The nearest hit of a ray; false when the ray hit nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;            // world units
    Vec2 normal;           // unit, facing back along the ray
    float distance = 0.0f; // world units from the origin (0 when the ray starts inside)
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public Subsystem {
public:
    /// World units in one Box2D metre (a fighter, about 32 units tall, is a metre to Box2D).
    static constexpr float kUnitsPerMetre = 32.0f;
    /// Distance of a ray without an end.
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit Physics2D(World& world);
    ~Physics2D() override;

    /// Nearest collider on a layer of `mask` along the ray (`direction` need not be unit length),
    /// within `distance` world units. Triggers count when the project's queriesHitTriggers is set;
    /// a collider around the origin counts (at distance 0) when queriesStartInColliders is set.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    /// As above, on every layer except "Ignore Raycast".
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited) const;
    /// A collider on a layer of `mask` overlapping the circle (world units), or null. Of several,
    /// the one made first. Triggers count when queriesHitTriggers is set.
    Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask) const;
    /// Every layer except the one named "Ignore Raycast".
    LayerMask DefaultRaycastLayers() const;

    /// Physics steps taken since the world started.
    long stepCount() const { return stepCount_; }

    void FixedStep(float dt) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Contacts;

    enum class Trigger { Enter, Stay, Exit };
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        int touching = 0;       // Box2D contacts now touching (one per fixture pair)
        bool reported = false;  // Enter was delivered
    };
    using PairEntry = std::pair<uint64_t, Pair>;
    struct Event {
        Trigger kind;
        uint64_t key;
        Collider2D* a;          // null: dropped before delivery
        Collider2D* b;
        GameObject* bodyA;      // body objects other than the colliders' own, as when queued
        GameObject* bodyB;
    };

    // --- called by the components ---
    void AddBody(Rigidbody2D& body);
    // Takes the body out; `notify` delivers the trigger exits (off when the world is torn down).
    void RemoveBody(Rigidbody2D& body, bool notify);
    // Builds the collider's fixtures on the nearest body above it (or a static body of its own).
    void Attach(Collider2D& collider);
    // Removes the fixtures and ends the collider's trigger contacts.
    void Detach(Collider2D& collider, bool notify);
    // Runs a Box2D change that drops contacts without a real separation (type change, a collider
    // moving to another body): contacts that come back in the next step go on, with no new Enter.
    template <class F>
    void KeepingTriggers(F&& change) {
        ++keepingTriggers_;
        change();
        --keepingTriggers_;
    }
    // Delivers the queued trigger callbacks, unless a delivery is already under way.
    void DeliverEvents();

    // --- internals ---
    static Rigidbody2D* FindHost(const Collider2D& c);
    void Rehost();
    void Host(Collider2D& c, Rigidbody2D* host);
    void Unhost(Collider2D& c, bool resetMass);
    void DropPairs(Collider2D& c, bool notify);
    void SyncBody(Rigidbody2D& rb);
    void WriteBack(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c, std::vector<b2Body*>& reshaped);
    void ContactBegan(b2Fixture* a, b2Fixture* b);
    void ContactEnded(b2Fixture* a, b2Fixture* b);
    void CollectStepEvents();
    void Queue(Trigger kind, uint64_t key, const Pair& p);
    void Deliver(Trigger kind, Collider2D& self, GameObject* bodyObject, Collider2D& other);
    bool Visible(const Collider2D& c, LayerMask mask) const;
    std::vector<PairEntry>::iterator FindPair(uint64_t key);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Contacts> contacts_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Keyed by the two colliders' serials, sorted: a fixed order. A sorted vector keeps its
    // capacity, so contacts that come and go allocate nothing.
    std::vector<PairEntry> pairs_;
    std::vector<b2Body*> reshaped_;    // scratch of FixedStep, kept for its capacity
    // Room for more trigger events than a step of a fight makes, so the list never grows mid-fight.
    static constexpr size_t kEventRoomAtStart = 64;
    std::vector<Event> events_;
    uint32_t nextSerial_ = 1;
    long stepCount_ = 0;
    int keepingTriggers_ = 0;
    bool stepping_ = false;
    bool delivering_ = false;
};

}  // namespace engine
