/*
 * Raises onClick through Press, where pointer clicks, submits and the reflected operation all meet
 * the same interactable check.
 */
#include "engine/ui/Button.hpp"

#include "engine/reflect/Reflect.hpp"

namespace engine {

RIPOSTE_REFLECT(Button, t) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Operation("Press", &Button::Press);
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
