// The fighters' look effects: the parry's translucency (game-time fade-out, real-time hold and
// restore), the stone look and the single after-image.
#include "EffectsFixture.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/FighterRoles.hpp"
#include "game/effects/AlphaController.hpp"
#include "game/effects/ShadowEffect.hpp"
#include "game/effects/SolidStone.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

struct Faded : Rig {
    game::AlphaController* fade = nullptr;
    explicit Faded(float fadeDuration = 0.2f, float restore = 0.5f, float minAlpha = 0.25f) {
        fade = &root->AddComponent<game::AlphaController>();
        fade->fadeDuration = fadeDuration;
        fade->RestoreFadeDuration = restore;
        fade->minAlpha = minAlpha;
        Wake();
    }
};

TEST(AlphaController, FadesOnGameTimeHoldsAndRestoresOnRealTime) {
    Faded f;
    f.Run(kFrame);
    f.fade->StartFade();
    engine::Time::SetTimeScale(0.5f);  // the fade-out takes 0.4 s of real time
    f.Run(0.2f);
    EXPECT_NEAR(DrawnAlpha(*f.torso), 1.0f + (0.25f - 1.0f) * 0.5f, 0.05f);
    f.Run(0.2f);
    EXPECT_FLOAT_EQ(DrawnAlpha(*f.torso), 0.25f);
    EXPECT_TRUE(f.fade->canFade);
    // The hold is real time: 0.4 s whatever the scale, even with the game stopped.
    engine::Time::SetTimeScale(0.0f);
    f.Run(0.35f);
    EXPECT_FLOAT_EQ(DrawnAlpha(*f.torso), 0.25f);
    f.Run(0.1f);
    EXPECT_FALSE(f.fade->canFade);
    EXPECT_LT(DrawnAlpha(*f.torso), 0.4f);  // the restore starts from 0.3
    EXPECT_GE(DrawnAlpha(*f.torso), 0.3f);
    f.Run(0.25f);
    EXPECT_NEAR(DrawnAlpha(*f.torso), 0.3f + 0.7f * 0.6f, 0.05f);
    f.Run(0.3f);
    EXPECT_FLOAT_EQ(DrawnAlpha(*f.torso), 1.0f);
    EXPECT_EQ(f.world.routines().Count(), 0u);  // the dozens of overlapping runs all ended
}

TEST(AlphaController, KeepsEachSpritesOwnColourAndLeavesOutPartsThatWereOff) {
    Faded f;
    f.Run(kFrame);
    f.fade->StartFade();
    f.Run(0.3f);
    const engine::Color arm = f.arm->finalColor();
    EXPECT_FLOAT_EQ(arm.r, 0.8f);
    EXPECT_FLOAT_EQ(arm.g, 0.6f);
    EXPECT_FLOAT_EQ(arm.a, 0.25f);
    f.hidden->gameObject().SetActive(true);  // the stone shell shows later: never faded
    f.Run(1.5f);
    EXPECT_FALSE(Overridden(*f.hidden));
    EXPECT_EQ(f.arm->finalColor(), f.arm->color);  // back to the sprite as it is
    EXPECT_EQ(f.fade->characterRenderers.size(), 2u);
}

TEST(AlphaController, AParryOfTheFightersDataStartsIt) {
    Faded f;
    engine::GameObject& boss = f.world.CreateObject("Boss");
    boss.SetActive(false);
    boss.AddComponent<engine::Rigidbody2D>();
    boss.AddComponent<engine::Animator>();
    auto* data = &boss.AddComponent<game::Data>();
    auto& fade = boss.AddComponent<game::AlphaController>();
    fade.fadeDuration = 0.1f;
    fade.minAlpha = 0.3f;
    fade.RestoreFadeDuration = 1.0f;
    boss.AddComponent<engine::SpriteRenderer>();
    boss.SetActive(true);
    EXPECT_EQ(game::FindOn<game::FighterFade>(boss, "AlphaController"), &fade);
    EXPECT_EQ(data->alphaController, &fade);
    f.Run(kFrame);
    data->Parry();
    EXPECT_TRUE(fade.canFade);
    f.Run(0.5f);  // 0.3 s of slow motion, then the rest of the fade at full speed
    EXPECT_FLOAT_EQ(DrawnAlpha(*boss.GetComponent<engine::SpriteRenderer>()), 0.3f);
}

TEST(AlphaController, EdgeCasesOfTheRequestFlag) {
    {  // a flag saved in the scene does not start a fade
        Faded f;
        f.fade->canFade = true;
        f.Run(1.0f);
        EXPECT_FALSE(Overridden(*f.torso));
    }
    {  // ending while idle restores from 0.3 anyway
        Faded f;
        f.Run(kFrame);
        f.fade->EndFade();
        EXPECT_NEAR(DrawnAlpha(*f.torso), 0.3f + 0.7f * kFrame / 0.5f, 1e-4f);
        f.Run(0.6f);
        EXPECT_FLOAT_EQ(DrawnAlpha(*f.torso), 1.0f);
    }
    {  // no fade-out time: untouched for the hold, then the restore from 0.3
        Faded f(0.0f);
        f.Run(kFrame);
        f.fade->StartFade();
        f.Run(0.35f);
        EXPECT_FALSE(Overridden(*f.torso));
        f.Run(0.1f);
        EXPECT_LT(DrawnAlpha(*f.torso), 0.4f);
    }
    {  // no restore time: the fighter still ends opaque
        Faded f(0.1f, 0.0f);
        f.Run(kFrame);
        f.fade->StartFade();
        f.Run(1.0f);
        EXPECT_FLOAT_EQ(DrawnAlpha(*f.torso), 1.0f);
    }
    {  // asked again during the restore: a new fade-out beside the restore
        Faded f;
        f.Run(kFrame);
        f.fade->StartFade();
        f.Run(0.7f);
        ASSERT_FALSE(f.fade->canFade);
        f.Run(0.1f);
        f.fade->StartFade();
        f.Run(0.3f);
        EXPECT_FLOAT_EQ(DrawnAlpha(*f.torso), 0.25f);
    }
}

struct Stone : Rig {
    game::SolidStone* stone = nullptr;
    Stone() {
        stone = &root->AddComponent<game::SolidStone>();
        Wake();
    }
};

TEST(SolidStone, BlackForNineTenthsOfGameTimeThenAsBefore) {
    for (int presses : {1, 2}) {
        Stone s;
        s.Run(kFrame);
        for (int i = 0; i < presses; ++i) s.stone->StartChange();
        engine::Time::SetTimeScale(0.5f);  // 0.9 s of game time is 1.8 s of real time
        s.Run(kFrame);
        EXPECT_EQ(s.arm->finalColor(), engine::Color::Black()) << presses;
        s.Run(1.7f);
        EXPECT_EQ(s.torso->finalColor(), engine::Color::Black()) << presses;
        s.Run(0.15f);
        EXPECT_FALSE(s.stone->changeColor);
        EXPECT_EQ(s.arm->finalColor(), s.arm->color) << presses;
        EXPECT_FALSE(Overridden(*s.hidden));
        s.Run(0.2f);
        EXPECT_EQ(s.world.routines().Count(), 0u);
    }
}

TEST(SolidStone, ItsOverrideKeepsTheOtherPropertiesOfTheBlock) {
    Stone s;
    engine::MaterialPropertyBlock block;
    block.SetColor("_Outline", {1, 0, 0, 1});
    s.torso->SetPropertyBlock(block);
    s.Run(kFrame);
    s.stone->StartChange();
    s.Run(kFrame);
    s.torso->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Outline"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(block.GetColor("_Color"), engine::Color::Black());
}

TEST(ShadowEffect, ShowsWhereTheFighterStandsAndFadesOutOnGameTime) {
    engine::World world;
    world.CreateScene("Arena");
    auto& fighter = world.CreateObject("Fighter");
    fighter.transform.localPosition = {12, 5};
    fighter.transform.localScale = {-1, 1};
    auto& image = world.CreateObject("AfterImage");
    auto& r = image.AddComponent<engine::SpriteRenderer>();
    auto& shadow = image.AddComponent<game::ShadowEffect>();
    shadow.fadeDuration = 0.5f;
    image.SetActive(false);
    world.Tick(kFrame);

    shadow.SetUp(&fighter.transform);
    EXPECT_TRUE(image.activeSelf());
    EXPECT_EQ(image.transform.position(), (engine::Vec2{12, 5}));
    EXPECT_EQ(image.transform.localScale, (engine::Vec2{-1, 1}));
    EXPECT_NEAR(DrawnAlpha(r), 1.0f - kFrame / 0.5f, 1e-5f);  // just below 1, not the 0.8 of switching on
    engine::Time::SetTimeScale(0.5f);
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);  // 0.25 s of game time
    EXPECT_NEAR(DrawnAlpha(r), 0.5f, 0.05f);
    // A second dodge moves it and starts the fade again.
    fighter.transform.localPosition = {-3, 5};
    shadow.SetUp(&fighter.transform);
    EXPECT_EQ(image.transform.position(), (engine::Vec2{-3, 5}));
    for (int i = 0; i < 55; ++i) world.Tick(kFrame);
    EXPECT_TRUE(image.activeSelf());
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);
    EXPECT_FALSE(image.activeSelf());
}

}  // namespace
}  // namespace effects_test
