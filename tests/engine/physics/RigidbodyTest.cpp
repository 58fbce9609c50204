#include "PhysicsTestKit.hpp"

#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace physics_test;

TEST(Rigidbody, ImpulseChangesVelocityAtOnceByImpulseOverMass) {
    PhysicsScene s;
    GameObject& o = s.Object("Fighter", {0, 0});
    Rigidbody2D& rb = s.Body(o);
    s.Box(o, {10, 30});
    rb.mass = 4;
    rb.SetVelocity({3, -2});
    rb.AddForce({20, 8}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb.velocity().x, 8.0f);
    EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);
    // Three impulses in one frame add up; a zero velocity stops both axes.
    rb.SetVelocity({});
    for (int i = 0; i < 3; ++i) rb.AddForce({-40, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb.velocity().x, -30.0f);
    rb.SetVelocity({});
    EXPECT_EQ(rb.velocity(), Vec2{});
    // A force acts over the next step only: Δv = F / m · dt.
    rb.AddForce({400, 0});
    s.Steps(2);
    EXPECT_NEAR(rb.velocity().x, 400.0f / 4 * kStep, 1e-3f);
    // Kinematic bodies ignore impulses.
    rb.SetKinematic(true);
    rb.AddForce({1000, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-3f);
}

TEST(Rigidbody, FastMovesAreNotCappedAndTransformsFollowBothWays) {
    PhysicsScene s;
    GameObject& o = s.Object("Fighter", {0, 0});
    Rigidbody2D& rb = s.Body(o);
    s.Box(o, {10, 30});
    // 60 units per step is under Box2D's 2 m cap only because a metre is 32 units.
    rb.SetVelocity({3000, 0});
    s.Steps(1);
    EXPECT_NEAR(o.transform.position().x, 60.0f, 1e-3f);
    EXPECT_NEAR(rb.position().x, 60.0f, 1e-3f);
    // Game code moving the transform teleports the body, velocity kept.
    o.transform.localPosition = {-500, 100};
    s.Steps(1);
    EXPECT_NEAR(o.transform.position().x, -440.0f, 1e-3f);
    EXPECT_NEAR(o.transform.position().y, 100.0f, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 3000.0f, 1e-2f);
}

TEST(Rigidbody, GravityScaleAndFixedRotation) {
    PhysicsScene s;
    s.world.project.gravity = {0, -320};
    GameObject& ground = s.Object("Ground", {0, -20});
    s.Box(ground, {400, 20});
    GameObject& a = s.Object("A", {-50, 100});
    Rigidbody2D& falling = s.Body(a);
    s.Box(a, {10, 10});
    GameObject& b = s.Object("B", {50, 100});
    Rigidbody2D& floating = s.Body(b);
    floating.gravityScale = 0;
    s.Box(b, {10, 10});
    s.Steps(10);
    EXPECT_NEAR(falling.velocity().y, -320 * 10 * kStep, 1.0f);
    EXPECT_EQ(floating.velocity().y, 0.0f);
    EXPECT_EQ(b.transform.position().y, 100.0f);
    // Falls onto the ground and rests there (ground top at -10, box half height 5).
    s.Steps(100);
    EXPECT_NEAR(a.transform.position().y, -5.0f, 0.5f);
    EXPECT_NEAR(falling.velocity().y, 0.0f, 1.0f);
    // A spinning body turns its object; a fixed one keeps its rotation.
    floating.SetAngularVelocity(90);
    s.Steps(5);
    EXPECT_NEAR(b.transform.localRotation, 9.0f, 0.01f);
    floating.fixedRotation = true;
    floating.SetAngularVelocity(90);
    s.Steps(5);
    EXPECT_NEAR(b.transform.localRotation, 9.0f, 0.01f);
}

TEST(Rigidbody, NotSimulatedNeitherMovesNorTouchesNorAnswersQueries) {
    PhysicsScene s;
    Log log;
    GameObject& zone = s.Object("Zone", {0, 0});
    s.Box(zone, {40, 40}, true);
    zone.AddComponent<TriggerLog>(&log);
    GameObject& o = s.Object("Boss", {0, 0});
    o.layer = 9;
    const LayerMask boss{1u << 9};
    Rigidbody2D& rb = s.Body(o);
    s.Box(o, {10, 30});
    s.Steps(1);
    EXPECT_EQ(log, (Log{"Zone:Enter:Boss"}));
    log.clear();
    rb.SetVelocity({100, 0});
    rb.SetSimulated(false);
    EXPECT_EQ(log, (Log{"Zone:Exit:Boss"}));
    EXPECT_EQ(s.physics().OverlapCircle({0, 0}, 1, boss), nullptr);
    EXPECT_FALSE(s.physics().Raycast({-50, 0}, {1, 0}, Physics2D::kUnlimited, boss));
    s.Steps(3);
    EXPECT_EQ(o.transform.position().x, 0.0f);
    EXPECT_EQ(log.size(), 1u);
    rb.SetSimulated(true);
    s.Steps(1);
    EXPECT_EQ(log.back(), "Zone:Enter:Boss");
    EXPECT_NE(s.physics().OverlapCircle({0, 0}, 1, boss), nullptr);
}

TEST(Rigidbody, BodyAddedAfterItsCollidersTakesThem) {
    PhysicsScene s;
    GameObject& o = s.Object("Fighter", {0, 0});
    GameObject& child = s.Object("HurtBox", {0, 10}, &o);
    auto& box = s.Box(child, {4, 4});
    EXPECT_EQ(box.attachedRigidbody(), nullptr);  // static until a body comes
    Rigidbody2D& rb = s.Body(o);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    rb.SetVelocity({500, 0});
    s.Steps(1);
    EXPECT_NE(s.physics().OverlapCircle({10, 10}, 1, LayerMask::All()), nullptr);
    // Without its body the collider stands where it is.
    rb.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_NE(s.physics().OverlapCircle({10, 10}, 1, LayerMask::All()), nullptr);
}

TEST(Rigidbody, SlowMotionStepsStaySmooth) {
    PhysicsScene s;
    GameObject& o = s.Object("Fighter", {0, 0});
    Rigidbody2D& rb = s.Body(o);
    s.Box(o, {10, 30});
    rb.SetVelocity({100, 0});
    Time::SetTimeScale(0.1f);
    Time::SetFixedDeltaTime(0.002f);
    const long before = s.physics().stepCount();
    float last = 0, largest = 0;
    for (int frame = 0; frame < 60; ++frame) {  // one real second at 60 frames per second
        s.world.Tick(1.0f / 60);
        const float x = o.transform.position().x;
        largest = std::max(largest, x - last);
        last = x;
    }
    // 0.1 s of game time in 50 steps of 0.002 s: no frame jumps more than one small step.
    EXPECT_NEAR(static_cast<double>(s.physics().stepCount() - before), 50.0, 1.0);
    EXPECT_NEAR(last, 10.0f, 0.25f);
    EXPECT_LE(largest, 100 * 0.002f + 1e-3f);
}

TEST(Rigidbody, TemplateCopiesGetBodiesOfTheirOwn) {
    PhysicsScene s;
    auto fighter = s.world.CreateTemplate("Fighter");
    auto& rb = fighter->AddComponent<Rigidbody2D>();
    rb.mass = 2;
    fighter->AddComponent<CapsuleCollider2D>().size = {10, 30};
    GameObject& box = s.world.CreateObject("SlashBox", fighter.get());
    s.Box(box, {8, 8}, true).offset = {20, 0};
    GameObject& a = s.world.Instantiate(*fighter);
    GameObject& b = s.world.Instantiate(*fighter);
    b.transform.localPosition = {100, 0};
    a.GetComponent<Rigidbody2D>()->AddForce({100, 0}, ForceMode2D::Impulse);
    s.Steps(1);
    EXPECT_NEAR(a.transform.position().x, 50 * kStep, 1e-3f);
    EXPECT_EQ(b.transform.position().x, 100.0f);
    EXPECT_EQ(a.Find("SlashBox")->GetComponent<Collider2D>()->attachedRigidbody(), a.GetComponent<Rigidbody2D>());
    EXPECT_NE(s.physics().OverlapCircle({120, 0}, 1, LayerMask::All()), nullptr);
    EXPECT_EQ(fighter->GetComponent<Rigidbody2D>()->velocity(), Vec2{});  // the template never runs
}
