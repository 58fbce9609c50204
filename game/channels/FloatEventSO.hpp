#pragma once
// A channel carrying one float (the volume slider's position, the mixer's level).
#include "engine/core/Event.hpp"

namespace game {

class FloatEventSO {
public:
    engine::Event<float> OnEventRaised;

    /// Calls every handler with `amount`; nothing happens when nobody listens.
    void RaisedEvent(float amount) { OnEventRaised.Invoke(amount); }
};

}  // namespace game
