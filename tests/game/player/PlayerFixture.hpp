/*
 * Builds a small world around one player object and lets a test drive it frame by frame. The
 * constructor wires the components by hand, subscribes handlers that write each event into a
 * vector, and runs three frames, so a test begins with a standing body. A test then calls a
 * component or sets its fields, advances time with Tick if it needs to, and reads back fields,
 * animator parameters or the noted events. ClearNotes and ClearTriggers cut off what came before
 * the step under check. The construction order matters, since some components look up others when
 * they wake.
 */
#pragma once
// The player's swordsman for tests: the root with body, hurt box, Data, the controller and its
// helpers, an animator on the game's own controller (content/anim/player.controller.json) with an
// empty part for everything its clips move, four hit boxes for the damage multiplier, a floor to
// stand on and a boss to face. Every event the controller raises is noted.
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/Data.hpp"
#include "game/effects/AttackTell.hpp"
#include "game/effects/SolidStone.hpp"
#include "game/effects/WeaponShadow.hpp"
#include "game/player/Character.hpp"
#include "game/combat/PhysicsCheck.hpp"
#include "game/player/PlayerAnimation.hpp"
#include "game/player/PlayerAudio.hpp"
#include "game/player/PlayerDamageMultiplier.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace player_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMass = 0.5f;
constexpr float kHurtForce = 20.0f;
constexpr float kAppelForce = 40.0f;
constexpr float kEvadeForce = 30.0f;

/// Every trigger the controller fires, for "only this one was fired" checks.
inline const std::vector<std::string>& MoveTriggers() {
    // Built on the first call and shared afterwards. SetTriggers and ClearTriggers know only these
    // names, so a trigger missing here would go unnoticed in an "only this one was fired" check.
    static const std::vector<std::string> all{
        "hurt", "death", "evade", "appel", "slash", "heavyAttack", "heavyAttack2", "heavyAttack3", "stand", "jab",
        "instantJab", "instantStand", "slashGuard1", "slashGuard2", "standGuard1", "standGuard2", "jabGuard2",
        "flower", "ding", "solidStone"};
    return all;
}

// The event handlers capture this rig's address, so it has to stay where it was built. The
// component pointers refer to objects created in its world and are of no use after it is gone.
struct PlayerRig {
    engine::World world;
    engine::GameObject* player = nullptr;
    engine::GameObject* boss = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::BoxCollider2D* hurtBox = nullptr;
    engine::Animator* anim = nullptr;
    game::Data* data = nullptr;
    game::Character* c = nullptr;
    game::PhysicsCheck* probe = nullptr;
    game::PlayerAudio* audio = nullptr;
    game::PlayerDamageMultiplier* multiplier = nullptr;
    game::Attack* normalSlashBox = nullptr;
    game::Attack* standBox = nullptr;
    game::Attack* jabBox = nullptr;
    game::Attack* slashBox = nullptr;

    game::AudioEvent playerFx;
    game::AudioEvent enemyFx;
    /// "player:wk_jumpup", "enemy:wk_behit1", … in the order they were sent.
    std::vector<std::string> sounds;
    // Both numbers are kept just as the reading event sends them; the hook tests, for example,
    // look for {99, 4} when a move ends.
    std::vector<std::pair<int, int>> readings;
    std::vector<std::pair<int, bool>> skillBalls;
    std::vector<int> zooms;
    /// Each OnParry raise, with the window flag as it stood then.
    std::vector<std::pair<bool, bool>> parries;  // (argument, data.isParry)
    // Owns the clips that the audio component refers to by plain pointer. Holding each one through
    // unique_ptr keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;

    PlayerRig() {
        const int ground = 8;
        // The layer needs its name before GetMask looks up "Ground" for the probe further down.
        world.project.layers[ground] = "Ground";
        auto& floor = world.CreateObject("Floor");
        floor.layer = ground;
        // Centred at -10 with a height of 20, the floor has its top at y = 0. The capsule is 32
        // high, so the swordsman rests with his centre at 16.
        floor.transform.localPosition = {0, -10};
        floor.AddComponent<engine::BoxCollider2D>().size = {2000, 20};

        boss = &world.CreateObject("Boss");
        boss->transform.localPosition = {100, 16};

        player = &world.CreateObject("Player");
        player->tag = "Player";
        player->transform.localPosition = {0, 16};
        rb = &player->AddComponent<engine::Rigidbody2D>();
        rb->mass = kMass;
        // Keeps the capsule upright; a tilted body would also carry the probe away from the feet.
        rb->fixedRotation = true;
        auto& capsule = player->AddComponent<engine::CapsuleCollider2D>();
        capsule.size = {10, 32};
        capsule.friction = 0;  // walking speeds read back exactly
        hurtBox = &player->AddComponent<engine::BoxCollider2D>();
        hurtBox->isTrigger = true;
        hurtBox->size = {10, 28};
        hurtBox->offset = game::Data::kRestingHurtBoxOffset;
        probe = &player->AddComponent<game::PhysicsCheck>();
        // Puts the probe at the capsule's lowest point. With a radius of 2 it reaches from y = 2
        // to y = -2 when he stands at 16, and so overlaps the floor.
        probe->bottomOffset = {0, -16};
        probe->checkRadius = 2;
        probe->groundLayer = world.project.GetMask({"Ground"});
        audio = &player->AddComponent<game::PlayerAudio>();
        multiplier = &player->AddComponent<game::PlayerDamageMultiplier>();
        // Four different damages let a test tell which box was changed: a factor of 2 gives 20,
        // 24, 30 and 40.
        normalSlashBox = &HitBox("NormalSlashBox", 10);
        standBox = &HitBox("StandBox", 12);
        jabBox = &HitBox("JabBox", 15);
        slashBox = &HitBox("SlashBox", 20);
        multiplier->normalSlashAttack = normalSlashBox;
        multiplier->standAttack = standBox;
        multiplier->jabAttack = jabBox;
        multiplier->slashGuard2 = slashBox;
        const auto* controller =
            world.GetSubsystem<engine::Assets>().Load<engine::AnimatorController>("anim/player.controller.json");
        EXPECT_NE(controller, nullptr);
        // The animator binds when it wakes: every part its clips move must be there by then.
        if (controller) AddAnimatedParts(*controller);
        // The clips start and stop the sword trail and the stone look by clip events.
        player->AddComponent<game::WeaponShadow>().weaponBone = player->Find("Rig/Torso/ArmFront/Sword");
        player->AddComponent<game::SolidStone>();
        player->AddComponent<game::AttackTell>();
        anim = &player->AddComponent<engine::Animator>();
        anim->controller = controller;
        // Data finds its animator and body when it wakes.
        data = &player->AddComponent<game::Data>();
        data->maxHealth = data->currentHealth = 100;
        data->invulnerableDuration = 0.3f;
        data->frozeDuration = 4;
        data->globelParryTime = 5;
        c = &player->AddComponent<game::Character>();
        c->rb = rb;
        c->physicsCheck = probe;
        c->data = data;
        c->boxColl = hurtBox;
        c->playerAnimation = &player->AddComponent<game::PlayerAnimation>();
        c->target = boss;
        c->walkSpeed = 60;
        c->runSpeed = 150;
        c->jumpForce = 40;
        c->evadeForce = kEvadeForce;
        c->appelForce = kAppelForce;
        c->hurtForce = kHurtForce;

        // An empty result is expected because AddAnimatedParts has already created an object for
        // every path the controller binds.
        EXPECT_TRUE(anim->Bind().empty());

        audio->playerAudioEvent = &playerFx;
        audio->enemyAudioEvent = &enemyFx;
        for (const char* name : {"multi_attack", "wk_voice_attack", "wk_parry", "wk_perfect_dodge", "wk_appel", "wk_jumpup",
                                 "wk_jumpdown", "wk_fashu_tttb_success", "wk_voice_hurt", "wk_behit1", "wk_die"}) {
            clips.push_back(std::make_unique<engine::AudioClip>());
            clips.back()->name = name;
        }
        // Paired by index with the clip names above, so both lists must keep the same order and
        // length. A swapped entry would note a cue under the wrong name, and a name without a slot
        // would make the loop read past this array.
        const engine::AudioClip** slots[] = {&audio->multi_attack, &audio->wk_voice_attack, &audio->wk_parry,
                                             &audio->wk_perfect_dodge, &audio->wk_appel, &audio->wk_jumpup,
                                             &audio->wk_jumpdown, &audio->wk_fashu_tttb_success, &audio->wk_voice_hurt,
                                             &audio->wk_behit1, &audio->wk_die};
        for (size_t i = 0; i < clips.size(); ++i) *slots[i] = clips[i].get();
        playerFx.onEventRaised.Add([this](const engine::AudioClip* a) { sounds.push_back("player:" + a->name); });
        enemyFx.onEventRaised.Add([this](const engine::AudioClip* a) { sounds.push_back("enemy:" + a->name); });

        c->reading.Add([this](int i, int n) { readings.emplace_back(i, n); });
        c->skillBall.Add([this](int n, bool parry) { skillBalls.emplace_back(n, parry); });
        c->cameraSizeChange.Add([this](int z) { zooms.push_back(z); });
        data->OnParry.Add([this](bool open) { parries.emplace_back(open, data->isParry); });

        // Settle on the floor so the probe reads ground.
        Tick(3);
    }

    // Adds an inactive child with an Attack but no collider. It serves only to hold a damage
    // value, which can be read and written through the returned reference while the object is off.
    game::Attack& HitBox(const char* name, int damage) {
        auto& o = world.CreateObject(name, player);
        auto& a = o.AddComponent<game::Attack>();
        a.Damage = damage;
        o.SetActive(false);
        return a;
    }

    // Follows each binding's path down from the player and creates the parts that are missing, so
    // bindings with a common beginning share the same parents. An empty path means the player
    // itself and creates nothing.
    void AddAnimatedParts(const engine::AnimatorController& controller) {
        for (const auto& b : controller.bindings()) {
            engine::GameObject* at = player;
            size_t from = 0;
            while (from < b.path.size()) {
                size_t slash = b.path.find('/', from);
                // For "Rig/Torso" the first pass takes "Rig" and moves on to index 4; the second
                // finds no slash, takes the rest and sets the index to the length, 9, which ends
                // the loop.
                std::string name = b.path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
                engine::GameObject* next = at->Find(name);
                at = next ? next : &world.CreateObject(name, at);
                from = slash == std::string::npos ? b.path.size() : slash + 1;
            }
        }
    }

    // Counts real frames whatever the time scale: 60 frames are one real second, but only 0.1 s of
    // game time at a scale of 0.1.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    /// The triggers that are set now (fired and not yet taken by a transition).
    std::vector<std::string> SetTriggers() const {
        // The result follows the order of MoveTriggers, not the order of firing.
        std::vector<std::string> out;
        for (const auto& t : MoveTriggers())
            if (anim->GetBool(t)) out.push_back(t);
        return out;
    }
    void ClearTriggers() {
        for (const auto& t : MoveTriggers()) anim->ResetTrigger(t);
    }
    // Empties only the noted events; triggers, flags and pending waits stay as they are.
    void ClearNotes() {
        sounds.clear();
        readings.clear();
        skillBalls.clear();
        zooms.clear();
        parries.clear();
    }
};

}  // namespace player_test
