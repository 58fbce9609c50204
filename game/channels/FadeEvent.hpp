#pragma once
// The fade channel: asks the full-screen fade image to blend to a colour over a duration.
// Fading in is the screen going dark.
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

#include <string>

namespace game {

class FadeEvent {
public:
    /// Target colour, duration in seconds, fade-in flag.
    engine::Event<engine::Color, float, bool> OnEventRaised;
    /// Content path of the channel file, set by the content store; names it in traces.
    std::string assetPath;

    /// To opaque black over `duration` seconds.
    void FadeIn(float duration) { RaisedEvent(engine::Color{0, 0, 0, 1}, duration, true); }
    /// Back to transparent black over `duration` seconds.
    void FadeOut(float duration) { RaisedEvent(engine::Color{0, 0, 0, 0}, duration, false); }
    /// Calls every handler with the three arguments unchanged.
    void RaisedEvent(engine::Color targetColor, float duration, bool fadeIn);
};

}  // namespace game
