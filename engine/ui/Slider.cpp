/*
 * Turns pointer positions, navigation moves and calls from code into one bounded value and mirrors
 * it in the anchors of the fill and the handle. Pointer input is mapped to a 0..1 position in
 * DragTo, navigation adds a step in OnMove, and both end in Set, the one place that changes the
 * value at run time. Content writes the field directly, which is why OnEnable passes it through
 * Set once.
 */
#include "engine/ui/Slider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace engine {

// Scenes set the starting value directly; OnEnable brings it within the range without a notice.
struct SliderContent {
    // Slider names this struct a friend, which lets it take the address of the private field for
    // the registration below.
    static constexpr float Slider::*value = &Slider::value_;
};

RIPOSTE_ENUM(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
             {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom});
RIPOSTE_REFLECT(Slider, t) {
    t.Base<Selectable>();
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", SliderContent::value);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Operation("SetValue", &Slider::SetValue);
    t.Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 here instead of dividing by zero.
    return maxValue > minValue ? Mathf::Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.0f;
}

void Slider::Set(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding: with whole numbers, 3.4 on a slider at 3 becomes 3
    // again and raises nothing.
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Raised last, so a listener that reads the slider finds the new value stored and the visuals
    // already moved.
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto along = [axis](Vec2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {1, 1};
        // At n = 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed.
        if (reversed()) along(fillRect->anchorMin) = 1 - n;
        else along(fillRect->anchorMax) = n;
    }
    if (handleRect) {
        handleRect->anchorMin = {0, 0};
        handleRect->anchorMax = {1, 1};
        // Both anchors meet on the sliding axis, so the handle keeps its sizeDelta as its length
        // there while it stretches across the other axis.
        along(handleRect->anchorMin) = along(handleRect->anchorMax) = reversed() ? 1 - n : n;
    }
}

void Slider::DragTo(Vec2 screenPoint) {
    // The handle moves within its parent; without a handle the fill's parent, else the slider.
    RectTransform* area = nullptr;
    // The first hit wins, so the handle's parent is preferred. The parent is measured because the
    // handle and the fill themselves move with the value.
    for (RectTransform* r : {handleRect, fillRect})
        if (!area && r && r->gameObject().parent()) area = r->gameObject().parent()->GetComponent<RectTransform>();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    Rect rect = area->rect();
    Vec2 local = area->ScreenToLocal(screenPoint);
    // With an area from -100 to 100, a pointer at local x 50 gives 0.75, which a reversed slider
    // turns into 0.25. An area without extent gives 0.
    float t = horizontal() ? (rect.size.x > 0 ? (local.x - rect.min.x) / rect.size.x : 0)
                           : (rect.size.y > 0 ? (local.y - rect.min.y) / rect.size.y : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

bool Slider::OnMove(MoveDirection move) {
    bool alongAxis = horizontal() ? (move == MoveDirection::Left || move == MoveDirection::Right)
                                  : (move == MoveDirection::Up || move == MoveDirection::Down);
    if (!alongAxis || !IsInteractable()) return false;
    bool towardsEnd = move == MoveDirection::Right || move == MoveDirection::Up;
    if (reversed()) towardsEnd = !towardsEnd;
    // For whole numbers a tenth of a small range could be rounded away, so the step is a full
    // unit.
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value_ + (towardsEnd ? step : -step));
    // The move counts as used even at the end of the range, where the value no longer changes.
    return true;
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) DragTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    // Checked on each drag, since the slider may stop being interactable while it is held.
    if (IsInteractable()) DragTo(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);  // brings a value set in content within the range, places fill and handle
}

void Slider::RemapReferences(const CloneMap& map) {
    // The base class remaps the target graphic; without the two lines after it a copied slider
    // would go on moving the original's fill and handle.
    Selectable::RemapReferences(map);
    fillRect = map.MapAs(fillRect);
    handleRect = map.MapAs(handleRect);
}

}  // namespace engine
