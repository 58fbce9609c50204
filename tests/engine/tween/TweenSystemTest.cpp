/*
 * Steps a world frame by frame and checks what move and colour tweens have written after each
 * frame, with the easing curves tested on their own first. The fixture makes a scene and takes the
 * tween system from the world, so a tween started by a test advances only when the world ticks.
 * The time scale is set through a static call and not on the world, so it is shared state.
 */
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Image.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so sums of frames meet durations exactly

struct TweenTest : ::testing::Test {
    engine::World world;
    engine::TweenSystem* tweens = nullptr;
    void SetUp() override {
        world.CreateScene("Battle");
        tweens = &world.GetSubsystem<engine::TweenSystem>();
    }
    // Each tick is an eighth of a second: a 0.5 s tween takes four of them and a 0.25 s one takes
    // two.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
};

TEST(Ease, CurvesStartAtZeroEndAtOneAndOutQuadLeadsLinear) {
    for (engine::Ease e : {engine::Ease::Linear, engine::Ease::InQuad, engine::Ease::OutQuad}) {
        EXPECT_FLOAT_EQ(engine::Evaluate(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(engine::Evaluate(e, 1.0f), 1.0f);
        // Progress past the end is held at 1, so a frame that overshoots the duration does not
        // carry a value beyond its target.
        EXPECT_FLOAT_EQ(engine::Evaluate(e, 1.5f), 1.0f);
    }
    // Out-quad gives 1 - (1 - 0.5)² = 0.75 and in-quad gives 0.5² = 0.25.
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::Ease::InQuad, 0.5f), 0.25f);
}

TEST_F(TweenTest, MoveEasesOutQuadOnGameTimeAndEndsOnTheTarget) {
    auto& ball = world.CreateObject("Ball");
    ball.transform.localPosition = {100, 0};
    auto handle = tweens->Move(ball.transform, {200, 40}, 0.5f);
    Ticks(2);  // half-way: out-quad has covered three quarters
    // From (100, 0) to (200, 40): 100 + 0.75 × 100 = 175 and 0.75 × 40 = 30.
    EXPECT_NEAR(ball.transform.position().x, 175.0f, 1e-3f);
    EXPECT_NEAR(ball.transform.position().y, 30.0f, 1e-3f);

    engine::Time::SetTimeScale(0.0f);  // paused: the slide stands still
    Ticks(5);
    EXPECT_NEAR(ball.transform.position().x, 175.0f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);

    // The five paused ticks count for nothing: this one makes 0.375 s of 0.5, the next exactly
    // 0.5, when the tween lands and leaves the count in the same tick.
    Ticks(1);
    EXPECT_TRUE(tweens->IsPlaying(handle));
    Ticks(1);
    EXPECT_EQ(ball.transform.position(), (engine::Vec2{200, 40}));
    EXPECT_FALSE(tweens->IsPlaying(handle));
    EXPECT_EQ(tweens->count(), 0u);
}

TEST_F(TweenTest, UnscaledMoveRunsThroughPauseAndZeroDurationArrivesNextFrame) {
    engine::Time::SetTimeScale(0.0f);
    auto& a = world.CreateObject("A");
    auto& b = world.CreateObject("B");
    // The true after the ease selects unscaled time, so with game time stopped one tick covers
    // 0.125 of 0.25 s and x reaches 5.
    tweens->Move(a.transform, {10, 0}, 0.25f, {engine::Ease::Linear, true});
    tweens->Move(b.transform, {0, 10}, 0.0f);
    // Even a zero duration writes nothing during the call itself; the next tick does it, though
    // game time stands still.
    EXPECT_EQ(b.transform.position(), (engine::Vec2{0, 0}));
    Ticks(1);
    EXPECT_NEAR(a.transform.position().x, 5.0f, 1e-4f);
    EXPECT_EQ(b.transform.position(), (engine::Vec2{0, 10}));
    Ticks(1);
    EXPECT_EQ(a.transform.position(), (engine::Vec2{10, 0}));
}

TEST_F(TweenTest, OverlappingMovesAllWriteAndTheLatestStartedWinsWhileItRuns) {
    auto& ball = world.CreateObject("Ball");
    tweens->Move(ball.transform, {100, 0}, 0.25f, {engine::Ease::Linear});
    Ticks(1);
    tweens->Move(ball.transform, {0, 0}, 0.5f, {engine::Ease::Linear});  // from x = 50
    Ticks(1);
    // The first move is due at 100 this tick, the second at 50 - 50 × 0.25 = 37.5; reading 37.5
    // shows the later one wrote last.
    EXPECT_NEAR(ball.transform.position().x, 37.5f, 1e-4f);
    Ticks(3);
    EXPECT_EQ(ball.transform.position(), (engine::Vec2{0, 0}));
}

TEST_F(TweenTest, DestroyingTheObjectOrItsGraphicEndsItsTweens) {
    auto& ball = world.CreateObject("Ball");
    auto& fade = world.CreateObject("Fade");
    auto& image = fade.AddComponent<engine::Image>();
    tweens->Move(ball.transform, {100, 0}, 1.0f);
    tweens->BlendColor(image, engine::Color::Black(), 1.0f);
    Ticks(1);
    world.Destroy(ball);
    // Only the component goes here and the Fade object stays, so the tween's life hangs on the
    // graphic.
    world.Destroy(image);
    Ticks(2);  // a use of either after it went would stop the sanitised run here
    EXPECT_EQ(tweens->count(), 0u);
}

TEST_F(TweenTest, BlendedColourTweensOnOneImageAddTheirChanges) {
    auto& fade = world.CreateObject("Fade");
    auto& image = fade.AddComponent<engine::Image>();
    image.color = engine::Color::Clear();
    tweens->BlendColor(image, {1, 0, 0, 0.5f}, 0.5f, {engine::Ease::Linear});
    tweens->BlendColor(image, {0, 1, 0, 0.5f}, 0.25f, {engine::Ease::Linear});
    Ticks(1);
    // After 0.125 s the first tween is a quarter done and the second half done: alpha is 0.5 ×
    // 0.25 + 0.5 × 0.5 = 0.375.
    EXPECT_NEAR(image.color.r, 0.25f, 1e-5f);
    EXPECT_NEAR(image.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(image.color.a, 0.375f, 1e-5f);
    Ticks(3);
    EXPECT_NEAR(image.color.r, 1.0f, 1e-5f);
    EXPECT_NEAR(image.color.g, 1.0f, 1e-5f);
    EXPECT_NEAR(image.color.a, 1.0f, 1e-5f);

    // A later write to the colour is kept: the tween adds changes, it does not overwrite.
    auto handle = tweens->BlendColor(image, {1, 1, 0, 0}, 0.25f, {engine::Ease::Linear});
    Ticks(1);
    // The target's blue equals the blue the image started with, so the tween has no change to add
    // there and this value survives its last step.
    image.color.b = 0.7f;
    Ticks(1);
    EXPECT_FALSE(tweens->IsPlaying(handle));
    EXPECT_NEAR(image.color.a, 0.0f, 1e-5f);
    EXPECT_NEAR(image.color.b, 0.7f, 1e-5f);
}

}  // namespace
