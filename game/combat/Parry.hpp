#pragma once
// Parry: on a fighter's parry box. It only adds the clash sound when the other fighter's attack
// meets the box; the parry itself is started by the attacker's hit box (Attack).
#include "engine/core/Component.hpp"

namespace engine {
class Collider2D;
}

namespace game {

class Parry : public engine::Component {
    RIPOSTE_COMPONENT(Parry)
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    /// Plays the clash sound (`defenderSounds` on this box's parent, tagged `defenderTag`) when the
    /// `attackerController` above `other` is attacking; the attacker's root (`excludedTag`) and
    /// other parry boxes never count.
    void PlayClash(engine::GameObject& other, const char* excludedTag, const char* attackerController,
                   const char* defenderTag, const char* defenderSounds);
};

}  // namespace game
