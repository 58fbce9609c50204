/*
 * Turns the input system's finger events into the area's own events while the component is
 * enabled. A finger down is tested against the rectangle and then the permission, and is noted in
 * _activeFingers; Update raises performEvent from that map, and a finger up takes its entry out
 * again. Start has to run before a finger can land, because the hit test fails without the
 * rectangle. Permitted is left to the derived classes.
 */
#include "game/touch/TouchArea.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

RIPOSTE_REFLECT(TouchArea, t) {
    t.Field("isPerform", &TouchArea::isPerform);
    t.Field("touchEvent", &TouchArea::touchEvent);
    t.Field("performEvent", &TouchArea::performEvent);
    t.Field("canceltouchEvent", &TouchArea::canceltouchEvent);
    t.Field("pressedTint", &TouchArea::pressedTint);
    t.Field("disabledTint", &TouchArea::disabledTint);
    t.Operation("YourCustomFunction", &TouchArea::YourCustomFunction);
}

void TouchArea::Start() {
    _touchAreaRect = gameObject().GetComponent<engine::RectTransform>();
    graphics_ = gameObject().GetComponentsInChildren<engine::Graphic>(true);
}

void TouchArea::OnEnable() {
    auto& input = world().GetSubsystem<engine::InputSystem>();
    input.EnableFingerTracking();
    input.onFingerDown.Add(this, &TouchArea::OnFingerDown);
    input.onFingerUp.Add(this, &TouchArea::OnFingerUp);
}

void TouchArea::OnDisable() {
    auto& input = world().GetSubsystem<engine::InputSystem>();
    input.DisableFingerTracking();
    input.onFingerDown.Remove(this, &TouchArea::OnFingerDown);
    input.onFingerUp.Remove(this, &TouchArea::OnFingerUp);
}

void TouchArea::Update() {
    ShowLook();
    if (!isPerform) return;
    // Counted first: a handler that lifts nothing cannot change how many fingers are held.
    for (size_t i = 0, held = _activeFingers.size(); i < held; ++i) performEvent.Invoke();
}

void TouchArea::ShowLook() {
    // A held finger outranks the permission, so an area held while a panel opens still shows
    // pressed, not disabled.
    const Look now = !_activeFingers.empty() ? Look::pressed : Permitted() ? Look::normal : Look::disabled;
    if (now == look_) return;
    look_ = now;
    const engine::Color tint = now == Look::pressed ? pressedTint : now == Look::disabled ? disabledTint : engine::Color::White();
    for (engine::Graphic* g : graphics_) g->tint = tint;
}

bool TouchArea::IsTouchInImageArea(engine::Vec2 screenPosition) const {
    return _touchAreaRect && _touchAreaRect->ContainsScreenPoint(screenPosition);
}

void TouchArea::YourCustomFunction() {
    engine::Log::Info("执行核心逻辑", &gameObject());
    touchEvent.Invoke();
}

void TouchArea::OnFingerDown(const engine::Finger& finger) {
    if (!IsTouchInImageArea(finger.screenPosition)) return;
    if (!Permitted()) return;
    engine::Log::Info("触摸在Image区域内！触发逻辑", &gameObject());
    // Handlers of touchEvent run before this finger is recorded, so they still see _activeFingers
    // without it.
    YourCustomFunction();
    _activeFingers[finger.index] = finger.screenPosition;
    isPerform = true;
}

void TouchArea::OnFingerUp(const engine::Finger& finger) {
    // A finger that landed outside or was refused has no entry, so lifting it raises no cancel.
    if (_activeFingers.erase(finger.index) > 0) {
        engine::Log::Info(fmt::format("手指 {} 抬起，停止移动", finger.index), &gameObject());
        canceltouchEvent.Invoke();
    }
    // With two fingers held, lifting one leaves one entry but no perform events; a new finger then
    // makes two entries and two events a frame.
    isPerform = false;
}

}  // namespace game
