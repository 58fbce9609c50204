#pragma once
// InputSystem: the world's input. In the Input phase of every frame it takes SDL's events (when
// SDL's event loop is running), feeds the keyboard, mouse, gamepads and touch screen, tells the
// window code about every raw event, sends finger notifications and raises the phases of the
// enabled input actions. The window losing its focus, being minimised or hidden, and the app
// going to the background become a pause request of the host layer (HostSystem::RequestPause). Tests and the bot hand it events with Inject, which go through the very
// same path at the next Input phase.
//
// Screen positions are window pixels with the origin at the top-left corner, y down.
#include "engine/core/Event.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/input/BindingOverride.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class InputActionAsset;
class InputActionMap;

class InputSystem : public Subsystem {
public:
    /// The left mouse button acts as a finger (index 0 when no real finger is down), so touch
    /// areas work with a mouse. Turn off where SDL already turns touches into mouse events.
    bool mouseActsAsFinger = true;

    /// Polls SDL's event queue in the Input phase (when SDL's event loop runs). Off for a world
    /// that plays recorded input only (the replay viewer's): the window then reads SDL itself.
    bool pollDevices = true;

    /// Every event, polled or injected, before the devices see it (quit, resize, F11, F12 …).
    Event<const SDL_Event&> onEvent;
    /// At the end of every frame (EndOfFrame phase; Time::unscaledDeltaTime() is its length).
    Event<> onFrameEnd;
    /// Finger notifications; sent only while finger tracking is on.
    Event<const Finger&> onFingerDown;
    Event<const Finger&> onFingerMove;
    Event<const Finger&> onFingerUp;

    explicit InputSystem(World& world);
    ~InputSystem() override;

    /// Runs before every other subsystem's Input phase.
    int Order() const override { return -1000; }
    void Input() override;
    void EndOfFrame() override { onFrameEnd.Invoke(); }

    /// Queues `event` for the next Input phase, after the events polled from SDL.
    void Inject(const SDL_Event& event);
    /// Queues the release of everything held now: keys, mouse buttons, fingers, pad buttons and
    /// sticks (a replay taken over: the live player starts with nothing pressed).
    void ReleaseHeld();

    const Keyboard& keyboard() const { return keyboard_; }
    const Mouse& mouse() const { return mouse_; }
    const Touchscreen& touchscreen() const { return touchscreen_; }
    /// Gamepads plugged in now, in the order they arrived.
    const std::vector<std::unique_ptr<Gamepad>>& gamepads() const { return gamepads_; }
    const Gamepad* FindGamepad(SDL_JoystickID instanceId) const;
    /// A pad arrived or went, after the pads list changed (traced "gamepad": state "added" /
    /// "removed", id, name). Unplugging a pad also asks the host layer to pause play
    /// (HostSystem::RequestPause, reason "gamepad"): a fight on the pad must not run on without it.
    Event<const Gamepad&> onGamepadAdded;
    Event<SDL_JoystickID> onGamepadRemoved;
    /// Rumbles every pad that can, `low` and `high` 0..1 for `seconds` of real time; the number of
    /// pads that rumbled (traced "gamepad.rumble" for each: id, low, high, ms).
    int Rumble(float low, float high, float seconds) const;

    /// A polled event in output pixels: a high-density window (a browser page on a phone) gives
    /// its mouse positions and sizes in its points, while its picture is drawn in pixels. Polled
    /// events go through it before anything sees them (the recorder too), so every position and
    /// size in the game is a pixel, as finger positions are; other events are left as they are.
    static void ToOutputPixels(SDL_Event& event);

    /// Window size in pixels, used to turn SDL's 0..1 finger positions into pixels; the window
    /// code sets it, and resize events keep it up to date.
    void SetScreenSize(int width, int height);
    Vec2 screenSize() const { return screenSize_; }

    /// Finger tracking is counted: each Enable needs its Disable, and notifications flow while
    /// the count is above zero. A Disable with the count at zero does nothing.
    void EnableFingerTracking() { ++fingerTracking_; }
    void DisableFingerTracking();
    bool fingerTrackingEnabled() const { return fingerTracking_ > 0; }
    int fingerTrackingCount() const { return fingerTracking_; }

    /// The player's own controls over the content's bindings, for every asset of this world,
    /// those made later too. Setting them re-resolves every map at once; an action already going
    /// follows its new controls at the next input event (a key captured for a rebind and still
    /// held does not fire its new action).
    const std::vector<BindingOverride>& bindingOverrides() const { return bindingOverrides_; }
    void SetBindingOverrides(std::vector<BindingOverride> overrides);
    /// Raised after every SetBindingOverrides (labels that name keys write themselves again).
    Event<> onBindingOverridesChanged;

    /// Input phases run so far; "this frame" reads compare against it.
    uint64_t frame() const { return frame_; }

private:
    friend class InputActionAsset;
    friend class InputActionMap;
    void AddAsset(InputActionAsset& asset) { assets_.push_back(&asset); }
    void RemoveAsset(InputActionAsset& asset);
    void AddEnabledMap(InputActionMap& map) { enabledMaps_.push_back(&map); }
    void RemoveEnabledMap(InputActionMap& map);
    /// Lets every enabled map look at the devices as they now stand.
    void EvaluateActions();

    void BeginFrame();
    void Process(const SDL_Event& event);
    void OpenControllersOnce();
    void AddGamepad(int deviceIndexOrId);
    void RemoveGamepad(SDL_JoystickID instanceId);
    Gamepad* FindGamepadMutable(SDL_JoystickID instanceId);
    void MouseFinger(Uint32 type, Vec2 position);
    void TouchFinger(const SDL_TouchFingerEvent& e);
    void Notify(Event<const Finger&>& event, const std::optional<Finger>& finger);

    Keyboard keyboard_;
    Mouse mouse_;
    Touchscreen touchscreen_;
    std::vector<std::unique_ptr<Gamepad>> gamepads_;
    std::vector<InputActionAsset*> assets_;     // every live asset, told when this system goes
    std::vector<InputActionMap*> enabledMaps_;  // in the order they were enabled; null: removed during a pass
    int evaluating_ = 0;
    std::vector<BindingOverride> bindingOverrides_;
    std::vector<SDL_Event> injected_;
    std::vector<SDL_Event> processing_;
    Vec2 screenSize_{1280, 720};
    int fingerTracking_ = 0;
    uint64_t frame_ = 0;
    bool controllersTried_ = false;
    bool ownsControllerSubsystem_ = false;  // we started SDL's controller layer, so we stop it
};

}  // namespace engine
