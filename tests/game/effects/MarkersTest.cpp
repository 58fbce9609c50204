// The freeze marker, the parry light and its burst, and the spark's cached burst.
#include "EffectsFixture.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/combat/Data.hpp"
#include "game/effects/DingEffect.hpp"
#include "game/effects/ParryBurst.hpp"
#include "game/effects/ParryLight.hpp"
#include "game/effects/ParrySpark.hpp"
#include "game/settings/GameSettings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effects_test {
namespace {

// Collects engine log messages in the order they arrive, so a test can count them. The listener is
// global and captures this, so it must not outlive the object: the destructor removes it before
// lines is destroyed.
struct Logged {
    std::vector<std::string> lines;
    Logged() {
        engine::Log::SetConsole(false);
        engine::Log::SetListener([this](engine::LogLevel, std::string_view m, const engine::GameObject*) { lines.emplace_back(m); });
    }
    ~Logged() { engine::Log::SetListener({}); }
    // Matches whole messages, not parts of them: "owner" counts only lines that read exactly that.
    long Count(std::string_view line) const { return std::count(lines.begin(), lines.end(), line); }
};

TEST(DingEffect, StartsHiddenAndMovesToTheLastOwner) {
    Logged log;
    engine::World world;
    world.CreateScene("Arena");
    auto& a = world.CreateObject("A");
    a.transform.localPosition = {10, 0};
    auto& b = world.CreateObject("B");
    b.transform.localPosition = {-20, 4};
    auto& marker = world.CreateObject("Marker");  // saved active
    auto& ding = marker.AddComponent<game::DingEffect>();
    ding.Offset = {0, 30, 0};
    // The marker was created active, so it is this first tick that has to hide it.
    world.Tick(kFrame);
    EXPECT_FALSE(marker.activeSelf());

    // Both calls come before the next tick, so the second owner must win: B at {-20, 4} plus
    // Offset {0, 30} gives {-20, 34}. Each call still logs its own "owner" line, hence the count
    // of 2.
    ding.ShowDing(&a.transform);
    ding.ShowDing(&b.transform);
    world.Tick(kFrame);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_EQ(marker.transform.position(), (engine::Vec2{-20, 34}));
    EXPECT_EQ(log.Count("owner"), 2);
    ding.HideDing();
    EXPECT_FALSE(marker.activeSelf());
}

TEST(DingEffect, MarksAFrozenFighterFollowsItAndGoesWhenTheFreezeBreaks) {
    Logged log;
    engine::World world;
    world.CreateScene("Arena");
    auto& boss = world.CreateObject("Boss");
    // The boss is assembled while switched off, so its components, freeze time and listeners are
    // all in place when SetActive(true) brings it up.
    boss.SetActive(false);
    boss.tag = "Enemy";
    boss.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    boss.AddComponent<engine::Animator>();
    auto& data = boss.AddComponent<game::Data>();
    data.frozeDuration = 2.0f;
    // As a child of the boss, the marker moves with the parent's transform. That is why the later
    // position check needs no tick after the boss is moved: {15, -3} plus {0, 36} is {15, 33}.
    auto& marker = world.CreateObject("DingMarker", &boss);
    auto& ding = marker.AddComponent<game::DingEffect>();
    ding.Offset = {0, 36, 0};
    marker.SetActive(false);  // saved hidden, as the boss's template keeps it
    data.OnFrozen.Add(&ding, &game::DingEffect::ShowDing);
    data.BreakFrozen.Add(&ding, &game::DingEffect::HideDing);
    boss.SetActive(true);

    data.Frozen();  // frozen before the marker's first frame: it must stay up
    world.Tick(kFrame);
    world.Tick(kFrame);
    ASSERT_TRUE(marker.activeInHierarchy());
    EXPECT_EQ(marker.transform.position(), (engine::Vec2{0, 36}));
    boss.transform.localPosition = {15, -3};  // knocked about while frozen
    EXPECT_EQ(marker.transform.position(), (engine::Vec2{15, 33}));
    EXPECT_EQ(log.Count("冻结 事件 发送"), 1);

    // A freeze of 2 s is 120 frames; the bound of 130 leaves some slack yet still ends the loop if
    // the freeze never breaks.
    for (int i = 0; i < 130 && data.isFrozen; ++i) world.Tick(kFrame);  // 2 s of real time
    EXPECT_FALSE(data.isFrozen);
    EXPECT_FALSE(marker.activeSelf());
}

TEST(ParryLight, FollowsTheParryFlag) {
    game::ParryLight light;
    // The repeated true checks that the call sets the flag rather than toggling it.
    for (auto [on, want] : {std::pair{true, true}, {true, true}, {false, false}}) {
        light.ActivateParryLight(on);
        EXPECT_EQ(light.isEffectActive, want);
    }
}

// A parry light in miniature. The components sit on holder and the sprites under fx, so fx can be
// switched off and on while holder stays active.
struct LitParry {
    engine::World world;
    engine::GameObject* holder = nullptr;
    engine::GameObject* fx = nullptr;
    game::ParryLight* light = nullptr;
    game::ParryBurst* burst = nullptr;
    engine::SpriteRenderer *glow = nullptr, *flash = nullptr, *spark = nullptr;

    LitParry() {
        world.CreateScene("Arena");
        holder = &world.CreateObject("ParryLight");
        holder->SetActive(false);
        fx = &world.CreateObject("FX", holder);
        glow = &world.CreateObject("Glow", fx).AddComponent<engine::SpriteRenderer>();
        flash = &world.CreateObject("Flash", fx).AddComponent<engine::SpriteRenderer>();
        auto& s = world.CreateObject("Spark", fx);
        s.transform.localRotation = 90;  // flies straight up
        spark = &s.AddComponent<engine::SpriteRenderer>();
        light = &holder->AddComponent<game::ParryLight>();
        burst = &holder->AddComponent<game::ParryBurst>();
        burst->fx = fx;
        burst->glow = glow;
        burst->flash = flash;
        burst->sparks = {spark};
        // No reference is assigned here: ParrySpark has to find the ParryBurst on its own object,
        // which the first burst test checks through particleSys.
        holder->AddComponent<game::ParrySpark>();
        holder->SetActive(true);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient such as 11.999 for 0.2 s still
        // runs 12 frames instead of being cut to 11.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Tick(kFrame);
    }
};

TEST(ParryBurst, FlashesOnRealTimeGlowsWhileTheWindowIsOpenAndGoesOut) {
    LitParry p;
    EXPECT_EQ(p.holder->GetComponent<game::ParrySpark>()->particleSys, p.burst);
    p.Run(0.2f);
    EXPECT_FALSE(p.fx->activeSelf());

    p.light->ActivateParryLight(true);
    engine::Time::SetTimeScale(0.1f);  // the parry's slow motion
    p.Run(kFrame);
    EXPECT_TRUE(p.fx->activeSelf());
    EXPECT_GT(DrawnAlpha(*p.flash), 0.9f);
    // At a scale of 0.1 these 9 frames are only 0.015 s of game time, so the spark's distance and
    // the flash's growth show that the burst runs on real time. With the spark turned by 90
    // degrees, its flight appears in y while x stays near 0.
    p.Run(0.15f);
    EXPECT_GT(p.spark->transform().localPosition.y, 5.0f);
    EXPECT_NEAR(p.spark->transform().localPosition.x, 0.0f, 1e-4f);
    EXPECT_GT(p.flash->transform().localScale.x, 1.0f);
    // 25 frames have now passed since the light came on, about 0.42 s, which is beyond the 0.35 s
    // flash.
    p.Run(0.25f);  // the flash is over in 0.35 s of real time, slow motion or not
    EXPECT_FLOAT_EQ(DrawnAlpha(*p.flash), 0.0f);
    EXPECT_FLOAT_EQ(DrawnAlpha(*p.spark), 0.0f);
    EXPECT_GT(DrawnAlpha(*p.glow), 0.3f);  // the window is still open

    p.light->ActivateParryLight(true);  // the slow motion ends: the window stays open, no new flash
    p.Run(kFrame);
    EXPECT_FLOAT_EQ(DrawnAlpha(*p.flash), 0.0f);

    // Closing the window does not switch fx off at once: it is still active after 0.1 s and must
    // be off by 0.25 s, again in real time because the scale is still 0.1.
    p.light->ActivateParryLight(false);
    p.Run(0.1f);
    EXPECT_TRUE(p.fx->activeSelf());  // going out
    p.Run(0.15f);
    EXPECT_FALSE(p.fx->activeSelf());
}

TEST(ParryBurst, TheFlashStrengthDimsTheFlashAndSparksAndZeroShowsNone) {
    for (float percent : {50.0f, 0.0f}) {
        LitParry p;
        // Set before the light comes on, in a world built anew for each percentage. The expected
        // alpha works out as percent / 100: 0.5 at 50 and 0 at 0. The glow is checked only for
        // being visible, since it must show even at 0.
        game::GameSettings::Of(p.world).Set(game::setting_keys::kFlashStrength, percent);
        p.light->ActivateParryLight(true);
        p.Run(kFrame);
        EXPECT_NEAR(DrawnAlpha(*p.flash), 0.5f * percent / 50.0f, 0.05f) << percent;
        EXPECT_NEAR(DrawnAlpha(*p.spark), 0.5f * percent / 50.0f, 0.05f) << percent;
        p.Run(0.1f);
        EXPECT_GT(DrawnAlpha(*p.glow), 0.0f) << "the open window still shows, " << percent;
    }
}

}  // namespace
}  // namespace effects_test
