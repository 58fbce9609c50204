#include "PhysicsTestKit.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace physics_test;

namespace {

// A fighter-like body (capsule: three Box2D fixtures) crossing a static trigger zone.
struct Crossing : PhysicsScene {
    Log log;
    GameObject& zone = Object("Zone", {0, 0});
    GameObject& fighter = Object("Fighter", {-40, 0});
    Rigidbody2D* rb = nullptr;
    Crossing() {
        Box(zone, {20, 20}, true);
        zone.AddComponent<TriggerLog>(&log);
        auto& capsule = fighter.AddComponent<CapsuleCollider2D>();
        capsule.size = {10, 30};
        rb = &Body(fighter);  // after the collider: the collider moves onto the body
        fighter.AddComponent<TriggerLog>(&log);
    }
};

}  // namespace

TEST(Trigger, EnterOnceThenStayEveryStepThenExitOnce) {
    Crossing s;
    s.zone.GetComponent<TriggerLog>()->SetEnabled(false);  // the fighter's side is enough here
    s.rb->SetVelocity({500, 0});                           // 10 units per step
    // Overlap while the capsule's centre is within 15 units of the zone's: x = -10, 0, 10. A
    // contact is seen in the step after the move that made it.
    Log perStep;
    for (int i = 0; i < 8; ++i) {
        s.log.clear();
        s.Steps(1);
        perStep.push_back(s.log.empty() ? "-" : s.log.front());
        EXPECT_LE(s.log.size(), 1u) << "three capsule fixtures must count as one contact";
    }
    EXPECT_EQ(perStep, (Log{"-", "-", "-", "Fighter:Enter:Zone", "Fighter:Stay:Zone", "Fighter:Stay:Zone",
                            "Fighter:Exit:Zone", "-"}));
}

TEST(Trigger, SequenceStepByStep) {
    Crossing s;
    s.fighter.transform.localPosition = {0, 0};  // inside from the start
    s.Steps(1);
    EXPECT_EQ(s.log, (Log{"Zone:Enter:Fighter", "Fighter:Enter:Zone"}));
    s.log.clear();
    s.Steps(2);
    EXPECT_EQ(s.log, (Log{"Zone:Stay:Fighter", "Fighter:Stay:Zone", "Zone:Stay:Fighter", "Fighter:Stay:Zone"}));
    s.log.clear();
    s.fighter.transform.localPosition = {100, 0};  // a teleport out of the zone
    s.Steps(1);
    EXPECT_EQ(s.log, (Log{"Zone:Exit:Fighter", "Fighter:Exit:Zone"}));
    s.log.clear();
    s.Steps(2);
    EXPECT_TRUE(s.log.empty());
}

TEST(Trigger, ColliderSwitchedOffMidContactExitsAtOnceAndReentersWhenBack) {
    struct Case {
        const char* name;
        std::function<void(Crossing&, bool on)> toggle;
    };
    const Case cases[] = {
        {"component disabled", [](Crossing& s, bool on) { s.zone.GetComponent<BoxCollider2D>()->SetEnabled(on); }},
        {"object deactivated", [](Crossing& s, bool on) { s.zone.SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crossing s;
        s.fighter.transform.localPosition = {0, 0};
        s.Steps(2);
        s.log.clear();
        c.toggle(s, false);
        // The exit comes at once, not at the next step; an inactive zone hears nothing itself.
        if (std::string(c.name) == "object deactivated")
            EXPECT_EQ(s.log, (Log{"Fighter:Exit:Zone"}));
        else
            EXPECT_EQ(s.log, (Log{"Zone:Exit:Fighter", "Fighter:Exit:Zone"}));
        s.log.clear();
        s.Steps(2);
        EXPECT_TRUE(s.log.empty());
        // Queries stop seeing it at once too.
        EXPECT_EQ(s.physics().OverlapCircle({0, 0}, 1, LayerMask::All()), s.fighter.GetComponent<Collider2D>());
        c.toggle(s, true);
        s.Steps(1);
        EXPECT_EQ(s.log, (Log{"Zone:Enter:Fighter", "Fighter:Enter:Zone"}));
    }
}

TEST(Trigger, SwitchingOffInsideTheCallbackIsSafe) {
    // Box2D aborts on a fixture destroyed inside its own callbacks; ours run after the step.
    Crossing s;
    auto* zoneLog = s.zone.GetComponent<TriggerLog>();
    zoneLog->onEnter = [&](Collider2D&) { s.zone.GetComponent<BoxCollider2D>()->SetEnabled(false); };
    s.fighter.transform.localPosition = {0, 0};
    s.Steps(1);
    // The zone's own exit follows its enter; the fighter still hears its enter, then the exit.
    EXPECT_EQ(s.log, (Log{"Zone:Enter:Fighter", "Zone:Exit:Fighter", "Fighter:Exit:Zone"}));
    s.log.clear();
    s.Steps(2);
    EXPECT_TRUE(s.log.empty());
}

TEST(Trigger, DestroyedColliderExits) {
    Crossing s;
    s.fighter.transform.localPosition = {0, 0};
    s.Steps(1);
    s.log.clear();
    s.world.Destroy(s.zone);
    s.world.Tick(0.001f);  // no physics step: the destroy happens at the frame's end
    EXPECT_EQ(s.log, (Log{"Fighter:Exit:Zone"}));
}

TEST(Trigger, HitBoxOnChildUsesItsPlacementAndReachesTheRoot) {
    PhysicsScene s;
    Log log;
    GameObject& fighter = s.Object("Fighter", {0, 0});
    s.Body(fighter);
    auto& capsule = fighter.AddComponent<CapsuleCollider2D>();
    capsule.size = {10, 30};
    fighter.AddComponent<TriggerLog>(&log);
    GameObject& hitBox = s.Object("SlashBox", {20, 0}, &fighter);
    s.Box(hitBox, {8, 8}, true);
    hitBox.AddComponent<TriggerLog>(&log);
    GameObject& left = s.Object("Left", {-20, 0});
    s.Box(left, {4, 4});
    left.AddComponent<TriggerLog>(&log);
    GameObject& right = s.Object("Right", {20, 0});
    s.Box(right, {4, 4});
    right.AddComponent<TriggerLog>(&log);

    EXPECT_EQ(hitBox.GetComponent<Collider2D>()->attachedRigidbody(), fighter.GetComponent<Rigidbody2D>());
    s.Steps(1);
    // The hit box's object and the body's object both hear it, and so does the target.
    EXPECT_EQ(log, (Log{"SlashBox:Enter:Right", "Fighter:Enter:Right", "Right:Enter:SlashBox"}));
    log.clear();
    // Turning round mirrors the child: the hit box now covers the left target.
    fighter.transform.localScale = {-1, 1};
    s.Steps(1);
    EXPECT_EQ(log, (Log{"SlashBox:Enter:Left", "Fighter:Enter:Left", "Left:Enter:SlashBox",
                        "SlashBox:Exit:Right", "Fighter:Exit:Right", "Right:Exit:SlashBox"}));
    // The child moves with the body.
    log.clear();
    fighter.GetComponent<Rigidbody2D>()->SetVelocity({0, 1000});
    s.Steps(2);  // the step that moves it, then the step that sees the hit box gone
    EXPECT_EQ(fighter.transform.position().y, 40.0f);
    EXPECT_EQ(log, (Log{"SlashBox:Stay:Left", "Fighter:Stay:Left", "Left:Stay:SlashBox",
                        "SlashBox:Exit:Left", "Fighter:Exit:Left", "Left:Exit:SlashBox"}));
}

TEST(Trigger, TriggersTouchTriggersButSolidPairsStaySilent) {
    PhysicsScene s;
    Log log;
    GameObject& a = s.Object("A", {0, 0});
    s.Body(a);
    s.Box(a, {10, 10}, true);
    a.AddComponent<TriggerLog>(&log);
    GameObject& b = s.Object("B", {5, 0});
    s.Box(b, {10, 10}, true);
    b.AddComponent<TriggerLog>(&log);
    GameObject& c = s.Object("C", {0, 5});
    s.Box(c, {10, 10});
    c.AddComponent<TriggerLog>(&log);
    s.Steps(1);
    EXPECT_EQ(log, (Log{"A:Enter:B", "B:Enter:A", "A:Enter:C", "C:Enter:A"}));
    // A solid A against solid C pushes but reports nothing.
    log.clear();
    a.GetComponent<BoxCollider2D>()->isTrigger = false;
    b.SetActive(false);
    s.Steps(1);
    EXPECT_EQ(log, (Log{"A:Exit:B", "A:Exit:C", "C:Exit:A"}));
}

TEST(Trigger, CollisionMatrixDecidesContacts) {
    PhysicsScene s;
    Log log;
    s.world.project.layers[8] = "Player";
    s.world.project.layers[9] = "PlayerAttack";
    s.world.project.SetLayersCollide(8, 9, false);
    GameObject& body = s.Object("Body", {0, 0});
    body.layer = 8;
    s.Body(body);
    s.Box(body, {10, 10});
    GameObject& own = s.Object("OwnHitBox", {0, 0});
    own.layer = 9;
    s.Box(own, {10, 10}, true);
    own.AddComponent<TriggerLog>(&log);
    GameObject& other = s.Object("Other", {0, 0});
    s.Box(other, {10, 10}, true);
    other.AddComponent<TriggerLog>(&log);
    s.Steps(2);
    EXPECT_EQ(log, (Log{"Other:Enter:Body", "Other:Stay:Body"}));
    // A layer change is read at the next step.
    log.clear();
    other.layer = 9;
    s.Steps(1);
    EXPECT_EQ(log, (Log{"Other:Exit:Body"}));
}

TEST(Trigger, KinematicSwitchKeepsOngoingContacts) {
    Crossing s;
    s.fighter.transform.localPosition = {0, 0};
    GameObject& mover = s.Object("Mover", {0, 0});
    s.Body(mover);
    s.Box(mover, {4, 4}, true);
    s.Steps(1);
    s.log.clear();
    // Box2D rebuilds the contacts of a body whose type changes; the fighter's overlap goes on.
    s.rb->SetKinematic(true);
    EXPECT_TRUE(s.rb->isKinematic());
    s.Steps(1);
    for (auto& e : s.log) EXPECT_EQ(e.find("Enter"), std::string::npos) << e;
    // Kinematic against static makes no contact: that one ends, the one with the other body stays.
    EXPECT_NE(std::find(s.log.begin(), s.log.end(), "Fighter:Exit:Zone"), s.log.end());
    EXPECT_NE(std::find(s.log.begin(), s.log.end(), "Fighter:Stay:Mover"), s.log.end());
    s.log.clear();
    s.rb->SetKinematic(false);
    s.Steps(1);
    EXPECT_NE(std::find(s.log.begin(), s.log.end(), "Fighter:Enter:Zone"), s.log.end());
    EXPECT_NE(std::find(s.log.begin(), s.log.end(), "Fighter:Stay:Mover"), s.log.end());
}

TEST(Trigger, WholeFighterDeactivatedExitsOnceAndReentersWhenBack) {
    PhysicsScene s;
    Log log;
    GameObject& fighter = s.Object("Fighter", {0, 0});
    s.Body(fighter);
    fighter.AddComponent<CapsuleCollider2D>().size = {10, 30};
    GameObject& hitBox = s.Object("SlashBox", {10, 0}, &fighter);
    s.Box(hitBox, {8, 8}, true);
    GameObject& target = s.Object("Target", {8, 0});
    s.Box(target, {10, 10}, true);
    target.AddComponent<TriggerLog>(&log);
    s.Steps(2);
    log.clear();
    fighter.SetActive(false);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"Target:Exit:Fighter", "Target:Exit:SlashBox"}));
    log.clear();
    s.Steps(2);
    EXPECT_TRUE(log.empty());
    fighter.SetActive(true);
    s.Steps(1);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"Target:Enter:Fighter", "Target:Enter:SlashBox"}));
}
