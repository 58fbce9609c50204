/*
 * Keeps the hover and press state of an interface element and turns it into a tint on its target
 * graphic. Pointer notifications only set flags; UpdateTint has to be called afterwards for the
 * colour to follow. Enabling registers the element with the event system and disabling removes it,
 * so the list there holds no disabled element.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

RIPOSTE_REFLECT(Selectable, t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("navigable", &Selectable::navigable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("colors", &Selectable::colors);
    t.Operation("Select", &Selectable::Select);
}

// Members absent from the object keep the colours already in `out`. A bad member is reported and
// makes the result false, but the remaining ones are still read, so one load shows all the errors
// of a block.
bool FieldCodec<ColorBlock>::Read(const nlohmann::json& j, ColorBlock& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(fmt::format("expected {{ \"selectedColor\": …, … }}, got {}", LoadContext::Show(j)));
        return false;
    }
    const std::pair<std::string_view, Color*> keys[] = {{"normalColor", &out.normalColor},
                                                         {"highlightedColor", &out.highlightedColor},
                                                         {"pressedColor", &out.pressedColor},
                                                         {"selectedColor", &out.selectedColor},
                                                         {"disabledColor", &out.disabledColor}};
    bool ok = true;
    for (auto& [key, value] : j.items()) {
        auto known = std::find_if(std::begin(keys), std::end(keys), [&name = key](const auto& k) { return k.first == name; });
        if (known == std::end(keys)) {
            ctx.ErrorAt(key, "unknown member of a colour block");
            ok = false;
        } else {
            // The read stands left of && so that it runs even after an earlier failure.
            ok = ctx.Read(j, key, *known->second) && ok;
        }
    }
    return ok;
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Selectable::Select() { world().GetSubsystem<EventSystem>().SetSelectedGameObject(&gameObject()); }

void Selectable::UpdateTint(bool selected) {
    if (!targetGraphic) return;
    // The order is the priority: disabled beats pressed, pressed beats hovered, hovered beats
    // selected. An element that loses its interactability during a press therefore shows as
    // disabled at once.
    if (!IsInteractable()) targetGraphic->tint = colors.disabledColor;
    else if (pressed_) targetGraphic->tint = colors.pressedColor;
    else if (hovered_) targetGraphic->tint = colors.highlightedColor;
    else if (selected) targetGraphic->tint = colors.selectedColor;
    else targetGraphic->tint = colors.normalColor;
}

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }
// A press that begins on a non-interactable element is not recorded, and it does not start to
// count if the element becomes interactable before the release.
void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::Awake() {
    // A graphic set in content wins; the lookup only fills a gap.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    world().GetSubsystem<EventSystem>().Add(*this);
    UpdateTint(false);
}

void Selectable::OnDisable() {
    // Cleared so that an element disabled under the pointer does not come back highlighted or
    // pressed.
    hovered_ = pressed_ = false;
    // The event system may be absent at this point, so the result is checked before use.
    if (auto* events = world().FindSubsystem<EventSystem>()) events->Remove(*this);
    UpdateTint(false);
}

// Points a copy at its own graphic instead of the one it was copied from.
void Selectable::RemapReferences(const CloneMap& map) { targetGraphic = map.MapAs(targetGraphic); }

}  // namespace engine
