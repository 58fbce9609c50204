#pragma once
// Attack: a hit box, a direct child of a fighter's root object. When it touches another collider
// it decides from the tags what the touch means: a parry, damage (with the boss's hurt sound), or
// a blow on a stone form (no damage, the stone form's sound). A frozen fighter's hit box switches
// itself off instead.
#include "engine/core/Component.hpp"

#include <string>
#include <string_view>

namespace engine {
class Collider2D;
}

namespace game {

class Data;

class Attack : public engine::Component {
    RIPOSTE_COMPONENT(Attack)
public:
    /// Damage of this hit box; scaled at run time by the player's skill damage multiplier.
    int Damage = 0;
    /// The attacker's Data, found above the hit box at creation; may be null.
    Data* myData = nullptr;
    /// The hit box's parent (the fighter's root), cached at creation.
    engine::GameObject* parentObject = nullptr;

    /// The name of the fighter that swings this box (the box's own when it has no parent).
    const std::string& OwnerName() const;
    /// Writes the "hit" record of this box on `target` (a fighter's root): what came of it, the
    /// damage it took beside the box's own, the health left and where both fighters stood. Call
    /// it only while the trace is on.
    void TraceHit(const engine::GameObject& target, std::string_view outcome, int damage, float healthLeft) const;

    void Awake() override;
    /// Traced, so a trace shows when each blow could first land.
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
