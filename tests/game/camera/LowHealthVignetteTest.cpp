/*
 * Follows the low-health vignette from a health event or a victory call to the picture on screen.
 * LowHealthVignette holds the state, an intensity and a rounded flag, which changes at once when
 * an event arrives; VignetteOverlay turns that state into the image's sprite, alpha and enabled
 * flag on the next frame. Tests therefore read the state straight after a call, but tick before
 * reading the image. The victory's wait runs on real time and its fade on game time, which is why
 * the tests change the time scale between them.
 */
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/camera/LowHealthVignette.hpp"
#include "game/camera/VignetteOverlay.hpp"
#include "game/channels/DataEvent.hpp"
#include "game/combat/Data.hpp"
#include "game/settings/GameSettings.hpp"

#include <gtest/gtest.h>

namespace {

// An eighth of a second is exact in binary, so 40 frames make exactly five seconds and the checks
// can name the frame on which the fade starts or ends.
constexpr float kFrame = 0.125f;

// Both fighters report through the one `health` channel, so the vignette has to tell the player's
// events from the boss's.
struct VignetteTest : ::testing::Test {
    engine::World world;
    game::DataEvent health;
    game::Data* player = nullptr;
    game::Data* boss = nullptr;
    game::LowHealthVignette* vignette = nullptr;
    engine::Image* image = nullptr;

    void SetUp() override {
        world.CreateScene("Battle");
        player = &MakeFighter("Player");
        boss = &MakeFighter("Enemy");
        auto& canvas = world.CreateObject("Vignette");
        canvas.AddComponent<engine::Canvas>().sortingOrder = -1;
        auto& edge = world.CreateObject("Edge", &canvas);
        auto& rect = edge.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the edge over its whole parent.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        image = &edge.AddComponent<engine::Image>();
        // Switched off while the components are added, so `dataEvent` and `vignette` are set
        // before either component wakes.
        edge.SetActive(false);
        vignette = &edge.AddComponent<game::LowHealthVignette>();
        vignette->dataEvent = &health;
        edge.AddComponent<game::VignetteOverlay>().vignette = vignette;
        edge.SetActive(true);
        world.Tick(kFrame);
    }
    game::Data& MakeFighter(const char* tag) {
        auto& o = world.CreateObject(tag);
        o.tag = tag;
        auto& d = o.AddComponent<game::Data>();
        // A maximum of 100 lets the health values in the tests be read as percentages.
        d.maxHealth = 100;
        d.currentHealth = 100;
        return d;
    }
    // Changes the health and then announces it; the vignette is driven by the event, so writing
    // the field alone would not reach it.
    void Health(game::Data& d, float value) {
        d.currentHealth = value;
        health.OnHealthChange(d.Health());
    }
    void Seconds(float s) {
        for (int n = static_cast<int>(s / kFrame + 0.5f); n > 0; --n) world.Tick(kFrame);
    }
};

TEST_F(VignetteTest, ThePlayerBelowAFifthTurnsItOnForGood) {
    Health(*boss, 1);  // the boss's health, however low, changes nothing
    // Exactly a fifth is still not low: the limit is strict, and 19.9 below is the first value to
    // cross it.
    Health(*player, 20);
    EXPECT_EQ(vignette->intensity, 0.0f);
    world.Tick(kFrame);
    EXPECT_FALSE(image->enabled());

    Health(*player, 19.9f);
    EXPECT_FLOAT_EQ(vignette->intensity, 0.3f);
    EXPECT_FALSE(vignette->rounded);
    world.Tick(kFrame);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->sprite, &game::VignetteOverlay::SquareEdge());
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);

    Health(*player, 100);  // healing does not turn it off
    EXPECT_FLOAT_EQ(vignette->intensity, 0.3f);
}

// At 50 percent the usual alpha of 0.75 is halved to 0.375; at 0 the image is disabled outright,
// so its alpha is not checked.
TEST_F(VignetteTest, TheFlashStrengthTonesItDownAndZeroHidesIt) {
    Health(*player, 10);
    for (auto [percent, alpha] : {std::pair{50.0f, 0.375f}, {0.0f, 0.0f}}) {
        game::GameSettings::Of(world).Set(game::setting_keys::kFlashStrength, percent);
        world.Tick(kFrame);
        EXPECT_EQ(image->enabled(), alpha > 0.0f) << percent;
        if (alpha > 0.0f) {
            EXPECT_FLOAT_EQ(image->color.a, alpha) << percent;
        }
    }
    EXPECT_FLOAT_EQ(vignette->intensity, 0.3f);  // the state stays; only the picture is toned down
}

// Covers both clocks: slow motion during the wait, then a pause in the middle of the fade.
TEST_F(VignetteTest, VictoryRoundsItThenFadesAfterFiveRealSeconds) {
    Health(*player, 5);
    vignette->BattleWinEffect();
    EXPECT_FLOAT_EQ(vignette->intensity, 0.35f);
    EXPECT_TRUE(vignette->rounded);
    world.Tick(kFrame);
    EXPECT_EQ(image->sprite, &game::VignetteOverlay::RoundEdge());

    engine::Time::SetTimeScale(0.1f);  // the victory's slow motion does not stretch the wait
    Seconds(3.0f);
    vignette->BattleWinEffect();  // a second call starts the wait over
    // By now 7.875 real seconds have passed since the first call but only 4.875 since the second,
    // one frame short of five, so the intensity is untouched only if the wait was restarted.
    Seconds(4.875f);
    EXPECT_FLOAT_EQ(vignette->intensity, 0.35f);
    engine::Time::SetTimeScale(1.0f);
    // Two frames: the first ends the wait and still writes the full value, the second is the first
    // to lower it.
    Seconds(0.25f);  // the fade has begun
    EXPECT_LT(vignette->intensity, 0.35f);
    engine::Time::SetTimeScale(0.0f);  // paused during the fade: it holds its value
    world.Tick(kFrame);
    const float held = vignette->intensity;
    EXPECT_GT(held, 0.0f);
    // Eight frames with no game time: unlike the wait, the fade must not advance on real time.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(vignette->intensity, held);
    engine::Time::SetTimeScale(1.0f);
    // One frame of fading was done before the pause, so these three complete its half second.
    Seconds(0.375f);
    EXPECT_EQ(vignette->intensity, 0.0f);
    EXPECT_FALSE(vignette->rounded);
    world.Tick(kFrame);
    EXPECT_FALSE(image->enabled());
}

// Starts without any low health, so the victory call alone must turn the vignette on.
TEST_F(VignetteTest, TheFadeRunsItsCourseAtNormalSpeed) {
    vignette->BattleWinEffect();
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(vignette->intensity, 0.35f);  // the first fade frame writes the start value
    Seconds(0.25f);
    // A quarter second into a half-second fade: half of 0.35, or 0.175.
    EXPECT_NEAR(vignette->intensity, 0.35f * 0.5f, 1e-5f);
    Seconds(0.125f);
    EXPECT_GT(vignette->intensity, 0.0f);  // the last fade frame: just above 0
    Seconds(0.125f);
    EXPECT_EQ(vignette->intensity, 0.0f);  // 5.5 s after the call
}

}  // namespace
