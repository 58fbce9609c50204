#pragma once
// AudioSource: a speaker on an object. It plays one clip at a time: Play starts `clip` from its
// beginning and cuts whatever the source played before; PlayOneShot layers extra clips over it
// (a click over a hover sound). Sounds run on real time, so pausing the game (time scale 0) or
// slow motion does not touch them, and the source reports what it plays even with no device.
#include "engine/core/Component.hpp"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSystem;

class AudioSource : public Component {
    RIPOSTE_COMPONENT(AudioSource)
public:
    AudioClip* clip = nullptr;       // what Play plays
    AudioMixer* output = nullptr;    // mixer the sound goes through; null plays at unity gain
    float volume = 1.0f;             // 0 to 1, applied every frame (fades write it while playing)
    bool loop = false;               // read by Play: the clip repeats until Stop

    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    ~AudioSource() override;

    /// Starts `clip` from its beginning, cutting what Play played before; one-shots go on.
    /// Does nothing without a clip or while the source is disabled.
    void Play();
    /// Silences the source: its clip and every one-shot.
    void Stop();
    /// Holds the clip of Play where it is, until UnPause (or Play or Stop); one-shots go on.
    void Pause();
    /// Lets a paused clip go on from where Pause held it.
    void UnPause();
    /// True while the clip of Play is held by Pause.
    bool isPaused() const;
    /// Plays `oneShot` once at `volumeScale` × `volume`, layered over what the source plays;
    /// it does not change `clip` or isPlaying().
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    /// True while the clip started by Play sounds, paused or not (looping clips until Stop).
    bool isPlaying() const;
    /// The clip started by Play while it sounds (it may differ from `clip` if that changed since).
    const AudioClip* playingClip() const;
    /// Seconds into the sounding clip of Play (real time; a looping clip wraps); 0 when silent.
    float time() const;
    /// How many one-shots of this source still sound.
    int oneShotsPlaying() const;

    void OnDisable() override;

private:
    AudioSystem* system_ = nullptr;  // the world's, found at the first sound
};

}  // namespace engine
