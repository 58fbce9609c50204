/*
 * Adds up pointer motion and wheel turns between BeginFrame calls and records button edges;
 * position and held buttons carry over.
 */
#include "engine/input/Mouse.hpp"

namespace engine {

void Mouse::BeginFrame() {
    delta_ = {};
    scroll_ = {};
    for (auto& b : buttons_) b.down = b.up = false;
}

void Mouse::MoveTo(Vec2 position) {
    // Needs the old position_; moves of 3 and 4 pixels right give 7.
    delta_ += position - position_;
    position_ = position;
    seen_ = true;
}

void Mouse::SetButton(MouseButton which, bool pressed) {
    Button& b = buttons_[static_cast<int>(which)];
    seen_ = true;
    if (b.held == pressed) return;
    b.held = pressed;
    (pressed ? b.down : b.up) = true;
}

}  // namespace engine
