/*
 * Builds live input actions from the project's definition and gives each map a view with named
 * action handles. Each view pairs action names with receiver methods in a table, resolves the
 * names once at construction, and then adds or removes a receiver on all its actions together. The
 * views point into the asset, so they depend on it for their whole life.
 */
#include "game/controls/PlayerInputControl.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

namespace {

using P = IPlayerInputActions;
using U = IUIActions;

// The actions of each map in the order of the named handles, with the receiver's handler.
constexpr std::array<InputMapView<P, 17>::Entry, 17> kPlayerInput{{
    {"Move", &P::OnMove}, {"Run", &P::OnRun}, {"Jump", &P::OnJump}, {"Evade", &P::OnEvade},
    {"One", &P::OnOne}, {"Two", &P::OnTwo}, {"Three", &P::OnThree}, {"Flower", &P::OnFlower},
    {"Appel", &P::OnAppel}, {"Four", &P::OnFour}, {"Five", &P::OnFive}, {"Six", &P::OnSix},
    {"Seven", &P::OnSeven}, {"Eight", &P::OnEight}, {"Nine", &P::OnNine}, {"Ten", &P::OnTen},
    {"Esc", &P::OnEsc},
}};

// The order must match the `Action(i)` indices in the `UIActions` constructor.
constexpr std::array<InputMapView<U, 10>::Entry, 10> kUI{{
    {"Navigate", &U::OnNavigate}, {"Submit", &U::OnSubmit}, {"Cancel", &U::OnCancel}, {"Point", &U::OnPoint},
    {"Click", &U::OnClick}, {"ScrollWheel", &U::OnScrollWheel}, {"MiddleClick", &U::OnMiddleClick},
    {"RightClick", &U::OnRightClick}, {"TrackedDevicePosition", &U::OnTrackedDevicePosition},
    {"TrackedDeviceOrientation", &U::OnTrackedDeviceOrientation},
}};

}  // namespace

// The view stores the address of `entries`, not a copy, so the table must outlive it; the constant
// tables above do.
template <class Receiver, size_t N>
InputMapView<Receiver, N>::InputMapView(engine::InputActionMap& map, const std::array<Entry, N>& entries)
    : map_(&map), entries_(&entries) {
    for (size_t i = 0; i < N; ++i) actions_[i] = map.FindAction(entries[i].action, true);
}

template <class Receiver, size_t N>
void InputMapView<Receiver, N>::AddCallbacks(Receiver* receiver) {
    // A second registration would attach each handler twice, so repeats stop here.
    if (!receiver || std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end()) return;
    receivers_.push_back(receiver);
    for (size_t i = 0; i < N; ++i) {
        // One handler serves all three phases, so a receiver has to tell them apart from the
        // context.
        Handler h = (*entries_)[i].handler;
        actions_[i]->started.Add(receiver, h);
        actions_[i]->performed.Add(receiver, h);
        actions_[i]->canceled.Add(receiver, h);
    }
}

template <class Receiver, size_t N>
void InputMapView<Receiver, N>::RemoveCallbacks(Receiver* receiver) {
    auto it = std::find(receivers_.begin(), receivers_.end(), receiver);
    if (it == receivers_.end()) return;
    receivers_.erase(it);
    for (size_t i = 0; i < N; ++i) {
        Handler h = (*entries_)[i].handler;
        actions_[i]->started.Remove(receiver, h);
        actions_[i]->performed.Remove(receiver, h);
        actions_[i]->canceled.Remove(receiver, h);
    }
}

template <class Receiver, size_t N>
void InputMapView<Receiver, N>::SetCallbacks(Receiver* receiver) {
    while (!receivers_.empty()) RemoveCallbacks(receivers_.back());
    // The loop above ends because each removal shrinks the list. A null receiver is ignored here,
    // which leaves the view empty.
    AddCallbacks(receiver);
}

// The template bodies are visible only in this source file, so each receiver and size in use needs
// its instantiation here.
template class InputMapView<IPlayerInputActions, 17>;
template class InputMapView<IUIActions, 10>;

// Each index is a row of `kPlayerInput`: `Jump` is row 2, `Esc` row 16. All handles share one
// type, so the compiler does not notice a swapped pair.
PlayerInputControl::PlayerInputActions::PlayerInputActions(engine::InputActionMap& map)
    : InputMapView(map, kPlayerInput), Move(Action(0)), Run(Action(1)), Jump(Action(2)), Evade(Action(3)),
      One(Action(4)), Two(Action(5)), Three(Action(6)), Flower(Action(7)), Appel(Action(8)), Four(Action(9)),
      Five(Action(10)), Six(Action(11)), Seven(Action(12)), Eight(Action(13)), Nine(Action(14)), Ten(Action(15)),
      Esc(Action(16)) {}

PlayerInputControl::UIActions::UIActions(engine::InputActionMap& map)
    : InputMapView(map, kUI), Navigate(Action(0)), Submit(Action(1)), Cancel(Action(2)), Point(Action(3)),
      Click(Action(4)), ScrollWheel(Action(5)), MiddleClick(Action(6)), RightClick(Action(7)),
      TrackedDevicePosition(Action(8)), TrackedDeviceOrientation(Action(9)) {}

// `asset` is declared ahead of the two views and so is built first; they look up their maps in it.
PlayerInputControl::PlayerInputControl(engine::InputSystem& input, const engine::InputActionDefinition& definition)
    : asset(input, definition),
      PlayerInput(*asset.FindActionMap("PlayerInput", true)),
      UI(*asset.FindActionMap("UI", true)) {}

// `LoadDefinition` runs before the other constructor starts, so a failed load throws before any
// action is built.
PlayerInputControl::PlayerInputControl(engine::World& world)
    : PlayerInputControl(world.GetSubsystem<engine::InputSystem>(), LoadDefinition(world)) {}

const engine::InputActionDefinition& PlayerInputControl::LoadDefinition(engine::World& world) {
    const std::string& path = world.project.inputActions;
    auto* definition = world.GetSubsystem<engine::Assets>().Load<engine::InputActionDefinition>(path);
    if (!definition) throw std::runtime_error("the game's input actions (" + path + ") did not load");
    return *definition;
}

void PlayerInputControl::Dispose() {
    asset.Disable();
    // Null clears the receivers added through the view; a handler added straight to an action is
    // not in its list.
    PlayerInput.SetCallbacks(nullptr);
    UI.SetCallbacks(nullptr);
}

const engine::InputControlScheme& PlayerInputControl::Scheme(int& index, std::string_view name) const {
    // `index` refers to one of the mutable cache members, where -1 means not yet found. A hit is
    // stored and later calls skip the search; a miss stays negative, throws, and is searched again
    // next time.
    if (index < 0) index = asset.FindControlSchemeIndex(name);
    if (index < 0) throw std::invalid_argument("no control scheme \"" + std::string(name) + "\" in \"" + asset.name() + "\"");
    return asset.controlSchemes()[index];
}

}  // namespace game
