/*
 * Sends one clip to one channel: OnEnable and the reflected operation both end in PlayAudioClip,
 * which raises the event.
 */
#include "game/audio/AudioDefinition.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/channels/AudioEvent.hpp"

namespace game {

RIPOSTE_REFLECT(AudioDefinition, t) {
    t.Field("audioEvent", &AudioDefinition::audioEvent);
    t.Field("audioClip", &AudioDefinition::audioClip);
    t.Field("playOnEnable", &AudioDefinition::playOnEnable);
    t.Operation("PlayAudioClip", &AudioDefinition::PlayAudioClip);
}

void AudioDefinition::OnEnable() {
    if (playOnEnable) PlayAudioClip();
}

void AudioDefinition::PlayAudioClip() {
    // Only the channel is checked; a null audioClip is passed on to the listeners as it is.
    if (audioEvent) audioEvent->RaisedEvent(audioClip);
}

}  // namespace game
