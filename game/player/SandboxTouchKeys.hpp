#pragma once
// SandboxTouchKeys: the player's sandbox has no touch areas yet, so A / D (or the arrow keys) do
// what the walk areas do and Shift with them what the run areas do, through the controller's
// touch operations; letting go stops as lifting the finger does.
#include "engine/core/Component.hpp"

namespace game {

class Character;

class SandboxTouchKeys : public engine::Component {
    RIPOSTE_COMPONENT(SandboxTouchKeys)
public:
    /// The controller the keys stand in for.
    Character* character = nullptr;

    void Update() override;

private:
    int held_ = 0;       // −1, 0, +1: the direction last sent
    bool running_ = false;
};

}  // namespace game
