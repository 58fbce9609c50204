#pragma once
// The touch screen: every finger that is down, each with its index and screen position. On a
// desktop the left mouse button is a finger too (see InputSystem::mouseActsAsFinger), so the phone
// layout plays with a mouse.
#include "engine/core/Math.hpp"

#include <SDL2/SDL_touch.h>

#include <optional>
#include <vector>

namespace engine {

/// One finger. Positions are window pixels (top-left origin, y down).
struct Finger {
    /// The finger's slot: the lowest index no other held finger has when it goes down (first is 0).
    int index = -1;
    Vec2 screenPosition;
    /// Where the finger went down.
    Vec2 startScreenPosition;
    /// False once lifted; a lifted finger stays listed until the next frame's input phase.
    bool isDown = true;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    /// The left mouse button acting as a finger.
    bool fromMouse = false;
};

class Touchscreen {
public:
    /// Held fingers and those lifted in this frame, in the order they went down.
    const std::vector<Finger>& fingers() const { return fingers_; }
    /// The held finger with `index`; null when none.
    const Finger* FindFinger(int index) const;
    /// The number of fingers held now.
    int heldCount() const;

private:
    friend class InputSystem;
    /// Who a finger belongs to: an SDL touch device and its finger id (the mouse has its own).
    struct Source {
        SDL_TouchID touch;
        SDL_FingerID finger;
        bool operator==(const Source&) const = default;
    };
    static constexpr Source kMouseSource{SDL_MOUSE_TOUCHID, 0};

    void BeginFrame();
    /// Each returns a copy of the finger as it now stands; nothing when the source was unexpected
    /// (a second down of a held finger, a move or up of a finger never seen).
    std::optional<Finger> Down(Source source, Vec2 position);
    std::optional<Finger> Move(Source source, Vec2 position);
    std::optional<Finger> Up(Source source, Vec2 position);
    bool IsHeld(Source source) const { return FindHeld(source) >= 0; }
    int FindHeld(Source source) const;
    int FreeIndex() const;

    std::vector<Finger> fingers_;
    std::vector<Source> sources_;  // beside fingers_, one per finger
};

}  // namespace engine
