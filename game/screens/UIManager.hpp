#pragma once
// UIManager: the battle screen's interface. It shows the phone layout (touch controls and the
// phone ball queue), feeds the two health bars from the health channel, and runs the pause panel
// with its guide page and volume slider: P (through the input actions) or Escape (read from the
// keyboard) toggles the pause panel; opening it stops the game world (time scale 0) and asks the
// audio router for the mixer level so the slider shows the level in effect; closing it sets the
// time scale back to 1, whatever it was before. The pause panel opens the settings screen; while
// that shows, P and Escape go back to the panel.
//
// It also answers the host's pause requests (the window lost its focus or was minimised, the app
// went to the background, a gamepad was unplugged; engine/host HostSystem::RequestPause): while
// a fight runs — the countdown included, which then holds as for the pause key — the pause panel
// opens and the music pauses; both stay until the player closes the panel. Once a fighter has
// fallen the fight is over and requests change nothing. Traced: "pause" (state "open" / "close",
// reason "player" or the host's reason; state "ignored" with the reason for a request that finds
// no fight to pause).
#include "engine/core/Component.hpp"
#include "game/channels/DataEvent.hpp"
#include "game/controls/PlayerInputControl.hpp"

#include <memory>

#include <string_view>

namespace engine {
class AudioSource;
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class EnemyStatBar;
class FloatEventSO;
class PlayerStatBar;
class GameSceneEvent;
class SceneLoadEvent;
class SettingsScreen;
class VoidEvent;

class UIManager : public engine::Component {
    RIPOSTE_COMPONENT(UIManager)
public:
    /// Actions of its own (only Esc is used), separate from the player's; made at creation.
    std::shared_ptr<PlayerInputControl> inputControl;
    PlayerStatBar* playerStatBar = nullptr;
    EnemyStatBar* enemyStatBar = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* guidePanel = nullptr;       // reached from the pause panel
    engine::GameObject* pauseFirstSelected = nullptr;  // selected as the pause panel opens: keys and pads start there
    engine::GameObject* guideFirstSelected = nullptr;  // selected as the guide page opens (its way back)
    engine::GameObject* guideBackSelect = nullptr;     // selected as the guide page leads back (the button that opened it)
    engine::Slider* volumeSlider = nullptr;         // position 0 to 1, in the pause panel
    engine::GameObject* mobileTouch = nullptr;      // the on-screen touch controls
    engine::GameObject* spawnerMobile = nullptr;    // the phone ball queue
    engine::GameObject* spawnerWin = nullptr;       // the keyboard ball queue
    engine::GameObject* skillNumOnWindows = nullptr;  // the keyboard layout's key numbers
    bool onComputer = false;     // the keyboard layout is in use (never, see Awake)
    bool onMobilePhone = false;  // the phone layout is in use
    VoidEvent* pauseEvent = nullptr;
    DataEvent* dataEvent = nullptr;
    FloatEventSO* syncVolumeEvent = nullptr;  // payload: mixer level in dB
    SettingsScreen* settingsScreen = nullptr;   // opened from the pause panel
    engine::AudioSource* music = nullptr;       // paused while a pause from outside holds
    SceneLoadEvent* sceneLoadEvent = nullptr;   // the loader's channel, for the way to the menu
    GameSceneEvent* menuScene = nullptr;        // (LeaveFight)

    /// Makes the actions and applies the phone layout.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Escape toggles the pause panel once per press.
    void Update() override;

    /// The Esc action's start (the P key): logs "暂停" and toggles the pause panel.
    void Pause(const InputContext& context);
    /// Opens the pause panel (raising the pause channel first, stopping time and asking for an
    /// advert) or closes it (time scale back to 1).
    void TogglePausePanel();
    /// From the pause panel to the settings screen; nothing unless the pause panel is shown.
    void OpenSettings();
    /// A pause asked from outside the fight (see above); `reason` as traced.
    void PauseFromOutside(std::string_view reason);
    /// From the pause panel to the guide page; nothing unless the pause panel is shown.
    void ViewGuideWhenPause();
    /// From the guide page back to the pause panel; the time scale stays as it is.
    void TurnOffGuide();
    /// The pause panel's Main menu: asks the loader for `menuScene` with a fade, the request the
    /// outcome screen's Main menu makes (and the host's advert, as every navigation). The panel stays up with time stopped through the loader's fade
    /// (real time), and nothing resumes the fight meanwhile — P, Escape, Resume and the host's
    /// requests are ignored (traced "pause", state "ignored", reason "leaving"). The loader sets
    /// the time scale back to 1 as the scene goes; the music, the countdown's hold and this panel
    /// go with the scene. Nothing unless the pause panel is shown and a loader listens (a scene
    /// opened alone has nowhere to go, and its panel must still close).
    void LeaveFight();

    /// Health handlers: each acts only on its own fighter's tag ("Player" / "Enemy").
    void OnPlayerHealthEvent(HealthChange change);
    void OnEnemyHealthEvent(HealthChange change);
    /// Shows the mixer level `amount` (dB) on the volume slider as (amount + 80) / 100; the
    /// slider tells its listeners as it does for a drag.
    void OnSyncVolumeEvent(float amount);

private:
    void OpenPausePanel(std::string_view reason);
    /// Makes `button` the interface's selection (none given: the selection stays).
    void Select(engine::GameObject* button);
    bool fightOver_ = false;   // a fighter's health reached 0
    bool musicHeld_ = false;   // the music was paused by a pause from outside
    bool leaving_ = false;     // on the way to the menu (LeaveFight)
};

}  // namespace game
