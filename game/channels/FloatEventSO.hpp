#pragma once
// A channel carrying one float (the volume slider's position, the mixer's level).
#include "engine/core/Event.hpp"

#include <string>

namespace game {

class FloatEventSO {
public:
    engine::Event<float> OnEventRaised;
    /// Content path of the channel file, set by the content store; names it in traces.
    std::string assetPath;

    /// Calls every handler with `amount`; nothing happens when nobody listens.
    void RaisedEvent(float amount);
};

}  // namespace game
