#include "game/channels/AudioEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Trace.hpp"

namespace game {

void AudioEvent::RaisedEvent(const engine::AudioClip* audioClip) {
    RIPOSTE_TRACE("channel", "channel", assetPath, "operation", "RaisedEvent", "clip",
                  audioClip ? std::string_view(audioClip->name) : std::string_view());
    onEventRaised.Invoke(audioClip);
}

RIPOSTE_REFLECT(AudioEvent, t) { t.Operation("RaisedEvent", &AudioEvent::RaisedEvent); }
RIPOSTE_ASSET(AudioEvent);

}  // namespace game
