/*
 * Keeps a text label showing which key or pad button an action is bound to. While enabled it
 * listens for binding changes; each change, like enabling itself, rebuilds the whole text from the
 * format. Names are looked up in an action collection of its own, made on waking.
 */
#include "game/screens/BindingLabel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputRebinding.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Text.hpp"
#include "game/controls/PlayerInputControl.hpp"

#include <string_view>
#include <utility>

namespace game {

RIPOSTE_REFLECT(BindingLabel, t) {
    t.Field("action", &BindingLabel::action);
    t.Field("format", &BindingLabel::format);
}

void BindingLabel::Awake() { inputControl_ = std::make_shared<PlayerInputControl>(world()); }

void BindingLabel::OnEnable() {
    world().GetSubsystem<engine::InputSystem>().onBindingOverridesChanged.Add(this, &BindingLabel::Show);
    // Changes made while disabled were not heard, so the text is refreshed at once.
    Show();
}

void BindingLabel::OnDisable() {
    world().GetSubsystem<engine::InputSystem>().onBindingOverridesChanged.Remove(this, &BindingLabel::Show);
}

std::string BindingLabel::NameOn(engine::InputDevice device) const {
    engine::InputAction* a = inputControl_ ? inputControl_->FindAction(action) : nullptr;
    // An unknown action yields an empty name, so its placeholder simply vanishes from the text.
    if (!a) return {};
    // The first slot of the device that belongs to the action and has a current control gives the
    // name; an empty slot is passed over for the next.
    const engine::InputActionMap& map = a->actionMap();
    for (size_t b : engine::InputRebinding::Slots(map, device))
        if (map.bindings()[b].action == a->name() && engine::InputRebinding::Current(map, b, device))
            return engine::InputRebinding::DisplayName(map, b, device);
    return {};
}

std::string BindingLabel::Describe() const {
    if (format.empty()) return NameOn(engine::InputDevice::Keyboard);
    std::string text = format;
    for (auto [mark, device] : {std::pair{std::string_view("{key}"), engine::InputDevice::Keyboard},
                                std::pair{std::string_view("{pad}"), engine::InputDevice::Gamepad}})
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            const std::string name = NameOn(device);
            text.replace(at, mark.size(), name);
            // Continues behind the inserted name, so a name containing the mark is not replaced
            // again without end. With "{key}: jump" and the name "Space", the search resumes at 5.
            at += name.size();
        }
    return text;
}

void BindingLabel::Show() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = Describe();
}

}  // namespace game
