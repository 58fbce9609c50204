// The fighters' effects in the sandboxes, drawn as a player sees them: the sword's ghost trail in
// a four-ball slash, the parry's flash, sparks, glow and translucency, the stone look, the staff's
// trail and the freeze marker over the boss. Set RIPOSTE_TEST_PICTURES to a folder to keep the
// pictures (effects_*.png).
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/Data.hpp"
#include "engine/animation/Animator.hpp"
#include "game/effects/DingEffect.hpp"
#include "game/effects/ParryBurst.hpp"
#include "game/effects/WeaponShadow.hpp"
#include "game/player/Character.hpp"
#include "game/player/SandboxSkillBalls.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace effects_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDrill = 2.4f;  // the dummy's guard-and-swing loop, game seconds

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

struct Sandbox {
    engine::World world;
    std::unique_ptr<engine::RenderDevice> device = engine::RenderDevice::CreateHeadless(1280, 720);
    engine::RenderSystem& render = world.GetSubsystem<engine::RenderSystem>();
    game::Character* c = nullptr;
    game::Data* player = nullptr;
    game::SandboxSkillBalls* balls = nullptr;

    explicit Sandbox(const char* scene = "scenes/sandbox_player.json") {
        render.SetDevice(device.get());
        std::vector<engine::LoadError> errors;
        auto& assets = world.GetSubsystem<engine::Assets>();
        EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
        EXPECT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow(scene, engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        c = world.Find("Player")->GetComponent<game::Character>();
        player = world.Find("Player")->GetComponent<game::Data>();
        balls = world.Find("SkillBalls")->GetComponent<game::SandboxSkillBalls>();
        Tick(30);
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    void CloseTo(float gap) {
        c->Move_Right();
        for (int i = 0; i < 600 && c->target->transform.position().x - c->transform().position().x > gap; ++i) Tick(1);
        c->CancelMove();
    }
    void WaitForDrill(float phase) {
        auto at = [] { return std::fmod(static_cast<float>(engine::Time::time()), kDrill); };
        while (at() < phase - 0.01f || at() > phase + 0.01f) Tick(1);
    }
    /// Draws the frame and keeps it as effects_<name>.png when pictures are asked for.
    void Draw(const char* name) {
        render.DrawFrame();
        if (const char* folder = std::getenv("RIPOSTE_TEST_PICTURES")) {
            std::string error;
            EXPECT_TRUE(device->SavePng(std::string(folder) + "/effects_" + name + ".png", error)) << error;
        }
    }
    /// The colour drawn at a world point.
    Rgb At(engine::Vec2 world) const {
        const engine::Camera* camera = this->world.FindObjectOfType<engine::Camera>();
        const float ppu = 720.0f / (2.0f * camera->orthographicSize);
        const engine::Vec2 eye = camera->transform().position();
        SDL_Rect r{static_cast<int>(640 + (world.x - eye.x) * ppu), static_cast<int>(360 - (world.y - eye.y) * ppu), 1, 1};
        Uint8 p[4];
        SDL_RenderReadPixels(device->sdl(), &r, SDL_PIXELFORMAT_RGB888, p, 4);
        return {p[2], p[1], p[0]};
    }
    engine::Vec2 PlayerAt(engine::Vec2 offset) const { return c->transform().position() + offset; }
};

TEST(EffectsPicture, AFourBallSlashLeavesAFadingTrailOfBlades) {
    Sandbox s;
    auto* trail = s.c->gameObject().GetComponent<game::WeaponShadow>();
    const size_t built = trail->poolParent->gameObject().childCount();
    s.balls->ballCount = 4;
    s.c->One_Mobile();
    s.Tick(25);  // 0.42 s: the first great arc
    EXPECT_TRUE(trail->isTrailActive);
    ASSERT_GE(trail->activeGhosts.size(), 4u);
    // The ghosts lie along the arc, older ones clearer and smaller than newer ones.
    const auto& ghosts = trail->activeGhosts;
    EXPECT_GT((ghosts.front()->transform().position() - ghosts.back()->transform().position()).Length(), 0.5f);
    EXPECT_LT(ghosts.front()->color.a, ghosts.back()->color.a);
    s.Draw("trail");
    s.Tick(40);  // the swing is over: the trail is off and every ghost back in the pool
    EXPECT_FALSE(trail->isTrailActive);
    EXPECT_TRUE(trail->activeGhosts.empty());
    EXPECT_EQ(trail->poolParent->gameObject().childCount(), built);  // made at the start, reused since
}

TEST(EffectsPicture, AParryFlashesShowsTheCounterWindowAndFadesTheSwordsman) {
    Sandbox s;
    s.Draw("before_parry");
    const Rgb torsoBefore = s.At(s.PlayerAt({0, 2}));
    s.CloseTo(20);
    s.WaitForDrill(1.45f);
    s.c->FlowerFront_Mobile();
    for (int i = 0; i < 30 && !s.player->isParry; ++i) s.Tick(1);
    ASSERT_TRUE(s.player->isParry);
    s.Tick(4);  // a few real frames into the flash
    auto* burst = s.c->gameObject().Find("ParryLight")->GetComponent<game::ParryBurst>();
    ASSERT_TRUE(burst->fx->activeSelf());
    s.Draw("parry_flash");
    const Rgb flash = s.At(burst->flash->transform().position());
    EXPECT_GT(flash.sum(), 600) << flash.r << "," << flash.g << "," << flash.b;
    s.Tick(14);  // the flash is gone; the fade and the glow go on in the slow motion
    s.Draw("parry_window");
    const Rgb torso = s.At(s.PlayerAt({0, 2}));
    EXPECT_LT(torso.b, torsoBefore.b - 40) << "the swordsman should show through";
    s.Tick(120);
    s.Draw("parry_window_late");
    EXPECT_TRUE(burst->fx->activeSelf());  // the window is still open
}

TEST(EffectsPicture, TheStoneFormBlackensTheSwordsmanInsideHisShell) {
    Sandbox s;
    s.c->Five_Mobile();
    s.Tick(40);  // 0.67 s into the stone form
    s.Draw("stone");
    // The blade stands out of the shell: black now, its own steel afterwards.
    engine::GameObject* sword = s.c->gameObject().Find("Rig/Torso/ArmFront/Sword");
    const Rgb blade = s.At(sword->transform.TransformPoint({0, -12}));
    EXPECT_LT(blade.sum(), 30) << blade.r << "," << blade.g << "," << blade.b;
    s.Tick(60);
    s.Draw("after_stone");
    const Rgb steel = s.At(sword->transform.TransformPoint({0, -12}));
    EXPECT_GT(steel.sum(), 500) << "the swordsman looks himself again";
}

TEST(EffectsPicture, APerfectDodgeLeavesAPaleAfterImageWhereTheSwordsmanStood) {
    Sandbox s;
    const engine::Vec2 stood = s.c->transform().position();
    s.player->PerfectDodge();
    s.Tick(12);  // 0.2 s: he has slid away, the after-image stays
    engine::GameObject* image = s.world.Find("PlayerAfterImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->transform.position(), stood);
    EXPECT_GT((s.c->transform().position() - stood).Length(), 3.0f);
    s.Draw("perfect_dodge");
    const Rgb ghost = s.At(stood + engine::Vec2{3, -12});  // its front leg, clear of the swordsman
    EXPECT_GT(ghost.b, 120) << ghost.r << "," << ghost.g << "," << ghost.b;
    s.Tick(30);
    EXPECT_FALSE(image->activeSelf());
}

TEST(EffectsPicture, TheStaffLeavesATrailAndAFreezeCrownsTheBossWithItsMarker) {
    Sandbox s("scenes/sandbox_boss.json");
    engine::GameObject& boss = *s.world.Find("Boss");
    auto* trail = boss.GetComponent<game::WeaponShadow>();
    boss.GetComponent<engine::Animator>()->SetTrigger("heavyAttack2");
    s.Tick(49);  // 0.8 s: past the wind-up, the staff sweeps round
    EXPECT_TRUE(trail->isTrailActive);
    EXPECT_GE(trail->activeGhosts.size(), 6u);
    s.Draw("staff_trail");
    s.Tick(60);
    EXPECT_TRUE(trail->activeGhosts.empty());

    engine::GameObject* marker = boss.Find("DingMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeSelf());
    auto* data = boss.GetComponent<game::Data>();
    data->invulnerable = false;
    data->Frozen();
    s.Tick(30);
    ASSERT_TRUE(marker->activeInHierarchy());
    const engine::Vec2 above = boss.transform.position() + engine::Vec2{0, 31};
    EXPECT_NEAR((marker->transform.position() - above).Length(), 0.0f, 0.01f);
    s.Draw("ding");
    const Rgb talisman = s.At(marker->Find("Talisman")->transform.TransformPoint({0, -3.5f}));
    EXPECT_GT(talisman.r, 200) << talisman.r << "," << talisman.g << "," << talisman.b;
    EXPECT_LT(talisman.b, 140);
    for (int i = 0; i < 300 && data->isFrozen; ++i) s.Tick(1);
    EXPECT_FALSE(data->isFrozen);
    EXPECT_FALSE(marker->activeSelf());
}

TEST(EffectsPicture, ABlowThatLandsFlashesTheOneHitWhiteAndThrowsSparksAtTheContact) {
    Sandbox s;
    s.CloseTo(14.0f);
    auto* hitBox = s.world.Find("Dummy")->Find("HitBox")->GetComponent<game::Attack>();
    ASSERT_NE(hitBox, nullptr);
    const engine::Vec2 torso = s.PlayerAt({0, 2});
    const Rgb before = s.At(torso);
    s.player->invulnerable = false;
    s.player->TakeDamage(*hitBox);
    s.Tick(1);
    s.Draw("hit_flash");
    const Rgb flash = s.At(torso);
    EXPECT_GT(flash.r, 235) << flash.r << "," << flash.g << "," << flash.b;
    EXPECT_GT(flash.g, 235);
    EXPECT_GT(flash.b, 235);
    EXPECT_LT(before.sum(), 600);
    engine::GameObject* sparks = s.world.Find("Player")->Find("HitSparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->activeSelf());
    // Between the stick and the swordsman, not at his feet or out in the air.
    EXPECT_LT((sparks->transform.position() - s.PlayerAt({0, 0})).Length(), 20.0f);
    s.Tick(16);  // 0.27 s: the flash is over and the sparks are gone
    s.Draw("hit_flash_over");
    const Rgb after = s.At(torso);
    EXPECT_LT(after.sum(), 600) << after.r << "," << after.g << "," << after.b;
    EXPECT_FALSE(sparks->activeSelf());
}

// A heavy blow's tell against an ordinary one's: the slash lights a red flare behind the boss and
// glows its body red; the jab shows only the glint at the staff's tip.
TEST(EffectsPicture, AHeavyBlowFlaresRedBehindTheBossAnOrdinaryOneGlintsAtTheStaff) {
    struct Row {
        const char* move;
        bool heavy;
    };
    for (const Row row : {Row{"slash", true}, Row{"jab", false}}) {
        SCOPED_TRACE(row.move);
        Sandbox s("scenes/sandbox_boss.json");
        engine::GameObject& boss = *s.world.Find("Boss");
        const engine::Vec2 at = boss.transform.position();
        // The reddest pixel of the space behind the boss, clear of its body and staff at rest.
        auto reddestBehind = [&] {
            int best = -255;
            for (float x = -26; x <= -14; x += 2)
                for (float y = -6; y <= 26; y += 2) {
                    const Rgb c = s.At(boss.transform.TransformPoint({x, y}));
                    best = std::max(best, c.r - c.b);
                }
            return best;
        };
        s.Draw("before_tell");
        const int before = reddestBehind();
        boss.GetComponent<engine::Animator>()->SetTrigger(row.move);
        s.Tick(5);
        s.Draw(row.heavy ? "heavy_tell" : "glint_tell");
        engine::GameObject* glint = boss.Find("Rig/Torso/ArmFront/Staff/CapFront/Glint");
        ASSERT_NE(glint, nullptr);
        EXPECT_EQ(glint->activeSelf(), !row.heavy);
        const Rgb torso = s.At(at + engine::Vec2{0, 4});
        if (row.heavy) {
            EXPECT_GT(reddestBehind(), before + 80) << "a red flare behind the boss";
            EXPECT_GT(torso.r - torso.b, 120) << "the body glows red";
        } else {
            EXPECT_LT(reddestBehind(), before + 20) << "nothing behind the boss";
        }
    }
}

}  // namespace
}  // namespace effects_test

