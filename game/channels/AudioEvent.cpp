/*
 * Traces a sound request, then passes the clip to the handlers.
 */
#include "game/channels/AudioEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/audio/AudioClip.hpp"
#include "game/channels/ChannelTrace.hpp"

namespace game {

void AudioEvent::RaisedEvent(const engine::AudioClip* audioClip) {
    // A null clip is traced under an empty name and still raised, so handlers must check for it.
    RIPOSTE_TRACE_CHANNEL("RaisedEvent", "clip",
                          audioClip ? std::string_view(audioClip->name) : std::string_view());
    onEventRaised.Invoke(audioClip);
}

RIPOSTE_REFLECT(AudioEvent, t) { t.Operation("RaisedEvent", &AudioEvent::RaisedEvent); }
RIPOSTE_ASSET(AudioEvent);

}  // namespace game
