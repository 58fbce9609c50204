// The weapon's ghost trail: a pool built once and reused, ghosts only while the trail is on,
// placed and mirrored like the weapon, fading and shrinking on game time.
#include "EffectsFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "game/effects/WeaponShadow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effects_test {
namespace {

struct Swordsman : Rig {
    game::WeaponShadow* trail = nullptr;
    engine::GameObject* sword = nullptr;
    engine::Sprite blade;
    std::vector<std::string> warnings;

    explicit Swordsman(float fadeDuration = 0.3f) {
        sword = &arm->gameObject();  // the tinted arm carries the weapon here
        sword->transform.localPosition = {3, 10};
        sword->transform.localRotation = 30;
        arm->sortingOrder = 9;
        arm->sprite = &blade;
        trail = &root->AddComponent<game::WeaponShadow>();
        trail->weaponBone = sword;
        trail->weaponVisual = arm;
        trail->fadeDuration = fadeDuration;
        engine::Log::SetConsole(false);
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view m, const engine::GameObject*) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
        });
        Wake();
    }
    ~Swordsman() { engine::Log::SetListener({}); }
    engine::GameObject& Pool() const { return trail->poolParent->gameObject(); }
    size_t ShownGhosts() const {
        size_t n = 0;
        for (const auto& g : Pool().children()) n += g->activeSelf();
        return n;
    }
};

TEST(WeaponShadow, BuildsItsPoolOnceAtTheTopOfTheScene) {
    Swordsman s;
    engine::GameObject& pool = s.Pool();
    EXPECT_EQ(pool.name, "Fighter_GhostPool");
    EXPECT_EQ(pool.parent(), nullptr);
    EXPECT_EQ(pool.scene(), s.root->scene());
    ASSERT_EQ(pool.childCount(), 12u);  // two full trails of 0.3 s / 0.05 s
    EXPECT_EQ(pool.GetChild(0)->name, "BoneGhost_000");
    EXPECT_EQ(pool.GetChild(11)->name, "BoneGhost_011");
    EXPECT_EQ(s.ShownGhosts(), 0u);
    EXPECT_EQ(s.trail->ghostPool.size(), 12u);
}

TEST(WeaponShadow, RaisesParametersBelowTheirFloors) {
    struct Case {
        float fade, interval;
        int pool, step;
        float wantFade;
        int wantPool, wantStep;
        size_t built;
    };
    for (const Case& c : {Case{0.05f, 0.05f, 4, 1, 0.075f, 8, 3, 8}, Case{0.3f, 0.05f, 10, 5, 0.3f, 10, 5, 12},
                          Case{1.0f, 0.0f, 10, 5, 1.0f, 10, 5, 10}}) {
        engine::World world;
        world.CreateScene("Arena");
        auto& o = world.CreateObject("Boss");
        o.SetActive(false);
        auto& w = o.AddComponent<game::WeaponShadow>();
        w.weaponBone = &o;
        w.fadeDuration = c.fade;
        w.spawnInterval = c.interval;
        w.minPoolSize = c.pool;
        w.dynamicExpandStep = c.step;
        o.SetActive(true);
        EXPECT_FLOAT_EQ(w.fadeDuration, c.wantFade);
        EXPECT_EQ(w.minPoolSize, c.wantPool);
        EXPECT_EQ(w.dynamicExpandStep, c.wantStep);
        EXPECT_EQ(w.ghostPool.size(), c.built);
    }
}

TEST(WeaponShadow, DropsGhostsOnlyWhileTheTrailIsOnAndReusesThem) {
    Swordsman s;
    s.Run(kFrame);
    s.trail->StartTrail();
    s.trail->StartTrail();  // no second generator
    EXPECT_EQ(s.ShownGhosts(), 1u);  // the first drops at once
    s.Run(0.2f);
    EXPECT_EQ(s.trail->activeGhosts.size(), 5u);  // 0, 0.05, 0.1, 0.15, 0.2
    s.Run(1.0f);
    EXPECT_EQ(s.trail->activeGhosts.size(), 6u);  // steady: each lives 0.3 s
    EXPECT_EQ(s.ShownGhosts(), 6u);

    const engine::SpriteRenderer* longestIdle = s.trail->ghostPool.front();
    s.trail->StopTrail();
    EXPECT_EQ(s.ShownGhosts(), 0u);
    EXPECT_TRUE(s.trail->activeGhosts.empty());
    EXPECT_EQ(s.trail->ghostPool.size(), 12u);
    s.Run(0.5f);
    EXPECT_EQ(s.ShownGhosts(), 0u);
    EXPECT_EQ(s.world.routines().Count(), 0u);

    s.trail->StartTrail();
    EXPECT_EQ(s.trail->activeGhosts.front(), longestIdle);
    for (int swing = 0; swing < 20; ++swing) {
        s.Run(0.4f);
        s.trail->StopTrail();
        s.trail->StartTrail();
    }
    EXPECT_EQ(s.Pool().childCount(), 12u);  // twenty swings later, not one object more
    EXPECT_TRUE(s.warnings.empty());
}

TEST(WeaponShadow, AGhostLiesWhereTheWeaponWasAndMirrorsWithTheFighter) {
    Swordsman s;
    s.root->transform.localPosition = {40, 8};
    s.root->transform.localScale = {-1, 1};  // facing left
    s.Run(kFrame);
    s.trail->StartTrail();
    engine::SpriteRenderer& ghost = *s.trail->activeGhosts.front();
    // Its fade took its first step at once: 1/18 of the way to clear and to 80 % of the size.
    const float step = kFrame / 0.3f, shrink = 1.0f - 0.2f * step;
    for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{0, -20}, engine::Vec2{1, -5}}) {
        const engine::Vec2 want = s.sword->transform.TransformPoint(p), got = ghost.transform().TransformPoint(p * (1.0f / shrink));
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
    }
    EXPECT_EQ(ghost.sprite, &s.blade);
    EXPECT_EQ(ghost.sortingOrder, 8);
    EXPECT_FLOAT_EQ(ghost.color.a, 0.5f * (1.0f - step));
    EXPECT_EQ(ghost.color.r, 1.0f);

    // The fighter walks on: the ghost stays. Slow motion stretches the fade: 1.5 s of real time
    // takes it only half-way more.
    s.root->transform.localPosition = {10, 8};
    engine::Time::SetTimeScale(0.1f);
    s.Run(1.5f);
    EXPECT_NEAR(ghost.transform().position().x, s.sword->transform.position().x + 30, 1e-3f);
    const float t = step + 0.5f;  // 0.15 s of game time more
    EXPECT_NEAR(ghost.color.a, 0.5f * (1.0f - t), 1e-3f);
    EXPECT_NEAR(ghost.transform().localScale.x, -(1.0f - 0.2f * t), 1e-3f);
    EXPECT_EQ(s.trail->activeGhosts.size(), 4u);  // 0.15 s of game time: one ghost per 0.05 s
}

TEST(WeaponShadow, GrowsByItsStepWhenEveryGhostIsOnScreen) {
    Swordsman s;
    s.Run(kFrame);
    s.trail->fadeDuration = 10.0f;  // long-lived ghosts: the pool of 12 runs dry
    s.trail->StartTrail();
    s.Run(0.55f);  // drops at 0, 0.05, … 0.55
    EXPECT_EQ(s.trail->activeGhosts.size(), 12u);
    EXPECT_TRUE(s.warnings.empty());
    s.Run(0.05f);
    EXPECT_EQ(s.Pool().childCount(), 17u);
    EXPECT_EQ(s.Pool().GetChild(16)->name, "BoneGhost_016");
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0], "对象池扩容：Fighter 新增5个，总容量：17");
}

TEST(WeaponShadow, SwitchingTheFighterOffPutsItsGhostsAwayAndDestroyingItTakesThePool) {
    Swordsman s;
    s.Run(kFrame);
    s.trail->StartTrail();
    s.Run(0.1f);
    s.root->SetActive(false);
    EXPECT_EQ(s.ShownGhosts(), 0u);
    EXPECT_FALSE(s.trail->isTrailActive);
    s.root->SetActive(true);
    s.trail->StartTrail();
    EXPECT_EQ(s.ShownGhosts(), 1u);

    s.world.Destroy(*s.root);
    s.Run(kFrame);
    EXPECT_EQ(s.world.Find("Fighter_GhostPool"), nullptr);
}

TEST(WeaponShadow, UnloadingTheSceneTakesFighterAndPoolInEitherOrder) {
    for (bool poolFirst : {false, true}) {
        Swordsman s;
        s.Run(kFrame);
        s.trail->StartTrail();
        s.Run(0.1f);
        if (poolFirst) s.world.Destroy(s.Pool());
        s.world.UnloadScene(s.root->scene() ? *s.root->scene() : s.world.activeScene());
        s.Run(kFrame);  // ASan watches the ghosts' last moments
        EXPECT_EQ(s.world.Find("Fighter"), nullptr);
    }
}

}  // namespace
}  // namespace effects_test
