#pragma once
// The boss for tests: the root with body, hurt box, Data, ground probe, sound cues and WuKong2,
// an animator on the game's own controller (content/anim/boss.controller.json) with an empty part
// for everything its clips move, a wall far to the left so the sensing ray succeeds, and a player
// object to measure distances to. Every outgoing event and sound is noted.
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/combat/Data.hpp"
#include "game/effects/AttackTell.hpp"
#include "game/effects/SolidStone.hpp"
#include "game/effects/WeaponShadow.hpp"
#include "game/enemy/EnemyAudio.hpp"
#include "game/enemy/WuKong2.hpp"
#include "game/combat/PhysicsCheck.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace boss_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHurtForce = 20.0f;
constexpr float kAppelForce = 40.0f;
constexpr float kEvadeForce = 30.0f;

struct BossRig {
    engine::World world;
    engine::GameObject* boss = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* wall = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::BoxCollider2D* hurtBox = nullptr;
    engine::Animator* anim = nullptr;
    game::Data* data = nullptr;
    game::PhysicsCheck* probe = nullptr;
    game::EnemyAudio* audio = nullptr;
    game::WuKong2* e = nullptr;

    game::AudioEvent enemyFx;
    game::AudioEvent playerFx;
    game::VoidEvent shake;
    /// "enemy:wk_dodge", "player:wk_behit2", … in the order they were sent.
    std::vector<std::string> sounds;
    std::vector<std::pair<int, int>> effects;
    std::vector<int> zooms;
    int heavyShakes = 0;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;

    explicit BossRig(engine::Vec2 playerAt = {60.0f, 0.0f}) {
        engine::Log::SetConsole(false);
        // The sensing ray then answers to the wall alone, not to the boss's own colliders.
        world.project.queriesStartInColliders = false;
        wall = &world.CreateObject("LeftWall");
        wall->transform.localPosition = {-400.0f, 0.0f};
        wall->AddComponent<engine::BoxCollider2D>().size = {10.0f, 400.0f};

        player = &world.CreateObject("Player");
        player->tag = "Player";
        player->transform.localPosition = playerAt;

        boss = &world.CreateObject("Boss");
        boss->tag = "Enemy";
        rb = &boss->AddComponent<engine::Rigidbody2D>();
        rb->gravityScale = 0.0f;
        rb->fixedRotation = true;
        hurtBox = &boss->AddComponent<engine::BoxCollider2D>();
        hurtBox->isTrigger = true;
        hurtBox->size = {14.0f, 38.0f};
        hurtBox->offset = game::Data::kRestingHurtBoxOffset;
        data = &boss->AddComponent<game::Data>();
        data->maxHealth = data->currentHealth = 500.0f;
        data->invulnerableDuration = 0.25f;
        data->frozeDuration = 3.0f;
        data->globelParryTime = 1.0f;
        probe = &boss->AddComponent<game::PhysicsCheck>();
        audio = &boss->AddComponent<game::EnemyAudio>();
        const auto* controller =
            world.GetSubsystem<engine::Assets>().Load<engine::AnimatorController>("anim/boss.controller.json");
        EXPECT_NE(controller, nullptr);
        if (controller) AddAnimatedParts(*controller);
        // The clips start and stop the staff trail, the stone look and the tells by clip events.
        boss->AddComponent<game::WeaponShadow>().weaponBone = boss->Find("Rig/Torso/ArmFront/Staff");
        boss->AddComponent<game::SolidStone>();
        boss->AddComponent<game::AttackTell>();
        anim = &boss->AddComponent<engine::Animator>();
        anim->controller = controller;
        e = &boss->AddComponent<game::WuKong2>();
        e->target = player;
        e->walkSpeed = 50.0f;
        e->runSpeed = 130.0f;
        e->hurtForce = kHurtForce;
        e->appelForce = kAppelForce;
        e->evadeForce = kEvadeForce;
        e->cameraShakeEvent = &shake;
        EXPECT_TRUE(anim->Bind().empty());

        audio->enemyAudioEvent = &enemyFx;
        audio->playerAudioEvent = &playerFx;
        const engine::AudioClip** slots[] = {&audio->wk_parry, &audio->wk_dodge, &audio->wk_appel, &audio->wk_behit1,
                                             &audio->wk_behit2, &audio->wk_fashu_tttb_success, &audio->wk_fashu_tttb,
                                             &audio->wk_fashu_dss_hit, &audio->wk_fashu_dss_continue,
                                             &audio->wk_fashu_dss_break};
        const char* names[] = {"wk_parry", "wk_dodge", "wk_appel", "wk_behit1", "wk_behit2", "wk_fashu_tttb_success",
                               "wk_fashu_tttb", "wk_fashu_dss_hit", "wk_fashu_dss_continue", "wk_fashu_dss_break"};
        for (size_t i = 0; i < std::size(slots); ++i) {
            clips.push_back(std::make_unique<engine::AudioClip>());
            clips.back()->name = names[i];
            *slots[i] = clips.back().get();
        }
        enemyFx.onEventRaised.Add([this](const engine::AudioClip* a) { sounds.push_back("enemy:" + a->name); });
        playerFx.onEventRaised.Add([this](const engine::AudioClip* a) { sounds.push_back("player:" + a->name); });
        e->multiAttackEffect.Add([this](int i, int n) { effects.emplace_back(i, n); });
        e->cameraSizeChange.Add([this](int z) { zooms.push_back(z); });
        shake.OnHeavyAttackEventRaised.Add([this] { ++heavyShakes; });
        Tick();
    }

    void AddAnimatedParts(const engine::AnimatorController& controller) {
        for (const auto& b : controller.bindings()) {
            engine::GameObject* at = boss;
            size_t from = 0;
            while (from < b.path.size()) {
                size_t slash = b.path.find('/', from);
                std::string name = b.path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
                engine::GameObject* next = at->Find(name);
                at = next ? next : &world.CreateObject(name, at);
                from = slash == std::string::npos ? b.path.size() : slash + 1;
            }
        }
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    /// Ticks 1/60 s frames until `seconds` of real time have passed since the call.
    void RunFor(double seconds) {
        const double end = engine::Time::realtimeSinceStartup() + seconds - 1e-6;
        while (engine::Time::realtimeSinceStartup() < end) world.Tick(kFrame);
    }
    game::BaseState* State(game::NPCstate s) const { return e->StateOf(s); }
    bool In(game::NPCstate s) const { return e->CurrentState() == e->StateOf(s); }
    /// Puts the player `d` units to the right of the boss.
    void PlayerAt(float d) {
        player->transform.localPosition = boss->transform.position() + engine::Vec2{d, 0.0f};
    }
};

/// A generator whose first Next(a, b) gives `want`.
inline engine::Random RandomGiving(int a, int b, int want) {
    for (uint64_t seed = 1;; ++seed) {
        engine::Random r(seed);
        engine::Random probe = r;
        if (probe.Next(a, b) == want) return r;
    }
}

}  // namespace boss_test
