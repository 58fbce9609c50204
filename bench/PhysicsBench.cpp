// Cost of one physics step of a duel-sized world, against a bare Box2D world of the same shapes.
//
// Each fighter: a capsule body, a hurt box and six trigger children (hit, parry and dodge boxes);
// the arena: ground, two walls and two outside zones. The fighters walk to and fro, and one hit
// box overlaps the other fighter, so the trigger bookkeeping has work every step.
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>

using namespace engine;

namespace {

// Both benchmarks step by this 0.02 s, fifty steps per second of simulated time, so their figures
// compare step for step.
constexpr float kStep = 0.02f;
constexpr float kWalk = 120.0f;        // world units per second
// At 25 steps of 0.02 s each leg lasts 0.5 s and covers 120 * 0.5 = 60 units. From x = -30 and 30
// the fighters therefore swing to about 30 and 90, far from the walls' inner faces at ±380.
constexpr int kTurnEvery = 25;         // steps between turns
constexpr float kGravity = -9.81f * 32.0f;

struct Box {
    Vec2 centre, size;
};
// The six trigger children of a fighter, relative to its root (facing right).
constexpr std::array<Box, 6> kTriggers{{
    {{22, 10}, {30, 10}}, {{18, 20}, {24, 8}}, {{26, 0}, {36, 12}},
    {{10, 12}, {6, 24}}, {{0, 0}, {16, 36}}, {{30, 30}, {20, 20}},
}};
constexpr Box kHurtBox{{0, 2}, {14, 30}};
// Full width and height, not half extents; the bare world derives its radius and straight part
// from them.
constexpr Vec2 kCapsule{14, 32};
constexpr std::array<float, 2> kFighterX{-30, 30};
// The top lies at -26 + 10 = -16, just where a capsule 32 high centred on 0 ends, so the fighters
// start touching the ground instead of falling.
constexpr Box kGround{{0, -26}, {800, 20}};
constexpr std::array<Box, 2> kWalls{{{{-390, 100}, {20, 300}}, {{390, 100}, {20, 300}}}};
constexpr std::array<Box, 2> kOutside{{{{-460, 0}, {100, 400}}, {{460, 0}, {100, 400}}}};

void BM_DuelPhysicsStep(benchmark::State& state) {
    World world;
    world.CreateScene("Duel");
    world.project.gravity = {0, kGravity};
    // The centre goes into the collider's offset, so a trigger child can stay at its parent's
    // origin and still be mirrored by the root's scale.
    auto box = [&](GameObject& o, const Box& b, bool trigger) {
        auto& c = o.AddComponent<BoxCollider2D>();
        c.offset = b.centre;
        c.size = b.size;
        c.isTrigger = trigger;
    };
    // The object is moved to the box's centre and the collider gets an empty offset; passing `b`
    // whole would count the centre twice.
    auto staticBox = [&](const char* name, const Box& b, bool trigger) {
        GameObject& o = world.CreateObject(name);
        box(o, {{}, b.size}, trigger);
        o.transform.localPosition = b.centre;
    };
    staticBox("Ground", kGround, false);
    for (auto& w : kWalls) staticBox("Wall", w, false);
    for (auto& z : kOutside) staticBox("Outside", z, true);
    std::array<Rigidbody2D*, 2> bodies{};
    for (int f = 0; f < 2; ++f) {
        GameObject& root = world.CreateObject(f == 0 ? "Player" : "Enemy");
        root.transform.localPosition = {kFighterX[f], 0};
        // The negative x scale mirrors everything below the root: a trigger at x = 22 of the
        // second fighter lies at 30 - 22 = 8.
        root.transform.localScale = {f == 0 ? 1.0f : -1.0f, 1};  // facing each other
        bodies[f] = &root.AddComponent<Rigidbody2D>();
        bodies[f]->fixedRotation = true;
        root.AddComponent<CapsuleCollider2D>().size = kCapsule;
        box(root, kHurtBox, true);
        for (auto& t : kTriggers) {
            GameObject& child = world.CreateObject("Trigger", &root);
            box(child, t, true);
        }
    }
    Physics2D& physics = world.GetSubsystem<Physics2D>();
    for (int i = 0; i < 50; ++i) physics.FixedStep(kStep);  // settle on the ground
    long step = 0;
    for (auto _ : state) {
        // Steps 0 to 24 walk right, 25 to 49 left, and so on; both fighters share the direction,
        // so they keep their distance.
        const float dir = (step++ / kTurnEvery) % 2 ? -1.0f : 1.0f;
        // Only the horizontal speed is forced. The vertical one is passed back as it was, so
        // gravity and ground contact go on acting.
        for (int f = 0; f < 2; ++f) bodies[f]->SetVelocity({dir * kWalk, bodies[f]->velocity().y});
        physics.FixedStep(kStep);
    }
    benchmark::DoNotOptimize(bodies[0]->position());
}
BENCHMARK(BM_DuelPhysicsStep);

// The baseline: the same shapes, settling and walk given straight to Box2D, without components or
// the engine's own bookkeeping. A change to the shapes or the motion above must be made here too,
// or the comparison loses its meaning.
void BM_BareBox2DStep(benchmark::State& state) {
    constexpr float m = 1.0f / Physics2D::kUnitsPerMetre;
    b2World world({0, kGravity * m});
    // Keeps Box2D from putting resting bodies to sleep, which would make some steps cheaper than
    // others.
    world.SetAllowSleeping(false);
    auto addBox = [&](b2Body* body, const Box& b, bool sensor) {
        b2PolygonShape shape;
        // SetAsBox takes half extents: the ground of 800 by 20 units becomes 400 by 10, then
        // metres.
        shape.SetAsBox(b.size.x * 0.5f * m, b.size.y * 0.5f * m, {b.centre.x * m, b.centre.y * m}, 0);
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = sensor;
        def.density = sensor ? 0.0f : 1.0f;
        body->CreateFixture(&def);
    };
    auto staticBox = [&](const Box& b, bool sensor) {
        b2BodyDef def;
        def.position = {b.centre.x * m, b.centre.y * m};
        addBox(world.CreateBody(&def), {{}, b.size}, sensor);
    };
    staticBox(kGround, false);
    for (auto& w : kWalls) staticBox(w, false);
    for (auto& z : kOutside) staticBox(z, true);
    std::array<b2Body*, 2> bodies{};
    for (int f = 0; f < 2; ++f) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position = {kFighterX[f] * m, 0};
        bodies[f] = world.CreateBody(&def);
        // The capsule is built from a box and two circles. For 14 by 32 the radius is 7 and `half`
        // is 16 - 7 = 9: a box 14 by 18 with circles centred at ±9, reaching ±16.
        const float r = kCapsule.x * 0.5f, half = kCapsule.y * 0.5f - r;
        addBox(bodies[f], {{}, {kCapsule.x, half * 2}}, false);
        for (float end : {half, -half}) {
            b2CircleShape circle;
            circle.m_p = {0, end * m};
            circle.m_radius = r * m;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            bodies[f]->CreateFixture(&fd);
        }
        const float facing = f == 0 ? 1.0f : -1.0f;
        addBox(bodies[f], kHurtBox, true);
        // Taken by value because the next line changes it; a Box2D body has no scale, so the
        // mirroring is done on the centre.
        for (auto t : kTriggers) {
            t.centre.x *= facing;
            addBox(bodies[f], t, true);
        }
    }
    for (int i = 0; i < 50; ++i) world.Step(kStep, 8, 3);
    long step = 0;
    for (auto _ : state) {
        const float dir = (step++ / kTurnEvery) % 2 ? -1.0f : 1.0f;
        for (b2Body* b : bodies) b->SetLinearVelocity({dir * kWalk * m, b->GetLinearVelocity().y});
        world.Step(kStep, 8, 3);
    }
    benchmark::DoNotOptimize(bodies[0]->GetPosition());
}
BENCHMARK(BM_BareBox2DStep);

}  // namespace
