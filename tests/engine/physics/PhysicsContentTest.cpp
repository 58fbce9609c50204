/*
 * Fills physics components from JSON through the reflection reader and checks that values land in
 * the fields of the same name, with enums given as text. Problems are reported twice: by the
 * return value and in the error list tied to the load context.
 */
#include "PhysicsTestKit.hpp"

#include "engine/reflect/Reflect.hpp"

#include <gtest/gtest.h>

using namespace physics_test;
using nlohmann::json;

TEST(PhysicsContent, BodiesAndCollidersReadTheirFieldsByName) {
    World world;
    std::vector<LoadError> errors;
    LoadContext ctx{"fighter.json", errors};
    ctx.world = &world;
    GameObject& o = world.CreateObject("Boss");
    auto& rb = o.AddComponent<Rigidbody2D>();
    auto& capsule = o.AddComponent<CapsuleCollider2D>();
    EXPECT_TRUE(reflect::ReadFields(rb, json::parse(R"({"bodyType": "Kinematic", "mass": 3, "gravityScale": 2,
        "fixedRotation": true, "simulated": false})"), ctx));
    EXPECT_TRUE(reflect::ReadFields(capsule, json::parse(R"({"offset": [1, 35], "size": [20, 60],
        "direction": "Horizontal", "isTrigger": true, "friction": 0})"), ctx));
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_EQ(rb.mass, 3.0f);
    EXPECT_FALSE(rb.simulated);
    EXPECT_EQ(capsule.offset, (Vec2{1, 35}));
    EXPECT_EQ(capsule.direction, CapsuleDirection2D::Horizontal);
    EXPECT_TRUE(capsule.isTrigger);
    EXPECT_TRUE(errors.empty());
    // An enum name that matches no body type makes the read return false and adds exactly one
    // error to the list, which was empty until here.
    EXPECT_FALSE(reflect::ReadFields(rb, json::parse(R"({"bodyType": "Floating"})"), ctx));
    EXPECT_EQ(errors.size(), 1u);
}
