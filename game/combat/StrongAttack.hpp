#pragma once
// StrongAttack: on the heavy-attack hit boxes. Each time an animation switches the box on, the
// camera gets its strong shake.
#include "engine/core/Component.hpp"

namespace game {

class VoidEvent;

class StrongAttack : public engine::Component {
    RIPOSTE_COMPONENT(StrongAttack)
public:
    /// The camera-shake channel; its heavy-attack list is raised.
    VoidEvent* cameraShakeEvent = nullptr;

    void OnEnable() override;
};

}  // namespace game
