#include "game/screens/BackKey.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UISystem.hpp"

namespace game {

RIPOSTE_REFLECT(BackKey, t) {
    t.Field("buttons", &BackKey::buttons);
    t.Operation("Back", &BackKey::Back);
}

namespace {

// The input frame in which the world last went back: a second screen hearing the same press
// (the one below a screen that just closed, showing again) waits for the next press.
struct LastBack : engine::Subsystem {
    explicit LastBack(engine::World& world) : Subsystem(world) {}
    uint64_t frame = ~uint64_t{0};
};

}  // namespace

void BackKey::Awake() {
    // Each copy gets a collection of its own (a template copy shares nothing).
    inputControl = std::make_shared<PlayerInputControl>(world());
    inputControl->UI.Cancel.started.Add(this, &BackKey::OnCancel);
}

void BackKey::OnEnable() {
    if (inputControl) inputControl->UI.Enable();
}

void BackKey::OnDisable() {
    if (inputControl) inputControl->UI.Disable();
}

bool BackKey::Back() {
    auto& ui = world().GetSubsystem<engine::UISystem>();
    for (engine::Button* button : buttons) {
        if (!button || !button->IsInteractable() || !ui.Shows(&button->gameObject())) continue;
        RIPOSTE_TRACE("screen.back", "screen", gameObject().name, "button", button->gameObject().name);
        button->Press();
        return true;
    }
    return false;
}

void BackKey::OnCancel(const InputContext& /*context*/) {
    const uint64_t frame = world().GetSubsystem<engine::InputSystem>().frame();
    auto& last = world().GetSubsystem<LastBack>();
    if (last.frame != frame && Back()) last.frame = frame;
}

}  // namespace game
