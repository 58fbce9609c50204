#pragma once
// A channel carrying one sound clip to the source that plays that kind of sound.
#include "engine/core/Event.hpp"

#include <string>

namespace engine {
class AudioClip;
}

namespace game {

class AudioEvent {
public:
    engine::Event<const engine::AudioClip*> onEventRaised;
    /// Content path of the channel file, set by the content store; names it in traces.
    std::string assetPath;

    /// Calls every handler with `audioClip` (clips are shared assets; the channel copies nothing).
    void RaisedEvent(const engine::AudioClip* audioClip);
};

}  // namespace game
