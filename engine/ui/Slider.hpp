#pragma once
// Slider: a value between minValue and maxValue, set by dragging along the slider, by the
// arrow keys or d-pad while it is selected, or from code. Every change of the value, from code
// too, raises onValueChanged with the new value; SetValueWithoutNotify does not.
// The fill and the handle (optional) follow the value through their anchors.
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    RIPOSTE_COMPONENT(Slider)
public:
    RectTransform* fillRect = nullptr;    // stretched from the start to the value
    RectTransform* handleRect = nullptr;  // placed at the value; its parent is the drag area
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Sets the value (kept within the range, rounded for whole numbers); a change raises
    /// onValueChanged, just like a drag.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    bool OnMove(MoveDirection direction) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend struct SliderContent;
    void Set(float v, bool notify);
    void DragTo(Vec2 screenPoint);
    void UpdateVisuals();
    bool horizontal() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    float value_ = 0.0f;
};

}  // namespace engine
