/*
 * Raises the channels a CameraControl listens to, calls its CameraZoom, and reads the effect from
 * the parts around it: the confiner's bounds, the offset and zoom scale on the rig, and the
 * impulses gathered in the CameraSystem. The fixture wires the rig while it is inactive. Each test
 * then activates it and runs one frame before acting, so the control has started by then. Blend
 * results depend on how many fixed-length frames have run, so the expected values can be worked
 * out exactly.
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
#include "game/camera/CameraControl.hpp"
#include "game/channels/VoidEvent.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.125f;  // exact in binary: blend times land on frames

// The channels live in the fixture rather than in the world, so a test can raise them directly, as
// the game's other parts would.
struct CameraControlTest : ::testing::Test {
    engine::World world;
    game::VoidEvent shake, afterLoaded;
    engine::GameObject* rig = nullptr;
    game::CameraControl* control = nullptr;
    engine::CameraOffset* offset = nullptr;
    engine::Recomposer* zoom = nullptr;
    engine::Confiner2D* confiner = nullptr;
    engine::ImpulseSource* normal = nullptr;
    engine::ImpulseSource* strong = nullptr;

    void SetUp() override {
        world.CreateScene("Battle");
        rig = &world.CreateObject("CM Camera");
        rig->SetActive(false);  // set up like a scene: fields first, then it wakes
        auto& vcam = rig->AddComponent<engine::VirtualCamera>();
        confiner = &rig->AddComponent<engine::Confiner2D>();
        offset = &rig->AddComponent<engine::CameraOffset>();
        zoom = &rig->AddComponent<engine::Recomposer>();
        // Two components of one type sit on the same object, so the control is given each by
        // pointer; a lookup by type could not tell them apart.
        normal = &rig->AddComponent<engine::ImpulseSource>();
        strong = &rig->AddComponent<engine::ImpulseSource>();
        control = &rig->AddComponent<game::CameraControl>();
        control->virtualCamera = &vcam;
        control->impulseSource = normal;
        control->strongImpulseSource = strong;
        control->zoomDuration = 1.0f;
        control->minOffsetY = 0.0f;
        control->maxOffsetY = 8.0f;
        control->minZoomScale = 1.0f;
        // The "max" end is the smaller number: zooming in takes the scale down from 1 to 0.6 while
        // the offset's y rises from 0 to 8.
        control->maxZoomScale = 0.6f;
        control->cameraShakeEvent = &shake;
        control->afterLoadedEvent = &afterLoaded;
        // Deliberately not at rest, so the first test can see the control reset it to zero.
        offset->offset = {3, 5, 7};
    }
    // Makes an arena: a box on an object tagged "Bounce", the tag the control finds its bounds by.
    engine::BoxCollider2D& Bounds(const char* name) {
        auto& o = world.CreateObject(name);
        o.tag = "Bounce";
        return o.AddComponent<engine::BoxCollider2D>();
    }
    // Runs whole frames; the added half rounds to the nearest count, so 0.375 gives 3 frames even
    // if the division fell slightly short.
    void Seconds(float s) {
        for (int n = static_cast<int>(s / kFrame + 0.5f); n > 0; --n) world.Tick(kFrame);
    }
};

TEST_F(CameraControlTest, StartsAtRestBoundToTheArenaAndRebindsAfterEachLoad) {
    auto& first = Bounds("Arena1");
    rig->SetActive(true);
    world.Tick(kFrame);
    EXPECT_EQ(offset->offset, (engine::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);
    EXPECT_EQ(confiner->boundingShape2D, &first);

    // A menu loads (no "Bounce"): the bounds stay.
    first.gameObject().SetActive(false);
    // Arena1 is inactive, so the search finds nothing, and an empty result must not clear the
    // bounds already set.
    afterLoaded.RaisedEvent();
    EXPECT_EQ(confiner->boundingShape2D, &first);
    // The next arena loads.
    auto& second = Bounds("Arena2");
    afterLoaded.RaisedEvent();
    EXPECT_EQ(confiner->boundingShape2D, &second);

    // The arenas are then swapped back, so a control still listening would rebind to Arena1;
    // keeping Arena2 proves it let go of the channel.
    rig->SetActive(false);  // unsubscribed
    first.gameObject().SetActive(true);
    second.gameObject().SetActive(false);
    afterLoaded.RaisedEvent();
    EXPECT_EQ(confiner->boundingShape2D, &second);
}

TEST_F(CameraControlTest, ShakesPickTheirSourceByList) {
    // Different strengths make the source readable from the displacement alone: -9 is the strong
    // one, -1 the normal one.
    normal->defaultVelocity = {0, -1};
    strong->defaultVelocity = {0, -9};
    rig->SetActive(true);
    world.Tick(kFrame);
    auto& system = world.GetSubsystem<engine::CameraSystem>();
    shake.HeavyAttackRaisedEvent();
    ASSERT_EQ(system.impulseCount(), 1u);
    EXPECT_FLOAT_EQ(system.ImpulseDisplacement().y, -9.0f);  // the recoil's kick, strong source only
    // The plain shake adds its -1 to the -9 still active. No frame runs between the raises and the
    // reads, so neither impulse has had time to decay.
    shake.RaisedEvent();
    EXPECT_FLOAT_EQ(system.ImpulseDisplacement().y, -10.0f);
}

TEST_F(CameraControlTest, ZoomBlendsOnGameTimeAndOnlyKnownTypesChangeAnything) {
    rig->SetActive(true);
    world.Tick(kFrame);
    // A blend that wrote the whole vector would wipe this 2, which is checked again after the
    // zoom-in.
    offset->offset.x = 2;  // only y is blended
    control->CameraZoom(3);
    control->CameraZoom(0);
    Seconds(0.5f);
    EXPECT_EQ(offset->offset, (engine::Vec3{2, 0, 0}));
    EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);

    control->CameraZoom(1);  // the first step counts this frame's time at once
    // Three frames plus the step taken in the call make 0.5 of the one-second blend: y = 8 · 0.5 =
    // 4, zoom = 1 - 0.4 · 0.5 = 0.8.
    Seconds(0.375f);
    EXPECT_FLOAT_EQ(offset->offset.y, 4.0f);
    EXPECT_FLOAT_EQ(zoom->zoomScale, 0.8f);
    engine::Time::SetTimeScale(0.0f);  // paused: the blend holds
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(offset->offset.y, 4.0f);
    engine::Time::SetTimeScale(1.0f);
    // Five frames take the blend from 0.5 to 1.125, past its end, so the values must stop on the
    // targets and not overshoot.
    Seconds(0.625f);
    EXPECT_FLOAT_EQ(offset->offset.y, 8.0f);
    EXPECT_FLOAT_EQ(zoom->zoomScale, 0.6f);
    EXPECT_FLOAT_EQ(offset->offset.x, 2.0f);

    control->zoomDuration = 0.0f;  // no blend: the targets at once
    // Checked without a tick: a zero duration has to write the targets within the call itself.
    control->CameraZoom(2);
    EXPECT_FLOAT_EQ(offset->offset.y, 0.0f);
    EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);
}

TEST_F(CameraControlTest, AZoomOutMidBlendStartsFromWhereTheCameraStands) {
    rig->SetActive(true);
    world.Tick(kFrame);
    control->CameraZoom(1);
    Seconds(0.375f);  // half-way: y 4, zoom 0.8
    control->CameraZoom(2);  // from (4, 0.8) to (0, 1) over one second
    Seconds(0.25f);
    // Both blends write every frame; the zoom-out, started later, writes last.
    EXPECT_FLOAT_EQ(offset->offset.y, 4.0f - 4.0f * 0.375f);
    // Three eighths of the way gives 0.875. Had the zoom-in, by now at 0.75 of its course, written
    // last, this would read 0.7.
    EXPECT_FLOAT_EQ(zoom->zoomScale, 0.8f + 0.2f * 0.375f);
    Seconds(0.25f);  // the zoom-in has ended on its targets, then the zoom-out wrote
    EXPECT_FLOAT_EQ(offset->offset.y, 4.0f - 4.0f * 0.625f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(offset->offset.y, 0.0f);
    EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);
    // With both blends over, nothing may pull y back towards the zoom-in's 8.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(offset->offset.y, 0.0f);
}

}  // namespace
