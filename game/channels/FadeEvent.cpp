/*
 * Traces a fade request, then passes it on; FadeIn and FadeOut also end here, so their records
 * read RaisedEvent.
 */
#include "game/channels/FadeEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "game/channels/ChannelTrace.hpp"

namespace game {

void FadeEvent::RaisedEvent(engine::Color targetColor, float duration, bool fadeIn) {
    // Of the colour only alpha is recorded: 1 from FadeIn, 0 from FadeOut.
    RIPOSTE_TRACE_CHANNEL("RaisedEvent", "alpha", targetColor.a, "duration", duration,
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
