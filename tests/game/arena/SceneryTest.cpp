// The moving scenery: parallax layers follow the camera by their share, drifting things wrap
// around their box and hold still while the game is paused.
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Drift.hpp"
#include "game/arena/DuelFraming.hpp"
#include "game/arena/ParallaxLayer.hpp"

#include <gtest/gtest.h>

namespace arena_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SceneryTest, ParallaxLayersFollowTheCameraByTheirShareFromTheAnchor) {
    engine::World world;
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>();
    camera.transform.localPosition = {0, 10};

    struct Case { engine::Vec2 factor; engine::Vec2 expected; };  // camera moved to (20, 30)
    const Case cases[] = {
        {{1, 1}, {23, 24}},      // the sky: fixed on screen
        {{0.5f, 0.25f}, {13, 9}},
        {{0, 0}, {3, 4}},        // the floor: fixed in the world
        {{-0.5f, 0}, {-7, 4}},   // the foreground: passes the other way
    };
    std::vector<game::ParallaxLayer*> layers;
    for (const Case& c : cases) {
        engine::GameObject& o = world.CreateObject("Layer");
        o.transform.localPosition = {3, 4};
        auto& layer = o.AddComponent<game::ParallaxLayer>();
        layer.factor = c.factor;
        layer.anchor = {0, 10};
        layers.push_back(&layer);
    }
    world.Tick(kFrame);
    for (auto* layer : layers) EXPECT_EQ(layer->transform().localPosition, (engine::Vec2{3, 4})) << "camera at the anchor";

    camera.transform.localPosition = {20, 30};
    world.Tick(kFrame);
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_NEAR(layers[i]->transform().localPosition.x, cases[i].expected.x, 1e-4f) << i;
        EXPECT_NEAR(layers[i]->transform().localPosition.y, cases[i].expected.y, 1e-4f) << i;
    }
}

TEST(SceneryTest, DriftWrapsAroundItsBoxAndHoldsWhileThePauseStopsTime) {
    engine::World world;
    engine::GameObject& petal = world.CreateObject("Petal");
    petal.transform.localPosition = {-4, 2};
    auto& drift = petal.AddComponent<game::Drift>();
    drift.velocity = {-60, 0};  // one unit per frame
    drift.spin = 90;
    drift.wrapMin = {-5, 0};
    drift.wrapMax = {5, 0};     // y does not wrap

    world.Tick(kFrame);
    world.Tick(kFrame);         // −4 → −5 → −6, brought back to 4
    EXPECT_NEAR(petal.transform.localPosition.x, 4, 1e-3f);
    EXPECT_NEAR(petal.transform.localPosition.y, 2, 1e-6f);
    EXPECT_NEAR(petal.transform.localRotation, 3, 1e-3f);

    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);
    EXPECT_NEAR(petal.transform.localPosition.x, 4, 1e-3f);
}

TEST(SceneryTest, TheDuelFramingLeansTowardTheOpponentButKeepsThePlayerInView) {
    engine::World world;
    engine::GameObject& player = world.CreateObject("Player");
    engine::GameObject& boss = world.CreateObject("Boss");
    auto& framing = world.CreateObject("CameraTarget").AddComponent<game::DuelFraming>();
    framing.player = &player;
    framing.opponent = &boss;
    framing.lead = 0.5f;
    framing.maxLead = 55;
    player.transform.localPosition = {-50, 16};

    struct Case { float bossX; float expectedX; };
    for (const Case& c : {Case{50, 0}, Case{-10, -30}, Case{200, 5}, Case{-300, -105}}) {
        boss.transform.localPosition = {c.bossX, 40};
        world.Tick(kFrame);
        EXPECT_NEAR(framing.transform().position().x, c.expectedX, 1e-4f) << c.bossX;
        EXPECT_NEAR(framing.transform().position().y, 16, 1e-4f) << "at the player's height";
    }
}

TEST(SceneryTest, TheDuelFramingLetsGoOfAFighterThatIsRemoved) {
    // The boss is removed at the end of its death animation; the framing then stays on the
    // player, and once the player goes too it holds where it stands.
    engine::World world;
    engine::GameObject& player = world.CreateObject("Player");
    engine::GameObject& boss = world.CreateObject("Boss");
    auto& framing = world.CreateObject("CameraTarget").AddComponent<game::DuelFraming>();
    framing.player = &player;
    framing.opponent = &boss;
    player.transform.localPosition = {-50, 16};
    boss.transform.localPosition = {50, 16};
    world.Tick(kFrame);
    world.Destroy(boss);
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_EQ(framing.opponent, nullptr);
    EXPECT_NEAR(framing.transform().position().x, -50, 1e-4f);
    world.Destroy(player);
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_EQ(framing.player, nullptr);
    EXPECT_NEAR(framing.transform().position().x, -50, 1e-4f);
}

}  // namespace
}  // namespace arena_test
