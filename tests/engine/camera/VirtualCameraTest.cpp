/*
 * Checks what the real camera shows when a virtual camera drives it. The fixture builds a main
 * camera, a player and a virtual camera following that player; a test then moves the player or
 * adds components, ticks the world and reads the main camera's position and size. Since the
 * results are read from the main camera, they cover following, damping, framing, confining and
 * shaking as they combine in a frame.
 */
#include "engine/camera/CameraOffset.hpp"
#include "engine/camera/CameraSystem.hpp"
#include "engine/camera/Confiner2D.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/Recomposer.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct CameraTest : ::testing::Test {
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    engine::GameObject* player = nullptr;
    void SetUp() override {
        world.CreateScene("Battle");
        camera = &world.CreateObject("Main Camera").AddComponent<engine::Camera>();
        player = &world.CreateObject("Player");
        vcam = &world.CreateObject("CM Camera").AddComponent<engine::VirtualCamera>();
        vcam->follow = player;
        // This is half the view's height; the confiner test derives the half width from it as size
        // × 16/9.
        vcam->orthographicSize = 50;
    }
    engine::Vec2 seen() const { return camera->transform().position(); }
};

TEST_F(CameraTest, FollowsItsTargetWithDampingOnGameTime) {
    player->transform.localPosition = {10, 0};
    vcam->damping = {0.5f, 0.0f};
    world.Tick(kFrame);
    EXPECT_EQ(seen(), (engine::Vec2{10, 0}));  // starts on the target, undamped
    EXPECT_FLOAT_EQ(camera->orthographicSize, 50.0f);

    player->transform.localPosition = {110, 20};
    world.Tick(kFrame);
    EXPECT_GT(seen().x, 10.0f);
    // Closing 99 % of the gap in 0.5 s means about 14 % per frame, so the first step of this
    // 100-unit gap ends near x = 24.
    EXPECT_LT(seen().x, 30.0f);
    EXPECT_FLOAT_EQ(seen().y, 20.0f);  // no damping on y
    // With the tick above this makes 30 frames, or 0.5 s; 1 % of the 100 units is left, hence 109.
    for (int i = 0; i < 29; ++i) world.Tick(kFrame);  // half a second: 99 % of the way
    EXPECT_NEAR(seen().x, 109.0f, 0.1f);

    engine::Time::SetTimeScale(0.0f);
    // The camera is still about one unit short of the player, so any movement while time is
    // stopped would show.
    const float x = seen().x;
    world.Tick(kFrame);
    EXPECT_FLOAT_EQ(seen().x, x);
}

TEST_F(CameraTest, OffsetRecomposerAndConfinerShapeTheViewInsideTheArena) {
    auto& arena = world.CreateObject("Bounds");
    arena.transform.localPosition = {0, 40};
    auto& box = arena.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {400, 160};  // x −200 … 200, y −40 … 120
    auto& confiner = vcam->gameObject().AddComponent<engine::Confiner2D>();
    confiner.boundingShape2D = &box;
    vcam->gameObject().AddComponent<engine::CameraOffset>().offset = {0, 10, 0};
    vcam->gameObject().AddComponent<engine::Recomposer>().zoomScale = 0.8f;  // size 40, half width 71.1

    player->transform.localPosition = {0, 0};
    world.Tick(kFrame);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 40.0f);
    EXPECT_EQ(seen(), (engine::Vec2{0, 10}));

    player->transform.localPosition = {190, -30};  // by the right wall, below the floor line
    world.Tick(kFrame);
    // The half width is 40 × 16/9 = 71.1, so the centre stops at 200 − 71.1 = 128.9 although the
    // player stands at 190. On y, −30 plus the offset of 10 gives −20, which is raised to −40 + 40
    // = 0.
    EXPECT_NEAR(seen().x, 200.0f - 40.0f * 16.0f / 9.0f, 1e-3f);
    EXPECT_NEAR(seen().y, 0.0f, 1e-3f);  // the view's bottom edge on the bounds' bottom

    // The arena moves: nothing changes until the cache is dropped.
    arena.transform.localPosition = {1000, 40};
    world.Tick(kFrame);
    EXPECT_NEAR(seen().x, 128.888f, 1e-2f);
    confiner.InvalidateCache();
    world.Tick(kFrame);
    // The arena now starts at x = 800, right of the player, so the left edge limits the view: 800
    // + 71.1 = 871.1.
    EXPECT_NEAR(seen().x, 1000.0f - 200.0f + 40.0f * 16.0f / 9.0f, 1e-3f);

    // A view taller than the bounds is centred on them.
    vcam->orthographicSize = 200;
    vcam->gameObject().GetComponent<engine::Recomposer>()->zoomScale = 1.0f;
    world.Tick(kFrame);
    EXPECT_NEAR(seen().y, 40.0f, 1e-3f);
}

TEST_F(CameraTest, ImpulsesShakeAlongTheirVelocityForTheirDurationAndAddUp) {
    auto& source = world.CreateObject("Shake").AddComponent<engine::ImpulseSource>();
    source.shape = engine::ImpulseShape::Bump;
    source.defaultVelocity = {0, -2};
    source.amplitudeGain = 1.5f;
    source.duration = 0.2f;
    auto& system = world.GetSubsystem<engine::CameraSystem>();
    // Settles the camera on the player at the origin, so that later offsets come from the impulses
    // alone.
    world.Tick(kFrame);
    source.GenerateImpulse();
    source.GenerateImpulse();
    for (int i = 0; i < 6; ++i) world.Tick(kFrame);  // 0.1 s: the top of the bump
    // One impulse peaks at −2 × 1.5 = −3, and the two overlapping ones add up to −6.
    EXPECT_NEAR(seen().y, -6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(seen().x, 0.0f);
    // Thirteen frames are about 0.217 s, one frame past the 0.2 s duration, so the check does not
    // hang on rounding at the exact end.
    for (int i = 0; i < 7; ++i) world.Tick(kFrame);
    EXPECT_EQ(system.impulseCount(), 0u);
    EXPECT_EQ(seen(), (engine::Vec2{0, 0}));

    EXPECT_FLOAT_EQ(engine::ImpulseSignal(engine::ImpulseShape::Recoil, 0.0f, 0.3f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::ImpulseSignal(engine::ImpulseShape::Rumble, 0.0f, 0.3f, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::ImpulseSignal(engine::ImpulseShape::Recoil, 0.31f, 0.3f, 10.0f), 0.0f);
}

}  // namespace
