#include "game/touch/SliderTouchArea.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

RIPOSTE_REFLECT(SliderTouchArea, t) {
    t.Field("sensitivity", &SliderTouchArea::sensitivity);
    t.Field("clampValue", &SliderTouchArea::clampValue);
    t.Field("OnValueChanged", &SliderTouchArea::OnValueChanged);
}

namespace {

// Equal within float rounding: the slider is not set again for a move that changes nothing.
bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

}  // namespace

void SliderTouchArea::Start() {
    _slider = gameObject().GetComponent<engine::Slider>();
    _sliderRect = gameObject().GetComponent<engine::RectTransform>();
    if (_slider) _lastValue = _slider->value();
}

void SliderTouchArea::OnEnable() {
    auto& input = world().GetSubsystem<engine::InputSystem>();
    input.EnableFingerTracking();
    input.onFingerDown.Add(this, &SliderTouchArea::OnFingerDown);
    input.onFingerMove.Add(this, &SliderTouchArea::OnFingerMove);
    input.onFingerUp.Add(this, &SliderTouchArea::OnFingerUp);
}

void SliderTouchArea::OnDisable() {
    auto& input = world().GetSubsystem<engine::InputSystem>();
    input.DisableFingerTracking();
    input.onFingerDown.Remove(this, &SliderTouchArea::OnFingerDown);
    input.onFingerMove.Remove(this, &SliderTouchArea::OnFingerMove);
    input.onFingerUp.Remove(this, &SliderTouchArea::OnFingerUp);
}

bool SliderTouchArea::IsTouchInSliderArea(engine::Vec2 screenPosition) const {
    return _sliderRect && _sliderRect->ContainsScreenPoint(screenPosition);
}

void SliderTouchArea::UpdateSliderValue(engine::Vec2 screenPosition) {
    if (!_slider || !_sliderRect) return;
    const float width = _sliderRect->rect().size.x;
    if (width <= 0.0f) return;
    // From the pivot: with a centred pivot r runs −0.5 … 0.5 across the slider at sensitivity 1.
    float r = _sliderRect->ScreenToLocal(screenPosition).x / width * sensitivity;
    // A reversed slider runs the other way: mirrored about the pivot, so its value still spans
    // 0 … 1 across it.
    if (_slider->direction != engine::SliderDirection::LeftToRight) r = -r;
    // Clamped so that the value given out stays within 0 … 1.
    if (clampValue) r = engine::Mathf::Clamp(r, -0.5f, 0.5f);
    if (Approximately(r, _lastValue)) return;
    const float v = r + 0.5f;
    engine::Log::Info(fmt::format("{}", v), &gameObject());
    _slider->SetValue(v);  // the slider keeps it within its range and tells its own listeners
    OnValueChanged.Invoke(v);
    _lastValue = r;
}

void SliderTouchArea::OnFingerDown(const engine::Finger& finger) {
    if (_activeFingerId != -1) return;
    if (!IsTouchInSliderArea(finger.screenPosition)) return;
    _activeFingerId = finger.index;
    UpdateSliderValue(finger.screenPosition);
}

void SliderTouchArea::OnFingerMove(const engine::Finger& finger) {
    if (finger.index == _activeFingerId) UpdateSliderValue(finger.screenPosition);
}

void SliderTouchArea::OnFingerUp(const engine::Finger& finger) {
    if (finger.index == _activeFingerId) _activeFingerId = -1;
}

}  // namespace game
