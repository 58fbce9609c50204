#pragma once
// PreAttack: a trigger object of the boss's template that reacts to nothing. It is kept so the
// template can name it; its contacts are ignored.
#include "engine/core/Component.hpp"

namespace game {

class PreAttack : public engine::Component {
    RIPOSTE_COMPONENT(PreAttack)
};

}  // namespace game
