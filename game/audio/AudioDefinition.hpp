#pragma once
// AudioDefinition: a sound request set up in the scene: raises its channel with its clip, when
// enabled (if asked to) or whenever a scene event calls PlayAudioClip.
#include "engine/core/Component.hpp"

namespace engine {
class AudioClip;
}

namespace game {

class AudioEvent;

class AudioDefinition : public engine::Component {
    RIPOSTE_COMPONENT(AudioDefinition)
public:
    AudioEvent* audioEvent = nullptr;
    engine::AudioClip* audioClip = nullptr;
    bool playOnEnable = false;

    void OnEnable() override;
    /// Raises `audioEvent` with `audioClip`; nothing without a channel.
    void PlayAudioClip();
};

}  // namespace game
