#pragma once
// Spell: on the player's spell objects. The freezing spell (tagged "Ding") freezes the fighter
// whose root it touches; every spell object, the freezing spell and the stone form alike, knocks
// back the owner of any hit box that strikes it.
#include "engine/core/Component.hpp"

namespace engine {
class Collider2D;
}

namespace game {

class Spell : public engine::Component {
    RIPOSTE_COMPONENT(Spell)
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
