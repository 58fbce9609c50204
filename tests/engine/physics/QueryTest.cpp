/*
 * Checks that ray casts and circle overlaps find the right collider under layer masks and the
 * project's two query settings. Each test builds its own Arena, whose constructor lays out the
 * objects and runs one physics step, then compares query results with distances that follow from
 * that layout. The settings are changed between queries with no step in between, so the tests also
 * rely on a query reading them when it is made.
 */
#include "PhysicsTestKit.hpp"

#include <gtest/gtest.h>

using namespace physics_test;

namespace {
// The boss at x = 0 inside its capsule; a wall on the left, a trigger zone and a player between.
struct Arena : PhysicsScene {
    GameObject& boss = Object("Boss", {0, 0});
    GameObject& player = Object("Player", {-100, 0});
    GameObject& zone = Object("Zone", {-50, 0});
    GameObject& wall = Object("Wall", {-300, 0});
    // The member initialisers have already created the objects. Collider sizes are full widths, so
    // seen from x = 0 the near faces are the zone's at -50 + 5 = -45, the player's at -100 + 5 =
    // -95 and the wall's at -300 + 10 = -290. The expected distances in the tests come from these
    // numbers and change with them.
    Arena() {
        auto& p = world.project;
        p.layers[2] = "Ignore Raycast";
        p.layers[8] = "Player";
        p.layers[9] = "Enemy";
        p.layers[10] = "Ground";
        boss.layer = 9;
        player.layer = 8;
        zone.layer = 2;
        wall.layer = 10;
        Body(boss);
        auto& capsule = boss.AddComponent<CapsuleCollider2D>();
        capsule.size = {20, 60};
        Body(player);
        Box(player, {10, 30});
        Box(zone, {10, 100}, true);
        Box(wall, {20, 400});
        Steps(1);
    }
};
}  // namespace

TEST(Query, RayFindsTheNearestHitThroughLayersAndSettings) {
    Arena a;
    Physics2D& physics = a.physics();
    auto& project = a.world.project;
    const Vec2 left{-1, 0};
    struct Case {
        const char* name;
        bool startInside, hitTriggers;
        float distance;
        LayerMask mask;
        const char* expected;  // nullptr: no hit
        float expectedDistance;
    };
    const LayerMask noEnemy{~(1u << 9)};
    const Case cases[] = {
        {"starts in own capsule", true, true, Physics2D::kUnlimited, LayerMask::All(), "Boss", 0},
        {"own capsule left out by the setting", false, true, Physics2D::kUnlimited, LayerMask::All(), "Zone", 45},
        {"triggers left out", false, false, Physics2D::kUnlimited, LayerMask::All(), "Player", 95},
        {"player masked out", true, true, Physics2D::kUnlimited, LayerMask{1u << 10}, "Wall", 290},
        {"too short", false, false, 90, LayerMask::All(), nullptr, 0},
        {"enemy layer masked, inside", true, true, 96, noEnemy, "Zone", 45},
        {"no length, inside", true, true, 0, LayerMask::All(), "Boss", 0},
        {"no length", false, true, 0, LayerMask::All(), nullptr, 0},
        {"huge length", false, false, 1e30f, LayerMask{1u << 10}, "Wall", 290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.queriesStartInColliders = c.startInside;
        project.queriesHitTriggers = c.hitTriggers;
        RaycastHit2D hit = physics.Raycast({0, 0}, left, c.distance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Fatal on a miss, because the next lines read the hit's collider.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 0.5f);  // Box2D's polygon skin is 0.32 units
        EXPECT_NEAR(hit.point.x, -c.expectedDistance, 0.5f);
        // The normal points back against the ray, even for the hit at distance 0 inside the
        // capsule.
        EXPECT_NEAR(hit.normal.x, 1.0f, 1e-4f);
    }
    // The default mask leaves out "Ignore Raycast" (the zone) whatever the trigger setting.
    project.queriesStartInColliders = false;
    // With triggers on, a full mask would give the zone at 45 first, so getting the player shows
    // the default mask at work.
    project.queriesHitTriggers = true;
    RaycastHit2D hit = physics.Raycast({0, 0}, left);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Player");
    // Unlimited reaches far and keeps its precision.
    hit = physics.Raycast({5000, 0}, left, Physics2D::kUnlimited, LayerMask{1u << 10});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -290.0f, 0.5f);
    // To the right there is just the boss's own capsule, which queriesStartInColliders = false
    // leaves out.
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}));
}

TEST(Query, CircleOverlapSeesLayersTriggersAndMoves) {
    Arena a;
    Physics2D& physics = a.physics();
    auto& project = a.world.project;
    const LayerMask ground{1u << 10};
    // A ground probe just beside the wall, then touching it.
    EXPECT_EQ(physics.OverlapCircle({-285, 0}, 2, ground), nullptr);
    // The wall's face is at -290: a radius of 2 reaches -287 from -285, but -291 from here.
    EXPECT_EQ(physics.OverlapCircle({-289, 0}, 2, ground), a.wall.GetComponent<Collider2D>());
    EXPECT_EQ(physics.OverlapCircle({-100, 0}, 2, ground), nullptr);
    EXPECT_EQ(physics.OverlapCircle({-100, 0}, 2, LayerMask::All()), a.player.GetComponent<Collider2D>());
    EXPECT_EQ(physics.OverlapCircle({-50, 40}, 2, LayerMask::All()), a.zone.GetComponent<Collider2D>());
    project.queriesHitTriggers = false;
    EXPECT_EQ(physics.OverlapCircle({-50, 40}, 2, LayerMask::All()), nullptr);
    // Queries see where the last step left the bodies.
    a.player.GetComponent<Rigidbody2D>()->SetVelocity({0, 1000});
    // One step at 1000 units per second is 20 units, so the player's box now spans y = 5 to 35 and
    // clears a circle that ends at y = 2.
    a.Steps(1);
    EXPECT_EQ(physics.OverlapCircle({-100, 0}, 2, LayerMask::All()), nullptr);
    EXPECT_NE(physics.OverlapCircle({-100, 20}, 2, LayerMask::All()), nullptr);
}
