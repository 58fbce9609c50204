/*
 * Activates or deactivates the panel it points to; both operations can be repeated, and do nothing
 * when no panel is set.
 */
#include "game/publishing/PanelSwitch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(PanelSwitch, t) {
    t.Field("panel", &PanelSwitch::panel);
    t.Operation("Show", &PanelSwitch::Show);
    t.Operation("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() {
    if (panel) panel->SetActive(true);
}

void PanelSwitch::Hide() {
    if (panel) panel->SetActive(false);
}

}  // namespace game
