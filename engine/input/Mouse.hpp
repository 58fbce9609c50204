#pragma once
// The mouse: pointer position in window pixels (origin top-left, y down, as SDL reports it), the
// three main buttons and the wheel. Mouse events that SDL makes up from touches are not the
// mouse: those touches arrive as fingers.
#include "engine/core/Math.hpp"

#include <array>

namespace engine {

enum class MouseButton { Left, Middle, Right };

class Mouse {
public:
    /// Pointer position in window pixels (top-left origin, y down).
    Vec2 position() const { return position_; }
    /// How far the pointer moved in this frame's input phase, pixels.
    Vec2 delta() const { return delta_; }
    /// Wheel turned in this frame's input phase: x right, y away from the user, in notches.
    Vec2 scroll() const { return scroll_; }
    /// True once the mouse has moved or clicked: before that there is no pointer position.
    bool seen() const { return seen_; }
    bool IsPressed(MouseButton b) const { return button(b).held; }
    bool WasPressedThisFrame(MouseButton b) const { return button(b).down; }
    bool WasReleasedThisFrame(MouseButton b) const { return button(b).up; }

private:
    friend class InputSystem;
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    const Button& button(MouseButton b) const { return buttons_[static_cast<int>(b)]; }
    void BeginFrame();
    void MoveTo(Vec2 position);
    void SetButton(MouseButton b, bool pressed);
    void AddScroll(Vec2 notches) { scroll_ += notches; }

    Vec2 position_;
    Vec2 delta_;
    Vec2 scroll_;
    std::array<Button, 3> buttons_{};
    bool seen_ = false;
};

}  // namespace engine
