/*
 * Turns the strongest reading of an action's bindings into phases and events. Evaluate asks the
 * map for the current value and hands it to the button path or the value path, which update value_
 * and the frame stamps before Raise tells the handlers. Nothing is evaluated until Enable has left
 * the Disabled phase. Handlers may disable the action from inside an event, so after Raise the
 * phase is moved on only when it returned true.
 */
#include "engine/input/InputAction.hpp"

#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

std::string InputAction::fullName() const { return map_->name() + "/" + data_.name; }

std::vector<const InputBinding*> InputAction::bindings() const {
    std::vector<const InputBinding*> out;
    for (size_t i : bindingIndices_) out.push_back(&map_->bindings()[i]);
    return out;
}

uint64_t InputAction::CurrentFrame() const {
    const InputSystem* input = map_->asset().input();
    return input ? input->frame() : 0;
}

void InputAction::Enable(const InputSystem& input) {
    if (enabled()) return;
    phase_ = InputActionPhase::Waiting;
    Vec2 now = map_->ReadAction(*this, input);
    // With the initial state check, the first evaluation sees held controls as a fresh change;
    // without it, whatever is held now is taken as the resting state.
    value_ = data_.initialStateCheck ? Vec2{} : now;
    heldAtEnable_ = !data_.initialStateCheck && data_.type == InputActionType::Button && now.Length() >= kPressPoint;
}

void InputAction::HoldUntilReleased(const InputSystem& input) {
    // A button that is already performed keeps its press; only one still waiting can be held back
    // here.
    if (phase_ != InputActionPhase::Waiting || data_.type != InputActionType::Button) return;
    if (map_->ReadAction(*this, input).Length() >= kPressPoint) heldAtEnable_ = true;
}

void InputAction::Disable() {
    if (!enabled()) return;
    InputActionPhase was = phase_;
    // Cleared before the event, so a canceled handler reads zero.
    value_ = {};
    heldAtEnable_ = false;
    if (was == InputActionPhase::Started || was == InputActionPhase::Performed) {
        phase_ = InputActionPhase::Canceled;
        canceled.Invoke(CallbackContext{this, phase_, value_});
    }
    phase_ = InputActionPhase::Disabled;
}

bool InputAction::Raise(InputActionPhase phase, Event<const CallbackContext&>& event) {
    phase_ = phase;
    event.Invoke(CallbackContext{this, phase, value_});
    return phase_ == phase;  // a handler that disabled the action changed the phase
}

void InputAction::Evaluate(const InputSystem& input) {
    if (!enabled()) return;
    Vec2 value = map_->ReadAction(*this, input);
    if (data_.type == InputActionType::Button) EvaluateButton(value, input.frame());
    else EvaluateValue(value, input.frame());
}

void InputAction::EvaluateButton(Vec2 value, uint64_t frame) {
    float actuation = value.Length();
    value_ = value;
    // The release that clears the flag raises nothing itself; the next press is the first to
    // count. value_ still follows the bindings meanwhile.
    if (heldAtEnable_) {
        if (actuation < kReleasePoint) heldAtEnable_ = false;
        return;
    }
    // A trigger going 0.6, 0.4, 0.3 presses at 0.6, stays performed at 0.4 and cancels at 0.3.
    if (phase_ == InputActionPhase::Waiting && actuation >= kPressPoint) {
        pressedFrame_ = performedFrame_ = frame;
        if (Raise(InputActionPhase::Started, started)) Raise(InputActionPhase::Performed, performed);
    } else if (phase_ == InputActionPhase::Performed && actuation < kReleasePoint) {
        releasedFrame_ = frame;
        if (Raise(InputActionPhase::Canceled, canceled)) phase_ = InputActionPhase::Waiting;
    }
}

void InputAction::EvaluateValue(Vec2 value, uint64_t frame) {
    if (value == value_) return;
    // Both edges use kPressPoint here, without the gap a button has: 0.6 followed by 0.45 stamps a
    // release.
    bool wasPressed = value_.Length() >= kPressPoint;
    value_ = value;
    bool pressed = value.Length() >= kPressPoint;
    if (pressed && !wasPressed) pressedFrame_ = frame;
    if (!pressed && wasPressed) releasedFrame_ = frame;

    if (data_.type == InputActionType::PassThrough) {
        performedFrame_ = frame;
        Raise(InputActionPhase::Performed, performed);
        return;
    }
    // From rest, 0.3 raises started and performed and settles in Started, 0.6 raises performed
    // again, and zero raises canceled.
    bool actuated = value.SqrLength() > 0.0f;
    if (actuated) {
        performedFrame_ = frame;
        if (phase_ == InputActionPhase::Waiting && !Raise(InputActionPhase::Started, started)) return;
        // A value action stays started while actuated; each change is a performed.
        if (Raise(InputActionPhase::Performed, performed)) phase_ = InputActionPhase::Started;
    } else if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
        if (Raise(InputActionPhase::Canceled, canceled)) phase_ = InputActionPhase::Waiting;
    }
}

}  // namespace engine
