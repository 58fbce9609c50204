#pragma once
// BindingLabel: a text that names the key of an action ("W" under the jump button, "1" under a
// ball place), so the on-screen hints follow the player's own controls. It shows the keyboard's
// first control of `action` ("PlayerInput/Jump") as the controls page names it, and nothing when
// the action has no key; it is written afresh when it shows and whenever the bindings change.
#include "engine/core/Component.hpp"

#include <memory>
#include <string>

namespace game {

class PlayerInputControl;

class BindingLabel : public engine::Component {
    RIPOSTE_COMPONENT(BindingLabel)
public:
    std::string action;  // "Map/Action"

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The label's text now: the key's name, or empty.
    std::string Describe() const;

private:
    void Show();

    std::shared_ptr<PlayerInputControl> inputControl_;  // read for its bindings only
};

}  // namespace game
