#pragma once
// Button: raises onClick when the player clicks or taps it, or submits it while it is selected.
// Components beside it that implement PointerHandler hear the pointer enter and leave it.
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Button : public Selectable {
    RIPOSTE_COMPONENT(Button)
public:
    Event<> onClick;

    /// Clicks the button as the player would: raises onClick when it is interactable.
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override { Press(); }
};

}  // namespace engine
