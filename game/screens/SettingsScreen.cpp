/*
 * Opens and closes the settings screen and hands input back and forth between it and the interface
 * behind. The screen's own active state is its open flag, so no separate one can disagree with it.
 * Open and Back mirror each other over the cover, that state and the selection, and ShowPage
 * serves both Open and the tabs. Back also notes the input frame, which ownsEscape compares with
 * the current one.
 */
#include "game/screens/SettingsScreen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/screens/ControlsPage.hpp"
#include "game/settings/GameSettings.hpp"

#include <algorithm>

namespace game {

RIPOSTE_REFLECT(SettingsScreen, t) {
    t.Field("behind", &SettingsScreen::behind);
    t.Field("backSelect", &SettingsScreen::backSelect);
    t.Field("pages", &SettingsScreen::pages);
    t.Field("firstSelected", &SettingsScreen::firstSelected);
    t.Operation("Open", &SettingsScreen::Open);
    t.Operation("Back", &SettingsScreen::Back);
}

namespace {

void Cover(engine::CanvasGroup* group, bool covered) {
    if (!group) return;
    group->interactable = !covered;
    group->blocksRaycasts = !covered;
}

}  // namespace

bool SettingsScreen::isOpen() const { return gameObject().activeInHierarchy(); }

bool SettingsScreen::ownsEscape() const {
    // If Back ran on input frame 120, this stays true for the rest of frame 120 and turns false at
    // 121. The test against 0 keeps a screen that was never closed from matching a frame numbered
    // 0.
    return isOpen() || (closedOnFrame_ != 0 && closedOnFrame_ == world().GetSubsystem<engine::InputSystem>().frame());
}

void SettingsScreen::Open() {
    Cover(behind, true);
    gameObject().SetActive(true);
    // With no pages this passes null, and ShowPage then selects nothing.
    ShowPage(pages.empty() ? nullptr : pages.front());
    RIPOSTE_TRACE("settings.screen", "state", "open");
}

void SettingsScreen::Back() {
    // A controls page waiting for a new key or button takes every press itself (P, Escape, B).
    if (!isOpen() || waitingForControl()) return;
    GameSettings::Of(world()).Store();
    gameObject().SetActive(false);
    Cover(behind, false);
    closedOnFrame_ = world().GetSubsystem<engine::InputSystem>().frame();
    // Comes after the cover is lifted, so the button is in an interactive group again when it is
    // selected.
    world().GetSubsystem<engine::EventSystem>().SetSelectedGameObject(backSelect);
    RIPOSTE_TRACE("settings.screen", "state", "close");
}

void SettingsScreen::ShowPage(engine::GameObject* page) {
    engine::GameObject* selected = nullptr;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i]) continue;
        pages[i]->SetActive(pages[i] == page);
        // `firstSelected` runs parallel to `pages` but may be shorter; a page past its end shows
        // with nothing selected.
        if (pages[i] == page && i < firstSelected.size()) selected = firstSelected[i];
    }
    world().GetSubsystem<engine::EventSystem>().SetSelectedGameObject(selected);
}

bool SettingsScreen::waitingForControl() const {
    // Looks at each page, shown or not, and passes over null entries and pages without a
    // ControlsPage.
    for (engine::GameObject* page : pages)
        if (auto* controls = page ? page->GetComponent<ControlsPage>() : nullptr; controls && controls->waiting()) return true;
    return false;
}

}  // namespace game
