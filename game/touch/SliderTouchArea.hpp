#pragma once
// SliderTouchArea: one finger drags the slider on its object. The finger that lands on the
// slider drives it until it is lifted, also outside the slider; other fingers are ignored
// meanwhile. Across the slider's width the value runs from 0 to 1 (for a slider whose pivot is
// its centre), scaled by `sensitivity`. It obeys no touch permission: it lives on panels.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class RectTransform;
class Slider;
struct Finger;
}  // namespace engine

namespace game {

class SliderTouchArea : public engine::Component {
    RIPOSTE_COMPONENT(SliderTouchArea)
public:
    float sensitivity = 1.0f;   // multiplier of the finger's horizontal position
    bool clampValue = false;    // keep the value given out within 0 … 1
    engine::Event<float> OnValueChanged;  // the value given to the slider (may lie outside its range)
    engine::Slider* _slider = nullptr;            // on this object, taken on the first frame
    engine::RectTransform* _sliderRect = nullptr;  // the slider's rectangle
    int _activeFingerId = -1;   // index of the finger that drives the slider; −1 when none
    float _lastValue = 0.0f;    // the last position computed, before the offset

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// True when `screenPosition` (window pixels) falls in the slider's rectangle.
    bool IsTouchInSliderArea(engine::Vec2 screenPosition) const;
    /// Moves the slider to the finger's horizontal place and raises OnValueChanged.
    void UpdateSliderValue(engine::Vec2 screenPosition);

    void OnFingerDown(const engine::Finger& finger);
    void OnFingerMove(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);
};

}  // namespace game
