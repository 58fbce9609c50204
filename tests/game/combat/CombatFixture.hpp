#pragma once
// A small arena for the combat tests: fighters with a body, an animator and Data, hit boxes with
// Attack, and a journal of every event a fighter's Data raised, in order.
#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/combat/Attack.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/FighterRoles.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace combat_test {

constexpr float kFrame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

struct Fighter {
    engine::GameObject* root = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::Animator* anim = nullptr;
    game::Data* data = nullptr;
    Journal events;  // "OnDie", "OnParry(true)", "OnHealthChange(85)", "OnTakeDamage(Slash)", …
};

/// Notes every event of `f.data` in `f.events`.
inline void Watch(Fighter& f) {
    game::Data& d = *f.data;
    Journal* j = &f.events;
    d.OnHealthChange.Add([j](game::HealthChange x) { j->push_back(fmt::format("OnHealthChange({})", x.health)); });
    d.OnKnockOut.Add([j] { j->push_back("OnKnockOut"); });
    d.OnFrozen.Add([j](engine::Transform* t) { j->push_back("OnFrozen(" + t->gameObject().name + ")"); });
    d.BreakFrozen.Add([j] { j->push_back("BreakFrozen"); });
    d.OnParry.Add([j](bool open) { j->push_back(open ? "OnParry(true)" : "OnParry(false)"); });
    d.OnPerfectDodge.Add([j](engine::Transform* t) { j->push_back("OnPerfectDodge(" + t->gameObject().name + ")"); });
    d.OnTakeDamage.Add([j](engine::Transform* t) { j->push_back("OnTakeDamage(" + t->gameObject().name + ")"); });
    d.OnDie.Add([j] { j->push_back("OnDie"); });
}

/// Two one-second states, "idle" (the default) and "perfect-dodge"; shared by every test fighter.
inline const engine::AnimatorController& FighterMoves() {
    static const engine::AnimationClip clip;
    static const engine::AnimatorController moves = [] {
        engine::AnimatorController c;
        for (const char* name : {"idle", "perfect-dodge"}) {
            engine::AnimatorState s;
            s.name = name;
            s.clip = &clip;
            c.states.push_back(s);
        }
        c.Finish();
        return c;
    }();
    return moves;
}

/// A fighter root tagged `tag` with body, animator and Data (health 100, invulnerability 0.3 s,
/// freeze 4 s, parry window 5 s) whose events are watched.
inline void MakeFighter(engine::World& world, Fighter& f, const char* name, const char* tag) {
    f.root = &world.CreateObject(name);
    f.root->tag = tag;
    f.rb = &f.root->AddComponent<engine::Rigidbody2D>();
    f.anim = &f.root->AddComponent<engine::Animator>();
    f.anim->controller = &FighterMoves();
    f.data = &f.root->AddComponent<game::Data>();
    f.data->maxHealth = 100.0f;
    f.data->currentHealth = 100.0f;
    f.data->invulnerableDuration = 0.3f;
    f.data->frozeDuration = 4.0f;
    f.data->globelParryTime = 5.0f;
    Watch(f);
}

/// A hit box child of `owner` dealing `damage`.
inline game::Attack& MakeHitBox(engine::World& world, engine::GameObject& owner, const char* name, int damage) {
    auto& a = world.CreateObject(name, &owner).AddComponent<game::Attack>();
    a.Damage = damage;
    return a;
}

/// Ticks frames of 1/60 s until `seconds` of real time have passed since the call.
inline void RunFor(engine::World& world, double seconds) {
    const double end = engine::Time::realtimeSinceStartup() + seconds - 1e-6;
    while (engine::Time::realtimeSinceStartup() < end) world.Tick(kFrame);
}

/// Collects the log lines written while it lives.
class LogWatch {
public:
    LogWatch() {
        engine::Log::SetConsole(false);
        engine::Log::SetListener([this](engine::LogLevel, std::string_view m, const engine::GameObject* c) {
            lines.push_back(std::string(m) + (c ? " @" + c->name : ""));
        });
    }
    ~LogWatch() { engine::Log::SetListener({}); }
    Journal lines;
};

/// Stands in for a fighter's controller (`Character`, `Enemy`): registered under the name given.
class FakeController : public engine::Component, public game::FighterController {
public:
    bool isAttack = false;
    engine::BoxCollider2D* boxColl = nullptr;

    explicit FakeController(std::string_view typeName) : typeName_(typeName) {}
    std::string_view TypeName() const override { return typeName_; }
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FakeController>(*this); }
    bool IsAttacking() const override { return isAttack; }
    bool IsHeavyAttacking() const override { return false; }
    engine::BoxCollider2D* HurtBox() const override { return boxColl; }

private:
    std::string_view typeName_;
};

/// Stands in for a fighter's sound cues (`PlayerAudio`, `EnemyAudio`): notes "EnemyAudio.PlayHurtAudio", ….
class FakeSounds : public engine::Component, public game::FighterSounds {
public:
    FakeSounds(std::string_view typeName, Journal* played) : typeName_(typeName), played_(played) {}
    std::string_view TypeName() const override { return typeName_; }
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FakeSounds>(*this); }
    void PlayHurtAudio() override { Note("PlayHurtAudio"); }
    void PlayParryAudio() override { Note("PlayParryAudio"); }
    void PlayKnockOutAudio() override { Note("PlayKnockOutAudio"); }

private:
    void Note(const char* cue) { played_->push_back(std::string(typeName_) + "." + cue); }
    std::string_view typeName_;
    Journal* played_;
};

}  // namespace combat_test
