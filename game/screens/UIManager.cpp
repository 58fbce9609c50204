/*
 * Runs the battle interface as a small state machine whose main state is which panel is visible.
 * The P key's action, Escape and the host's requests lead to opening the pause panel, while three
 * private flags record what visibility can't tell: a fallen fighter, music held by an outside
 * pause, and a departure to the menu. Channel subscriptions last from OnEnable to OnDisable, and
 * through them health changes reach the bars and mixer levels reach the slider.
 */
#include "game/screens/UIManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "game/audio/MixerVolume.hpp"
#include "game/channels/DataEvent.hpp"
#include "game/channels/FloatEventSO.hpp"
#include "game/channels/GameSceneEvent.hpp"
#include "game/channels/SceneLoadEvent.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/publishing/ADSS.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/StatBar.hpp"

namespace game {

using engine::GameObject;
using engine::Time;

RIPOSTE_REFLECT(UIManager, t) {
    t.Field("playerStatBar", &UIManager::playerStatBar);
    t.Field("enemyStatBar", &UIManager::enemyStatBar);
    t.Field("pausePanel", &UIManager::pausePanel);
    t.Field("guidePanel", &UIManager::guidePanel);
    t.Field("pauseFirstSelected", &UIManager::pauseFirstSelected);
    t.Field("guideFirstSelected", &UIManager::guideFirstSelected);
    t.Field("guideBackSelect", &UIManager::guideBackSelect);
    t.Field("volumeSlider", &UIManager::volumeSlider);
    t.Field("mobileTouch", &UIManager::mobileTouch);
    t.Field("spawnerMobile", &UIManager::spawnerMobile);
    t.Field("spawnerWin", &UIManager::spawnerWin);
    t.Field("skillNumOnWindows", &UIManager::skillNumOnWindows);
    t.Field("onComputer", &UIManager::onComputer);
    t.Field("onMobilePhone", &UIManager::onMobilePhone);
    t.Field("pauseEvent", &UIManager::pauseEvent);
    t.Field("dataEvent", &UIManager::dataEvent);
    t.Field("syncVolumeEvent", &UIManager::syncVolumeEvent);
    t.Field("settingsScreen", &UIManager::settingsScreen);
    t.Field("music", &UIManager::music);
    t.Field("sceneLoadEvent", &UIManager::sceneLoadEvent);
    t.Field("menuScene", &UIManager::menuScene);
    t.Operation("OpenSettings", &UIManager::OpenSettings);
    t.Operation("TogglePausePanel", &UIManager::TogglePausePanel);
    t.Operation("ViewGuideWhenPause", &UIManager::ViewGuideWhenPause);
    t.Operation("TurnOffGuide", &UIManager::TurnOffGuide);
    t.Operation("LeaveFight", &UIManager::LeaveFight);
    t.Operation("OnPlayerHealthEvent", &UIManager::OnPlayerHealthEvent);
    t.Operation("OnEnemyHealthEvent", &UIManager::OnEnemyHealthEvent);
    t.Operation("OnSyncVolumeEvent", &UIManager::OnSyncVolumeEvent);
}

namespace {

// Objects left unset in the scene are skipped, so callers need no null checks of their own.
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Reads visibility through the parents too, so a panel under a hidden parent counts as closed.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

void UIManager::Awake() {
    // Each copy gets a collection of its own (a template copy shares nothing).
    inputControl = std::make_shared<PlayerInputControl>(world());
    // Bound once here, while OnEnable and OnDisable merely switch the actions on and off; binding
    // in OnEnable instead would add the handler again at each enabling and toggle the panel twice
    // per press.
    inputControl->PlayerInput.Esc.started.Add(this, &UIManager::Pause);

    // The battle screen always plays with the phone layout, on desktops too (the mouse is a
    // finger there); the keyboard layout is never shown.
    Show(mobileTouch, true);
    Show(spawnerMobile, true);
    Show(spawnerWin, false);
    Show(skillNumOnWindows, false);
    onComputer = false;
    onMobilePhone = true;
}

// Both health handlers hear every health change and sort out their own fighter by tag. Whatever is
// added here must be removed in OnDisable, or the channels would go on calling a disabled screen.
void UIManager::OnEnable() {
    if (dataEvent) {
        dataEvent->onEventRaised.Add(this, &UIManager::OnPlayerHealthEvent);
        dataEvent->onEventRaised.Add(this, &UIManager::OnEnemyHealthEvent);
    }
    if (syncVolumeEvent) syncVolumeEvent->OnEventRaised.Add(this, &UIManager::OnSyncVolumeEvent);
    world().GetSubsystem<engine::HostSystem>().onPauseRequested.Add(this, &UIManager::PauseFromOutside);
    if (inputControl) inputControl->Enable();
}

void UIManager::OnDisable() {
    if (dataEvent) {
        dataEvent->onEventRaised.Remove(this, &UIManager::OnPlayerHealthEvent);
        dataEvent->onEventRaised.Remove(this, &UIManager::OnEnemyHealthEvent);
    }
    if (syncVolumeEvent) syncVolumeEvent->OnEventRaised.Remove(this, &UIManager::OnSyncVolumeEvent);
    world().GetSubsystem<engine::HostSystem>().onPauseRequested.Remove(this, &UIManager::PauseFromOutside);
    if (inputControl) inputControl->Disable();
}

void UIManager::Update() {
    // Escape is read from the keyboard itself, beside the P key of the input actions. While the
    // settings screen shows, Escape is its own (it goes back to this panel).
    if (settingsScreen && settingsScreen->ownsEscape()) return;
    if (world().GetSubsystem<engine::InputSystem>().keyboard().WasPressedThisFrame(SDL_SCANCODE_ESCAPE)) TogglePausePanel();
}

void UIManager::Pause(const InputContext& /*context*/) {
    engine::Log::Info("暂停", &gameObject());
    TogglePausePanel();
}

// The order of the tests matters: leaving blocks everything, then an open settings screen takes
// the press as a step back, and after that the pause panel itself opens or closes.
void UIManager::TogglePausePanel() {
    if (leaving_) {
        RIPOSTE_TRACE("pause", "state", "ignored", "reason", "leaving");
        return;
    }
    if (settingsScreen && settingsScreen->isOpen()) {
        settingsScreen->Back();
        return;
    }
    // The fallen-fighter test guards opening alone, so a panel already up when the fight ends can
    // still be closed and time restarted.
    if (!Shown(pausePanel)) {
        // Once a fighter has fallen the outcome screen is the way on; a pause panel under it
        // would only stop its time.
        if (fightOver_) {
            RIPOSTE_TRACE("pause", "state", "ignored", "reason", "player");
            return;
        }
        OpenPausePanel("player");
        return;
    }
    Show(pausePanel, false);
    Time::SetTimeScale(1.0f);
    // Resumes music that PauseFromOutside paused; after a pause by the player the flag is false
    // and the music has been playing all along.
    if (musicHeld_ && music) music->UnPause();
    musicHeld_ = false;
    RIPOSTE_TRACE("pause", "state", "close", "reason", "player");
}

// Shared by the player's toggle and the host's request. Callers check first that the fight is
// neither over nor being left, since nothing here does.
void UIManager::OpenPausePanel(std::string_view reason) {
    // The audio router answers the pause channel at once, so the slider shows the mixer's level
    // before the panel appears.
    if (pauseEvent) pauseEvent->RaisedEvent();
    Show(pausePanel, true);
    Select(pauseFirstSelected);
    Time::SetTimeScale(0.0f);
    RIPOSTE_TRACE("pause", "state", "open", "reason", reason);
    ADSS::Ins(world()).ShowCustomAd();
}

void UIManager::PauseFromOutside(std::string_view reason) {
    if (leaving_) {
        // Time already stands still until the scene goes.
        RIPOSTE_TRACE("pause", "state", "ignored", "reason", reason);
        return;
    }
    if (fightOver_) {
        RIPOSTE_TRACE("pause", "state", "ignored", "reason", reason);
        return;
    }
    // Already paused (the panel, its guide page or the settings screen): the panel stays as it
    // is, and the music waits too until the panel closes.
    if (!Shown(pausePanel) && !Shown(guidePanel) && !(settingsScreen && settingsScreen->isOpen())) OpenPausePanel(reason);
    // Holds the music even when the player had already paused. Music that is silent or paused for
    // another reason is left alone and the flag stays unset, so closing the panel won't start it.
    // A repeated request finds the music paused and leaves the flag as the first one set it.
    if (music && music->isPlaying() && !music->isPaused()) {
        music->Pause();
        musicHeld_ = true;
    }
}

void UIManager::OpenSettings() {
    if (Shown(pausePanel) && settingsScreen) settingsScreen->Open();
}

// Swaps the two panels, so the pause panel is hidden while the guide shows; code asking whether
// the game is paused has to test both, as PauseFromOutside does.
void UIManager::ViewGuideWhenPause() {
    if (!Shown(pausePanel)) return;
    Show(pausePanel, false);
    Show(guidePanel, true);
    Select(guideFirstSelected);
    Time::SetTimeScale(0.0f);
}

// Shows the pause panel directly and not through OpenPausePanel, so returning from the guide
// raises no pause event and asks for no second advert.
void UIManager::TurnOffGuide() {
    Show(guidePanel, false);
    Show(pausePanel, true);
    Select(guideBackSelect);
}

void UIManager::Select(GameObject* button) {
    if (button) world().GetSubsystem<engine::EventSystem>().SetSelectedGameObject(button);
}

void UIManager::LeaveFight() {
    if (!Shown(pausePanel) || leaving_) return;
    // These checks come before leaving_ is set because this class never clears it: set without a
    // loader to take the scene away, it would make TogglePausePanel ignore every press and leave
    // the player stuck in the pause panel.
    if (!sceneLoadEvent || !menuScene || sceneLoadEvent->LoadRequestEvent.Empty()) {
        RIPOSTE_TRACE("pause", "state", "ignored", "reason", "no loader");
        return;
    }
    // Set before the request goes out, so a pause toggle or host request arriving while listeners
    // run is already ignored.
    leaving_ = true;
    RIPOSTE_TRACE("pause", "state", "leave", "reason", "player");
    sceneLoadEvent->RaiseLoadRequestEvent(menuScene, true);
    ADSS::Ins(world()).ShowCustomAd();
}

void UIManager::OnPlayerHealthEvent(HealthChange change) {
    if (!change.fighter || !change.fighter->CompareTag("Player")) return;
    // Recorded before the bar is checked, so the end of the fight is noticed even in a scene
    // without this bar. Nothing in this class resets it, so pausing stays blocked for the rest of
    // this object's life.
    if (change.health <= 0.0f) fightOver_ = true;
    if (!playerStatBar) return;
    // The bar takes a fraction: 30 health of 120 gives 0.25.
    playerStatBar->OnHealthChange(change.health / change.maxHealth);
}

void UIManager::OnEnemyHealthEvent(HealthChange change) {
    if (!change.fighter || !change.fighter->CompareTag("Enemy")) return;
    // Either fighter's fall sets the same flag, so pausing ends with a win as well as a loss.
    if (change.health <= 0.0f) fightOver_ = true;
    if (!enemyStatBar) return;
    enemyStatBar->OnHealthChange(change.health / change.maxHealth);
}

void UIManager::OnSyncVolumeEvent(float amount) {
    if (volumeSlider) volumeSlider->SetValue(mixer_volume::DecibelsToSlider(amount));
}

}  // namespace game
