// The battle scene as a player meets it: loaded from content, run headless.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace battle_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Battle {
    engine::World world;

    Battle() {
        std::vector<engine::LoadError> errors;
        auto& assets = world.GetSubsystem<engine::Assets>();
        EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
        EXPECT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow("scenes/battle.json", engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
};

TEST(BattleSceneTest, TheArenaIsClosedAndItsZonesLieBeyondTheWalls) {
    Battle b;
    b.Tick(2);
    auto& physics = b.world.GetSubsystem<engine::Physics2D>();
    // The boss senses toward −x from anywhere on the floor: its ray ends on the left wall.
    for (float x : {-190.0f, 0.0f, 190.0f}) {
        engine::RaycastHit2D hit = physics.Raycast({x, 20}, {-1, 0});
        ASSERT_NE(hit.collider, nullptr) << x;
        EXPECT_EQ(hit.collider->gameObject().name, "WallLeft") << x;
        EXPECT_NEAR(hit.point.x, -200, 0.5f) << x;
    }
    // The floor stops a fall anywhere between the walls.
    EXPECT_NEAR(physics.Raycast({150, 20}, {0, -1}).point.y, 0, 0.5f);

    engine::GameObject* bounds = b.world.FindWithTag("Bounce");
    ASSERT_NE(bounds, nullptr);
    auto* box = bounds->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const engine::Vec2 centre = bounds->transform.position() + box->offset;
    EXPECT_LE(centre.x - box->size.x / 2, -208) << "the camera may show the left wall";
    EXPECT_GE(centre.x + box->size.x / 2, 208) << "and the right one";

    for (const char* side : {"Arena/OutsideLeft", "Arena/OutsideRight"}) {
        engine::GameObject* zone = b.world.Find(side);
        ASSERT_NE(zone, nullptr) << side;
        EXPECT_TRUE(zone->CompareTag("Outside"));
        const auto* z = zone->GetComponent<engine::BoxCollider2D>();
        EXPECT_TRUE(z->isTrigger);
        EXPECT_GE(std::abs(zone->transform.position().x) - z->size.x / 2, 216) << side << " starts past the wall";
    }
}

}  // namespace
}  // namespace battle_test
