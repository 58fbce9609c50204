/*
 * Holds the request, answer and button wiring shared by the publisher elements. Subclasses supply
 * the method names and the reactions.
 */
#include "game/publishing/HostLabel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/ui/Button.hpp"

namespace game {

void HostLabel::OnEnable() {
    world().GetSubsystem<engine::HostSystem>().Call(HostMethod(), gameObject().name, CallbackName(), TestValue);
}

void HostLabel::Answer(const std::string& value) {
    if (value == "-1") {
        engine::Log::Info("隐藏" + gameObject().name, &gameObject());
        // Hiding deactivates the whole object; if something activates it again, OnEnable asks the
        // host anew.
        gameObject().SetActive(false);
        return;
    }
    Show(value);
}

}  // namespace game

namespace game {

void HostLabel::WireButtonOnce(bool& firstEnable) {
    if (firstEnable) return;
    // OnEnable can run many times, and a second listener would make one click call OnClick twice.
    // The flag is set even when no button is found, so a button added later stays unwired.
    firstEnable = true;
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.Add(this, &HostLabel::OnClick);
}

}  // namespace game
