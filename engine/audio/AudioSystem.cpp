#include "engine/audio/AudioSystem.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem::AudioSystem(World& world) : Subsystem(world) { OpenDeviceIfShown(); }

void AudioSystem::OpenDeviceIfShown() {
    // The subsystem may be made while the scene loads, before the window exists and clears
    // `headless`; so the question is asked again at every voice and every frame's end.
    if (world().headless || deviceAsked_) return;
    deviceAsked_ = true;
    if (!AudioDevice::Open()) return;
    // The music started while the scene loaded joins from its start; sounds already under way
    // that do not loop stay silent rather than play a beginning that is past.
    for (Voice& v : voices_)
        if (v.loop && v.channel < 0) StartChannel(v);
}

void AudioSystem::StartChannel(Voice& v) {
    Mix_Chunk* chunk = v.clip->chunk();
    if (!chunk) return;
    v.channel = AudioDevice::AcquireChannel();
    v.generation = AudioDevice::generation();
    v.deviceVolume = -1;
    if (v.channel < 0) return;
    UpdateVolume(v);  // before the first buffer, so it never starts loud
    if (Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0) < 0) Release(v);
}

AudioSystem::~AudioSystem() {
    for (Voice& v : voices_) Release(v);
}

double AudioSystem::Elapsed(const Voice& voice) {
    return (voice.pausedAt >= 0.0 ? voice.pausedAt : Time::realtimeSinceStartup()) - voice.start;
}

bool AudioSystem::Sounding(const Voice& voice) {
    return voice.loop || Elapsed(voice) < static_cast<double>(voice.clip->length());
}

void AudioSystem::StartVoice(const AudioSource& owner, const AudioClip& clip, bool oneShot, bool loop, float volumeScale) {
    OpenDeviceIfShown();
    if (!oneShot) StopVoices(owner, false);
    Voice v;
    v.owner = &owner;
    v.clip = &clip;
    v.start = Time::realtimeSinceStartup();
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.loop = loop && !oneShot;
    StartChannel(v);
    voices_.push_back(v);
}

void AudioSystem::StopVoices(const AudioSource& owner, bool oneShots) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.owner != &owner || (v.oneShot && !oneShots)) return false;
        Release(v);
        return true;
    });
}

void AudioSystem::PauseVoice(const AudioSource& owner, bool paused) {
    const double now = Time::realtimeSinceStartup();
    for (Voice& v : voices_) {
        if (v.owner != &owner || v.oneShot || !Sounding(v) || (v.pausedAt >= 0.0) == paused) continue;
        const bool ours = v.channel >= 0 && v.generation == AudioDevice::generation();
        if (paused) {
            v.pausedAt = now;
            if (ours) Mix_Pause(v.channel);
        } else {
            v.start += now - v.pausedAt;  // it goes on from where it was held
            v.pausedAt = -1.0;
            if (ours) Mix_Resume(v.channel);
        }
    }
}

const AudioSystem::Voice* AudioSystem::PlayingVoice(const AudioSource& owner) const {
    for (const Voice& v : voices_)
        if (v.owner == &owner && !v.oneShot && Sounding(v)) return &v;
    return nullptr;
}

int AudioSystem::OneShotsPlaying(const AudioSource& owner) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return v.owner == &owner && v.oneShot && Sounding(v); }));
}

void AudioSystem::EndOfFrame() {
    OpenDeviceIfShown();
    std::erase_if(voices_, [&](Voice& v) {
        if (Sounding(v)) return false;
        Release(v);
        return true;
    });
    for (Voice& v : voices_) UpdateVolume(v);
}

void AudioSystem::Release(Voice& voice) {
    // A channel of an earlier device opening is no longer ours to halt.
    if (voice.channel >= 0 && voice.generation == AudioDevice::generation()) AudioDevice::ReleaseChannel(voice.channel);
    voice.channel = -1;
}

void AudioSystem::UpdateVolume(Voice& voice) {
    if (voice.channel < 0 || voice.generation != AudioDevice::generation()) return;
    const AudioSource& s = *voice.owner;
    const float mixer = s.output ? s.output->gain() : 1.0f;
    const float gain = std::clamp(s.volume * voice.volumeScale * mixer * AudioMixer::DecibelsToGain(kHeadroomDecibels), 0.0f, 1.0f);
    const int level = static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
    if (level == voice.deviceVolume) return;
    Mix_Volume(voice.channel, level);
    voice.deviceVolume = level;
}

}  // namespace engine
