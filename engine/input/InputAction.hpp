#pragma once
// InputAction: one action of a map ("Jump"), fed by its bindings. While its map is enabled it
// goes through phases and raises them:
//   Button      press → started, then performed; release → canceled.
//   Value       first actuation → started, performed; every change → performed; back to zero → canceled.
//   PassThrough every change of the bound controls → performed (no started, no canceled).
// Disabling an action that is started or performed cancels it. Where several bindings are
// actuated at once, the strongest one drives the action.
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/InputActionDefinition.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class InputActionMap;
class InputSystem;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputAction {
public:
    /// A button counts as pressed from this actuation up, and as released below kReleasePoint
    /// (the gap keeps a half-pulled trigger from flickering).
    static constexpr float kPressPoint = 0.5f;
    static constexpr float kReleasePoint = 0.375f;

    /// What a phase callback receives.
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        Vec2 value;

        /// `float` (the x value), `Vec2` or `bool` (pressed).
        template <class T>
        T ReadValue() const;
        bool ReadValueAsButton() const { return value.Length() >= kPressPoint; }
        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
    };

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return data_.name; }
    InputActionType type() const { return data_.type; }
    const std::string& expectedControlType() const { return data_.expectedControlType; }
    bool initialStateCheck() const { return data_.initialStateCheck; }
    InputActionMap& actionMap() const { return *map_; }
    /// "PlayerInput/Jump".
    std::string fullName() const;
    /// This action's bindings in map order (composites followed by their parts).
    std::vector<const InputBinding*> bindings() const;

    bool enabled() const { return phase_ != InputActionPhase::Disabled; }
    InputActionPhase phase() const { return phase_; }
    /// The value as of the last input event (zero while disabled).
    template <class T>
    T ReadValue() const { return CallbackContext{nullptr, phase_, value_}.ReadValue<T>(); }
    /// Actuated at least to the press point.
    bool IsPressed() const { return enabled() && value_.Length() >= kPressPoint; }
    /// Pressed, released or performed during this frame's input phase.
    bool WasPressedThisFrame() const { return enabled() && pressedFrame_ == CurrentFrame(); }
    bool WasReleasedThisFrame() const { return enabled() && releasedFrame_ == CurrentFrame(); }
    bool WasPerformedThisFrame() const { return enabled() && performedFrame_ == CurrentFrame(); }

private:
    friend class InputActionMap;
    friend class InputSystem;
    InputAction(InputActionMap& map, const InputActionData& data) : map_(&map), data_(data) {}

    void Enable(const InputSystem& input);
    void Disable();
    /// A waiting button whose bindings read pressed now counts only after a release.
    void HoldUntilReleased(const InputSystem& input);
    /// Reads the bindings and raises whatever phases the change brings.
    void Evaluate(const InputSystem& input);
    void EvaluateButton(Vec2 value, uint64_t frame);
    void EvaluateValue(Vec2 value, uint64_t frame);
    /// Sets the phase and raises `event`; false when a handler disabled the action meanwhile.
    bool Raise(InputActionPhase phase, Event<const CallbackContext&>& event);
    uint64_t CurrentFrame() const;

    InputActionMap* map_;
    InputActionData data_;
    std::vector<size_t> bindingIndices_;  // into the map's bindings
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vec2 value_;
    bool heldAtEnable_ = false;  // a button held when enabled waits for its release
    static constexpr uint64_t kNever = ~uint64_t{0};
    uint64_t pressedFrame_ = kNever;
    uint64_t releasedFrame_ = kNever;
    uint64_t performedFrame_ = kNever;
};

template <>
inline float InputAction::CallbackContext::ReadValue<float>() const { return value.x; }
template <>
inline Vec2 InputAction::CallbackContext::ReadValue<Vec2>() const { return value; }
template <>
inline bool InputAction::CallbackContext::ReadValue<bool>() const { return ReadValueAsButton(); }

}  // namespace engine
