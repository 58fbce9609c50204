#include "game/channels/FadeEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/core/Trace.hpp"

namespace game {

void FadeEvent::RaisedEvent(engine::Color targetColor, float duration, bool fadeIn) {
    RIPOSTE_TRACE("channel", "channel", assetPath, "operation", "RaisedEvent", "alpha", targetColor.a, "duration", duration,
                  "fadeIn", fadeIn);
    OnEventRaised.Invoke(targetColor, duration, fadeIn);
}

RIPOSTE_REFLECT(FadeEvent, t) {
    t.Operation("FadeIn", &FadeEvent::FadeIn);
    t.Operation("FadeOut", &FadeEvent::FadeOut);
    t.Operation("RaisedEvent", &FadeEvent::RaisedEvent);
}
RIPOSTE_ASSET(FadeEvent);

}  // namespace game
