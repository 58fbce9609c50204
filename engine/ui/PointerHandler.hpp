#pragma once
// PointerHandler: what a component implements to hear the pointer (mouse or finger) on its
// interface element. The event system sends each notification to every PointerHandler on the
// object that takes the pointer: the object of the topmost graphic under it, or its nearest
// ancestor with a handler. A hover effect beside a Button hears the same enter and exit.
#include "engine/core/Math.hpp"

namespace engine {

struct PointerEventData {
    int pointerId = -1;   // −1 the mouse, else the finger index
    Vec2 position;        // output pixels, y down
    Vec2 pressPosition;   // where the press began
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& /*e*/) {}
    virtual void OnPointerExit(const PointerEventData& /*e*/) {}
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    /// Released over the object it was pressed on.
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    /// Moved while pressed; sent to the object it was pressed on, wherever the pointer is.
    virtual void OnDrag(const PointerEventData& /*e*/) {}
};

}  // namespace engine
