#pragma once
// BindingLabel: a text that names the controls of an action ("W" under the jump button, "1" under
// a ball place, "Escape / B Back" on the settings screen), so the on-screen hints follow the
// player's own controls. It shows the keyboard's first control of `action` ("PlayerInput/Jump")
// as the controls page names it, and nothing when the action has no key; with a `format`, that
// text with "{key}" and "{pad}" standing for the keyboard's and the gamepad's first control
// ("{key} / {pad} 返回 Back"). It is written afresh when it shows and whenever the bindings change.
#include "engine/core/Component.hpp"
#include "engine/input/InputControl.hpp"

#include <memory>
#include <string>

namespace game {

class PlayerInputControl;

class BindingLabel : public engine::Component {
    RIPOSTE_COMPONENT(BindingLabel)
public:
    std::string action;  // "Map/Action"
    std::string format;  // "{key}" and "{pad}" stand for the controls; empty: the key alone

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The label's text now: the format with the controls' names, or the key's name alone.
    std::string Describe() const;

private:
    void Show();
    /// The name of the action's first control on `device`; empty when it has none there.
    std::string NameOn(engine::InputDevice device) const;

    std::shared_ptr<PlayerInputControl> inputControl_;  // read for its bindings only
};

}  // namespace game
