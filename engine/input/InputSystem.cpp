/*
 * Turns SDL events, polled from the platform or injected by code such as a replay, into keyboard,
 * mouse, touch and gamepad state, and drives the input actions from it. Each frame Input() resets
 * the per-frame state, then passes polled events and after them injected ones through Process,
 * which updates a device and evaluates the enabled maps. The left mouse button can act as a
 * finger, so mouse and touch share one touchscreen. Lost focus, a hidden window, the background or
 * a removed gamepad makes it ask the host system for a pause.
 */
#include "engine/input/InputSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputEvents.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {


InputSystem::InputSystem(World& world) : Subsystem(world) {}

// Controllers are closed before SDL's controller subsystem is shut down, and that happens only if
// OpenControllersOnce started it; otherwise it belongs to other code. Pads known only from
// injected events have no controller to close.
InputSystem::~InputSystem() {
    for (InputActionAsset* a : assets_) a->Detach();
    for (auto& pad : gamepads_)
        if (pad->controller_) SDL_GameControllerClose(pad->controller_);
    gamepads_.clear();
    if (ownsControllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// BeginFrame comes first so that every event below counts towards the new frame. Polled events go
// before injected ones, whatever order they arose in.
void InputSystem::Input() {
    BeginFrame();
    if (pollDevices && SDL_WasInit(SDL_INIT_EVENTS)) {
        OpenControllersOnce();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Only polled events are converted: injected ones must carry output pixels already, as
            // recorded or built by ReleaseHeld.
            ToOutputPixels(e);
            Process(e);
        }
    }
    // Events injected while these run wait for the next frame.
    processing_.swap(injected_);
    for (const SDL_Event& e : processing_) Process(e);
    // Clearing leaves an empty vector for the next swap, so the two buffers trade places each
    // frame and no event is processed twice.
    processing_.clear();
    // Maps enabled since the last event get their first look (the initial state check).
    EvaluateActions();
}

// SDL gives mouse positions and window sizes in window points, while a high-density display has
// more pixels than points. With a 1280-point window drawn at 2560 pixels, sx is 2 and a click at x
// 100 becomes 200. Without a window or renderer the event stays as it is.
void InputSystem::ToOutputPixels(SDL_Event& e) {
    Uint32 windowId = 0;
    switch (e.type) {
    case SDL_MOUSEMOTION: windowId = e.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: windowId = e.button.windowID; break;
    case SDL_WINDOWEVENT:
        // Only these two window events carry a width and height in data1 and data2; scaling the
        // data of others would corrupt it.
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && e.window.event != SDL_WINDOWEVENT_RESIZED) return;
        windowId = e.window.windowID;
        break;
    default: return;
    }
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH) != 0) return;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    // A zero window size would divide by zero below, and equal sizes need no scaling.
    if (pointsW <= 0 || pointsH <= 0 || (pixelsW == pointsW && pixelsH == pointsH)) return;
    const double sx = static_cast<double>(pixelsW) / pointsW, sy = static_cast<double>(pixelsH) / pointsH;
    // Rounds to the nearest pixel instead of cutting off: 101 at a scale of 1.5 gives 151.5,
    // stored as 152.
    auto scale = [](Sint32& v, double s) { v = static_cast<Sint32>(std::lround(v * s)); };
    if (e.type == SDL_MOUSEMOTION) {
        scale(e.motion.x, sx);
        scale(e.motion.y, sy);
        scale(e.motion.xrel, sx);
        scale(e.motion.yrel, sy);
    } else if (e.type == SDL_WINDOWEVENT) {
        scale(e.window.data1, sx);
        scale(e.window.data2, sy);
    } else {
        scale(e.button.x, sx);
        scale(e.button.y, sy);
    }
}


void InputSystem::Inject(const SDL_Event& event) { injected_.push_back(event); }

// Lets go of everything held by injecting release events instead of clearing the state, so actions
// and finger listeners see ordinary releases. They take effect when the injected queue is next
// processed, not on return.
void InputSystem::ReleaseHeld() {
    namespace ev = input_events;
    for (int key = SDL_SCANCODE_UNKNOWN + 1; key < SDL_NUM_SCANCODES; ++key)
        if (keyboard_.IsPressed(static_cast<SDL_Scancode>(key))) Inject(ev::Key(static_cast<SDL_Scancode>(key), false));
    const std::pair<MouseButton, Uint8> buttons[] = {
        {MouseButton::Left, SDL_BUTTON_LEFT}, {MouseButton::Middle, SDL_BUTTON_MIDDLE}, {MouseButton::Right, SDL_BUTTON_RIGHT}};
    for (auto [button, sdl] : buttons)
        if (mouse_.IsPressed(button)) Inject(ev::MouseButton(sdl, false, mouse_.position()));
    // fingers_ and sources_ run in parallel: the same index gives a finger and the device it came
    // from.
    for (size_t i = 0; i < touchscreen_.fingers_.size(); ++i) {
        const Finger& f = touchscreen_.fingers_[i];
        const Touchscreen::Source& source = touchscreen_.sources_[i];
        // The mouse's finger is skipped because the left button release injected above already
        // lifts it through MouseFinger.
        if (!f.isDown || source == Touchscreen::kMouseSource) continue;
        // TouchFinger multiplies by the screen size, so the position is divided by it here: x 640
        // on a 1280 wide screen goes out as 0.5 and comes back as 640.
        SDL_Event up = ev::Finger(SDL_FINGERUP, source.finger, {f.screenPosition.x / screenSize_.x, f.screenPosition.y / screenSize_.y});
        up.tfinger.touchId = source.touch;
        // The screen may have shrunk since the finger last moved: x 1280 on a screen now 1000 wide
        // would give 1.28, outside SDL's range of 0 to 1.
        up.tfinger.x = std::clamp(up.tfinger.x, 0.0f, 1.0f);
        up.tfinger.y = std::clamp(up.tfinger.y, 0.0f, 1.0f);
        Inject(up);
    }
    for (auto& pad : gamepads_) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (pad->buttons_[b].held) Inject(ev::GamepadButton(pad->id_, static_cast<SDL_GameControllerButton>(b), false));
        // An axis has no release event, so each one off centre is sent back to zero.
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
            if (pad->axes_[a] != 0.0f) Inject(ev::GamepadAxis(pad->id_, static_cast<SDL_GameControllerAxis>(a), 0.0f));
    }
}

const Gamepad* InputSystem::FindGamepad(SDL_JoystickID instanceId) const {
    for (auto& pad : gamepads_)
        if (pad->id_ == instanceId) return pad.get();
    return nullptr;
}

// The cast is sound because the pads themselves are not const; only the lookup is. Null for an
// unknown id, as in FindGamepad.
Gamepad* InputSystem::FindGamepadMutable(SDL_JoystickID instanceId) {
    return const_cast<Gamepad*>(FindGamepad(instanceId));
}

// A size with a zero or negative side is ignored and the last one kept, since ReleaseHeld divides
// by it.
void InputSystem::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

// Replaces the whole set of overrides rather than adding to it. Disabled maps get the new bindings
// too, and the change is announced last, when every registered asset has them.
void InputSystem::SetBindingOverrides(std::vector<BindingOverride> overrides) {
    bindingOverrides_ = std::move(overrides);
    for (InputActionAsset* a : assets_)
        for (auto& m : a->actionMaps()) {
            m->ApplyOverrides(bindingOverrides_);
            // A key just given to a button action and still held (the press that chose it) waits
            // for its release, as a key held when a map is enabled does.
            if (m->enabled())
                for (auto& action : m->actions()) action->HoldUntilReleased(*this);
        }
    onBindingOverridesChanged.Invoke();
}

// Tracking is counted, so two users who enabled it must both disable it before finger events stop.
// The count stays at zero on a surplus call, which would otherwise cancel out a later enable.
void InputSystem::DisableFingerTracking() {
    if (fingerTracking_ > 0) --fingerTracking_;
}

void InputSystem::RemoveAsset(InputActionAsset& asset) { std::erase(assets_, &asset); }

// During a pass the entry is only set to null, because EvaluateActions walks the list by index. If
// A in [A, B, C] removed itself by erasing, B would move to index 0, the loop would go on to C,
// and its fixed count would run past the end.
void InputSystem::RemoveEnabledMap(InputActionMap& map) {
    auto it = std::find(enabledMaps_.begin(), enabledMaps_.end(), &map);
    if (it == enabledMaps_.end()) return;
    if (evaluating_ > 0) *it = nullptr;
    else enabledMaps_.erase(it);
}

void InputSystem::EvaluateActions() {
    // Handlers may enable or disable maps meanwhile: maps enabled now wait for the next pass,
    // disabled ones leave a hole that is closed afterwards.
    ++evaluating_;
    // The count is taken once and entries are reached by index, since a handler enabling a map may
    // grow the vector and invalidate iterators.
    const size_t n = enabledMaps_.size();
    for (size_t i = 0; i < n; ++i)
        if (InputActionMap* m = enabledMaps_[i]) m->Evaluate(*this);
    // Passes can nest when a handler causes another one, so only the outermost closes the holes;
    // doing it earlier would shift entries under the outer loop.
    if (--evaluating_ == 0) std::erase(enabledMaps_, nullptr);
}

void InputSystem::BeginFrame() {
    ++frame_;
    keyboard_.BeginFrame();
    mouse_.BeginFrame();
    touchscreen_.BeginFrame();
    for (auto& pad : gamepads_) pad->BeginFrame();
}

// The flag is set before the attempt, so a failure is logged once and not retried every frame.
void InputSystem::OpenControllersOnce() {
    if (controllersTried_) return;
    controllersTried_ = true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warningf("Gamepads unavailable: {}", SDL_GetError());
            return;
        }
        ownsControllerSubsystem_ = true;
    }
    // Pads plugged in before now; SDL's own "added" events for them find them already open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) AddGamepad(i);
}

// With SDL's controller layer running the number is a device index, valid only for opening; the
// pad is then known by its instance id, which later button, axis and removal events carry. The two
// can differ once pads have been replugged.
void InputSystem::AddGamepad(int deviceIndexOrId) {
    auto pad = std::make_unique<Gamepad>();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndexOrId);
        if (!controller) {
            Log::Warningf("Gamepad {} could not be opened: {}", deviceIndexOrId, SDL_GetError());
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (FindGamepad(id)) {
            SDL_GameControllerClose(controller);  // SDL counts opens; this one was a repeat
            return;
        }
        pad->id_ = id;
        pad->controller_ = controller;
        const char* name = SDL_GameControllerName(controller);
        pad->name_ = name ? name : "Gamepad";
    } else {
        // Without SDL's controller layer the pad only lives in injected events, and the event's
        // number is its instance id.
        if (FindGamepad(deviceIndexOrId)) return;
        pad->id_ = deviceIndexOrId;
        pad->name_ = "Gamepad";
    }
    // The pad joins the list before it is announced, so a listener can already find it by id. The
    // reference stays good if the list grows, as each pad is allocated on its own.
    gamepads_.push_back(std::move(pad));
    const Gamepad& added = *gamepads_.back();
    RIPOSTE_TRACE("gamepad", "state", "added", "id", added.id_, "name", added.name_, "rumble", added.hasRumble());
    onGamepadAdded.Invoke(added);
}

// Unknown ids are ignored, so a repeated removal asks for no second pause. The name is traced
// before the pad is destroyed, and listeners get only the id because the pad is gone by then.
void InputSystem::RemoveGamepad(SDL_JoystickID instanceId) {
    auto it = std::find_if(gamepads_.begin(), gamepads_.end(), [&](auto& p) { return p->id_ == instanceId; });
    if (it == gamepads_.end()) return;
    if ((*it)->controller_) SDL_GameControllerClose((*it)->controller_);
    RIPOSTE_TRACE("gamepad", "state", "removed", "id", instanceId, "name", (*it)->name_);
    gamepads_.erase(it);
    onGamepadRemoved.Invoke(instanceId);
    world().GetSubsystem<HostSystem>().RequestPause(HostSystem::kGamepadRemoved);
}

// Returns how many pads accepted the rumble, 0 if none did. The length is held to 0 to 60 seconds
// before conversion: 0.25 gives 250 ms, 90 gives 60000.
int InputSystem::Rumble(float low, float high, float seconds) const {
    const auto ms = static_cast<uint32_t>(std::lround(std::clamp(seconds, 0.0f, 60.0f) * 1000.0f));
    int rumbled = 0;
    for (auto& pad : gamepads_) {
        if (!pad->Rumble(low, high, ms)) continue;
        RIPOSTE_TRACE("gamepad.rumble", "id", pad->id_, "low", low, "high", high, "ms", ms);
        ++rumbled;
    }
    return rumbled;
}

// onEvent fires first for every event, even ones ignored below, so its listeners see the device
// state from before the event. Cases that break go on to evaluate the actions; those that return
// skip it.
void InputSystem::Process(const SDL_Event& e) {
    onEvent.Invoke(e);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats of a held key change nothing: the key is already down.
        if (!e.key.repeat) keyboard_.SetKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a touch, which arrives as a finger
        mouse_.MoveTo({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        Notify(onFingerMove, touchscreen_.Move(Touchscreen::kMouseSource, mouse_.position()));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The button event carries its own position, so the press lands in the right place even
        // without a motion event before it.
        mouse_.MoveTo({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        switch (e.button.button) {
        case SDL_BUTTON_LEFT:
            mouse_.SetButton(MouseButton::Left, down);
            MouseFinger(e.type, mouse_.position());
            break;
        case SDL_BUTTON_MIDDLE: mouse_.SetButton(MouseButton::Middle, down); break;
        case SDL_BUTTON_RIGHT: mouse_.SetButton(MouseButton::Right, down); break;
        default: break;
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // SDL reports reversed values under flipped scrolling, so a preciseY of 1 becomes -1 here.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        mouse_.AddScroll(Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TouchFinger(e.tfinger);
        break;
    case SDL_CONTROLLERDEVICEADDED: AddGamepad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: RemoveGamepad(e.cdevice.which); break;
    // Events of a pad that is not in the list are dropped; a replay therefore needs the pad's
    // added event first.
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Gamepad* pad = FindGamepadMutable(e.cbutton.which))
            pad->SetButton(static_cast<SDL_GameControllerButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Gamepad* pad = FindGamepadMutable(e.caxis.which))
            pad->SetAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
        break;
    case SDL_WINDOWEVENT:
        // SDL sends SIZE_CHANGED for every change of size, with RESIZED besides when the change
        // came from outside the program, so handling one is enough.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world().GetSubsystem<HostSystem>().RequestPause(HostSystem::kFocusLost);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
            world().GetSubsystem<HostSystem>().RequestPause(HostSystem::kMinimised);
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        world().GetSubsystem<HostSystem>().RequestPause(HostSystem::kBackground);
        return;
    default: return;
    }
    // After every device change, so a key pressed and released within one frame still starts,
    // performs and cancels its action.
    EvaluateActions();
}

// A press starts a finger only while mouseActsAsFinger is on, but a release always passes, or a
// finger begun before the switch would stay down.
void InputSystem::MouseFinger(Uint32 type, Vec2 position) {
    if (type == SDL_MOUSEBUTTONUP) {
        Notify(onFingerUp, touchscreen_.Up(Touchscreen::kMouseSource, position));  // also when switched off meanwhile
    } else if (mouseActsAsFinger) {
        Notify(onFingerDown, touchscreen_.Down(Touchscreen::kMouseSource, position));
    }
}

void InputSystem::TouchFinger(const SDL_TouchFingerEvent& e) {
    // Where SDL turns the mouse into touches (its phone builds do), those would be a second
    // mouse finger beside our own.
    if (e.touchId == SDL_MOUSE_TOUCHID && mouseActsAsFinger) return;
    // A finger is identified by touch device and finger id together, since two devices may use the
    // same finger id.
    Touchscreen::Source source{e.touchId, e.fingerId};
    // SDL gives touches as fractions of the window: (0.5, 0.25) on 1280×720 becomes (640, 180).
    Vec2 position{e.x * screenSize_.x, e.y * screenSize_.y};
    switch (e.type) {
    case SDL_FINGERDOWN: Notify(onFingerDown, touchscreen_.Down(source, position)); break;
    case SDL_FINGERMOTION: Notify(onFingerMove, touchscreen_.Move(source, position)); break;
    default: Notify(onFingerUp, touchscreen_.Up(source, position)); break;
    }
}

// The touchscreen has already been updated by now, so with tracking off only the announcement is
// dropped, not the finger. An empty finger means there is nothing to announce.
void InputSystem::Notify(Event<const Finger&>& event, const std::optional<Finger>& finger) {
    if (finger && fingerTracking_ > 0) event.Invoke(*finger);
}

}  // namespace engine
