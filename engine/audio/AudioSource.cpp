/*
 * Turns calls on a source into voices of the world's AudioSystem, which holds all playback state.
 * The source keeps only a pointer to that system, fetched at the first sound; while it is null
 * nothing has been played, so stopping and pausing do nothing and the queries report silence.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <cmath>

namespace engine {

RIPOSTE_REFLECT(AudioSource, t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("output", &AudioSource::output);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
    t.Operation("Pause", &AudioSource::Pause);
    t.Operation("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    // Voices point back at their owner and read its volume every frame, so they must be gone
    // before the source is. Passing true takes the one-shots too.
    if (system_) system_->StopVoices(*this, true);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play while the source or its object is disabled", &gameObject());
        return;
    }
    if (!system_) system_ = &world().GetSubsystem<AudioSystem>();
    // `loop` is copied into the voice, so changing it later affects only the next Play. Not being
    // a one-shot, this voice replaces the previous one.
    system_->StartVoice(*this, *clip, false, loop, 1.0f);
}

void AudioSource::Stop() {
    if (system_) system_->StopVoices(*this, true);
}

void AudioSource::Pause() {
    if (system_) system_->PauseVoice(*this, true);
}

void AudioSource::UnPause() {
    if (system_) system_->PauseVoice(*this, false);
}

bool AudioSource::isPaused() const {
    const AudioSystem::Voice* v = system_ ? system_->PlayingVoice(*this) : nullptr;
    // A negative `pausedAt` marks a voice that is not held.
    return v && v->pausedAt >= 0.0;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a one-shot while the source or its object is disabled", &gameObject());
        return;
    }
    if (!system_) system_ = &world().GetSubsystem<AudioSystem>();
    // One-shots never loop, whatever `loop` says.
    system_->StartVoice(*this, *oneShot, true, false, volumeScale);
}

bool AudioSource::isPlaying() const { return playingClip() != nullptr; }

const AudioClip* AudioSource::playingClip() const {
    const AudioSystem::Voice* v = system_ ? system_->PlayingVoice(*this) : nullptr;
    return v ? v->clip : nullptr;
}

float AudioSource::time() const {
    const AudioSystem::Voice* v = system_ ? system_->PlayingVoice(*this) : nullptr;
    if (!v) return 0.0f;
    const double elapsed = AudioSystem::Elapsed(*v);
    const double length = v->clip->length();
    // A looping 2 s clip at 5 s elapsed reports 1 s. The length test keeps fmod from dividing by
    // zero, which would give NaN.
    return static_cast<float>(v->loop && length > 0.0 ? std::fmod(elapsed, length) : elapsed);
}

int AudioSource::oneShotsPlaying() const { return system_ ? system_->OneShotsPlaying(*this) : 0; }

// Stops rather than pauses, so enabling the source again does not bring its sounds back.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
