#pragma once
// A channel carrying one sound clip to the source that plays that kind of sound.
#include "engine/core/Event.hpp"

namespace engine {
class AudioClip;
}

namespace game {

class AudioEvent {
public:
    engine::Event<const engine::AudioClip*> onEventRaised;

    /// Calls every handler with `audioClip` (clips are shared assets; the channel copies nothing).
    void RaisedEvent(const engine::AudioClip* audioClip) { onEventRaised.Invoke(audioClip); }
};

}  // namespace game
