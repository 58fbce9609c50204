#pragma once
// What the combat rules need from a fighter's other components. The controllers (`Character`,
// `Enemy`), the sound cues (`PlayerAudio`, `EnemyAudio`) and the translucency fade
// (`AlphaController`) sit above combat and call into `Data`; they implement these roles so that
// the hit boxes can reach them without combat depending on their headers.
//
// Look-ups go by registered type name, then by role: "the `Enemy` above the other collider" finds
// the nearest component named "Enemy" and uses it only if it plays the role asked for.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

#include <string_view>

namespace engine {
class BoxCollider2D;
}

namespace game {

/// A fighter's controller as the hit boxes see it (`Character`, `Enemy`).
class FighterController {
public:
    /// The controller's `isAttack`: an attack or guard move is playing.
    virtual bool IsAttacking() const = 0;
    /// The controller's `isHeavyAttack`: a heavy attack is playing (the other side's reactions read it).
    virtual bool IsHeavyAttacking() const = 0;
    /// The controller's hurt box `boxColl`; null when it has none.
    virtual engine::BoxCollider2D* HurtBox() const = 0;

protected:
    ~FighterController() = default;
};

/// The sound cues that hits, parries and blows on the stone form play (`PlayerAudio`, `EnemyAudio`).
class FighterSounds {
public:
    virtual void PlayHurtAudio() = 0;
    virtual void PlayParryAudio() = 0;
    virtual void PlayKnockOutAudio() = 0;

protected:
    ~FighterSounds() = default;
};

/// The translucency fade that a parry starts (`AlphaController`).
class FighterFade {
public:
    /// Sets the fade's request flag (`canFade`).
    virtual void StartFade() = 0;

protected:
    ~FighterFade() = default;
};

/// The first component on `object` registered as `typeName` or as a type derived from it (the
/// boss's `WuKong2` answers to "Enemy"); null when none.
engine::Component* FindNamed(const engine::GameObject& object, std::string_view typeName);

/// The component named `typeName` on `object` itself, as role `R`; null when absent or not in that role.
template <class R>
R* FindOn(const engine::GameObject& object, std::string_view typeName) {
    return dynamic_cast<R*>(FindNamed(object, typeName));
}

/// The component named `typeName` on `object` or its nearest ancestor that has one, as role `R`.
template <class R>
R* FindAbove(const engine::GameObject& object, std::string_view typeName) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (engine::Component* c = FindNamed(*o, typeName)) return dynamic_cast<R*>(c);
    return nullptr;
}

}  // namespace game
