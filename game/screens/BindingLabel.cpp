#include "game/screens/BindingLabel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputRebinding.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Text.hpp"
#include "game/controls/PlayerInputControl.hpp"

namespace game {

RIPOSTE_REFLECT(BindingLabel, t) { t.Field("action", &BindingLabel::action); }

void BindingLabel::Awake() { inputControl_ = std::make_shared<PlayerInputControl>(world()); }

void BindingLabel::OnEnable() {
    world().GetSubsystem<engine::InputSystem>().onBindingOverridesChanged.Add(this, &BindingLabel::Show);
    Show();
}

void BindingLabel::OnDisable() {
    world().GetSubsystem<engine::InputSystem>().onBindingOverridesChanged.Remove(this, &BindingLabel::Show);
}

std::string BindingLabel::Describe() const {
    engine::InputAction* a = inputControl_ ? inputControl_->FindAction(action) : nullptr;
    if (!a) return {};
    const engine::InputActionMap& map = a->actionMap();
    for (size_t b : engine::InputRebinding::Slots(map, engine::InputDevice::Keyboard))
        if (map.bindings()[b].action == a->name() && engine::InputRebinding::Current(map, b, engine::InputDevice::Keyboard))
            return engine::InputRebinding::DisplayName(map, b, engine::InputDevice::Keyboard);
    return {};
}

void BindingLabel::Show() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = Describe();
}

}  // namespace game
