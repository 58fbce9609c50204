/*
 * Asks the settings screen found through its parents to show this tab's page, and does nothing
 * when there is none.
 */
#include "game/screens/SettingsTab.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/screens/SettingsScreen.hpp"

namespace game {

RIPOSTE_REFLECT(SettingsTab, t) {
    t.Field("page", &SettingsTab::page);
    t.Operation("Show", &SettingsTab::Show);
}

void SettingsTab::Show() {
    if (auto* screen = gameObject().GetComponentInParent<SettingsScreen>()) screen->ShowPage(page);
}

}  // namespace game
