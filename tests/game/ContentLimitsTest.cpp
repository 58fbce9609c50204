// Values that content may not hold: each is a load error with its JSON path, so `riposte --check`
// refuses it before the game could abort on it (in Box2D, in a cast, in an allocation).
#include "engine/assets/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/Sprite.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps one string per error, in the same order, so the size of the result is the number of errors
// raised.
std::vector<std::string> Messages(const std::vector<engine::LoadError>& errors) {
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.ToString());
    return out;
}

// Each row reads one bad field into a real component through the reflection registry, the
// component being named by a string, so no concrete component type is needed here. A row passes
// when the read fails with exactly one error that begins with the row's text.
TEST(ContentLimits, PhysicsCameraAndFighterValuesOutsideTheirRangeAreRefused) {
    struct Row {
        const char* component;
        const char* fields;
        // Compared with starts_with, so a row may stop early: "expected a number above 0" matches
        // whatever upper limit and value follow it.
        const char* error;  // the start of the one error expected
    };
    // Some fields appear twice because two limits apply. A mass of 1e39 is beyond what a float
    // holds and meets the general range of -1000000 to 1000000, while -2 lies inside that range
    // and is refused only by mass's own rule, above 0. Damage likewise: 1e300 is no int, -3 is one
    // but is below 0.
    const Row rows[] = {
        {"Rigidbody2D", R"({"mass": 0})", "t.json: /mass: expected a number above 0 and at most 1000000, got 0"},
        {"Rigidbody2D", R"({"mass": -2})", "t.json: /mass: expected a number above 0 and at most 1000000, got -2"},
        {"Rigidbody2D", R"({"mass": 1e39})", "t.json: /mass: expected a number from -1000000 to 1000000, got 1e+39"},
        {"Rigidbody2D", R"({"gravityScale": 1e300})", "t.json: /gravityScale: expected a number from -1000000 to 1000000, got 1e+300"},
        {"BoxCollider2D", R"({"size": [4, -1]})", "t.json: /size: expected a number above 0 and at most 1000000, got -1"},
        {"BoxCollider2D", R"({"offset": [1e39, 0]})", "t.json: /offset/0: expected a number from -1000000 to 1000000, got 1e+39"},
        {"CircleCollider2D", R"({"radius": 0})", "t.json: /radius: expected a number above 0"},
        {"CapsuleCollider2D", R"({"size": [0, 3]})", "t.json: /size: expected a number above 0"},
        {"Camera", R"({"orthographicSize": 0})", "t.json: /orthographicSize: expected a number above 0"},
        {"VirtualCamera", R"({"orthographicSize": -60})", "t.json: /orthographicSize: expected a number above 0"},
        {"Data", R"({"maxHealth": -5})", "t.json: /maxHealth: expected a number above 0"},
        {"Data", R"({"currentHealth": -1})", "t.json: /currentHealth: expected a number from 0 to 1000000, got -1"},
        {"Data", R"({"invulnerableDuration": -0.5})", "t.json: /invulnerableDuration: expected a number from 0 to 1000000, got -0.5"},
        {"Character", R"({"walkSpeed": 1e39})", "t.json: /walkSpeed: expected a number from -1000000 to 1000000, got 1e+39"},
        {"WuKong2", R"({"jumpForce": -10})", "t.json: /jumpForce: expected a number from 0 to 1000000, got -10"},
        {"Character", R"({"faceDir": 2})", "t.json: /faceDir: expected a number from -1 to 1, got 2"},
        {"Attack", R"({"Damage": 1e300})", "t.json: /Damage: expected a whole number from -2147483648 to 2147483647, got 1e+300"},
        {"Attack", R"({"Damage": -3})", "t.json: /Damage: expected a number from 0 to 1000000, got -3"},
        {"CameraControl", R"({"zoomDuration": -1})", "t.json: /zoomDuration: expected a number from 0"},
    };
    for (const Row& row : rows) {
        engine::World world;
        const engine::reflect::TypeInfo* type = engine::reflect::Registry::Instance().Find(row.component);
        // Stops the test at an unknown name, since the lines below go through both pointers.
        ASSERT_TRUE(type && type->create) << row.component;
        auto probe = world.CreateTemplate("Probe");  // never wakes: only the fields are read
        engine::Component& c = probe->AddComponent(type->create());
        std::vector<engine::LoadError> errors;
        // The name only labels the messages, as the start of each expected text; the JSON itself
        // comes from the row.
        engine::LoadContext ctx("t.json", errors);
        EXPECT_FALSE(engine::reflect::ReadFields(*type, type->fromComponent(c), nlohmann::json::parse(row.fields), ctx))
            << row.component << " " << row.fields;
        auto got = Messages(errors);
        // Must be an ASSERT, as got[0] is read next. Exactly one error also means that a value
        // breaking both limits is reported once.
        ASSERT_EQ(got.size(), 1u) << row.fields << testing::PrintToString(got);
        EXPECT_TRUE(got[0].starts_with(row.error)) << got[0];
    }
}

// Two sorts of limit: on a single field, whose error carries that field's path, and on the
// finished picture, whose error has no path because several fields together make its size.
TEST(ContentLimits, SpritesAreBoundedInResolutionAndSize) {
    struct Row {
        const char* sprite;
        const char* error;
    };
    // At 1 pixel per unit, 3000 x 3000 keeps each side under 4096 but makes 9000000 pixels, over
    // the 4194304 allowed in all. The polygon is 100000 units wide at 16 pixels each, 1600000
    // pixels a side. The first row would be too large a picture as well, yet only its
    // pixelsPerUnit may be reported.
    const Row rows[] = {
        {R"({"shape": "Circle", "size": [4, 4], "pixelsPerUnit": 1e6})",
         "s.json: /pixelsPerUnit: expected a number above 0 and at most 256, got 1000000"},
        {R"({"shape": "RoundedRect", "size": [5000, 5000], "pixelsPerUnit": 1})",
         "s.json: expected a picture of at most 4096 pixels a side and 4194304 in all, this one is 5002 x 5002"},
        {R"({"shape": "RoundedRect", "size": [3000, 3000], "pixelsPerUnit": 1})", "s.json: expected a picture of at most"},
        {R"({"shape": "RoundedRect", "size": [4, 4], "cornerRadius": -1})", "s.json: /cornerRadius: expected a number from 0"},
        {R"({"shape": "Polygon", "points": [[0, 0], [1e5, 0], [0, 1]], "pixelsPerUnit": 16})", "s.json: expected a picture of at most"},
    };
    for (const Row& row : rows) {
        std::vector<engine::LoadError> errors;
        engine::LoadContext ctx("s.json", errors);
        // A refused sprite gives null as well as an error, so a caller has no partly built one to
        // use.
        EXPECT_EQ(engine::Sprite::Load(nlohmann::json::parse(row.sprite), ctx), nullptr) << row.sprite;
        auto got = Messages(errors);
        ASSERT_EQ(got.size(), 1u) << row.sprite << testing::PrintToString(got);
        EXPECT_TRUE(got[0].starts_with(row.error)) << got[0];
    }
}

}  // namespace
