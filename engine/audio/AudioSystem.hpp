#pragma once
// AudioSystem: the world's voices. Every sound a source plays is a voice here, timed on the
// world's real clock (Time::realtimeSinceStartup), so pause and slow motion never stretch a sound
// and a source reports the same playing state with or without a sound device. When a device is
// open, each voice also sounds on a mixer channel of its own, whose volume follows the source's
// volume and its mixer's level every frame.
//
// Headroom: a voice at full volume through a mixer at 0 dB plays at kHeadroomDecibels, so four
// full-scale sounds at once still do not clip (eight would). Levels above that headroom saturate.
#include "engine/core/Subsystem.hpp"

#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public Subsystem {
public:
    static constexpr float kHeadroomDecibels = -12.0f;

    struct Voice {
        const AudioSource* owner = nullptr;
        const AudioClip* clip = nullptr;
        double start = 0.0;        // real seconds since the world started, when it began
        float volumeScale = 1.0f;  // a one-shot's own scale; 1 for the source's clip
        bool oneShot = false;      // layered by PlayOneShot; otherwise the clip of Play
        bool loop = false;
        int channel = -1;          // mixer channel while a device is open, −1 silent
        int generation = 0;        // device opening the channel belongs to
        int deviceVolume = -1;     // last volume given to the channel, 0 … 128
        double pausedAt = -1.0;    // real seconds when it was paused; negative while it runs
    };

    /// Opens the sound device (see AudioDevice) as soon as the world is not headless: when made,
    /// at a voice or at a frame's end, whichever comes first after `headless` is cleared.
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    /// Runs after everything else in the frame, paused or not.
    int Order() const override { return 1000; }
    /// Retires voices that have ended and brings channel volumes up to date.
    void EndOfFrame() override;

    /// Starts `clip` for `owner`. The clip of Play replaces the owner's previous one at once;
    /// one-shots are layered over whatever the owner plays.
    void StartVoice(const AudioSource& owner, const AudioClip& clip, bool oneShot, bool loop, float volumeScale);
    /// Silences the owner's clip of Play, and its one-shots too when `oneShots` is set.
    void StopVoices(const AudioSource& owner, bool oneShots);
    /// Holds the owner's clip of Play where it is (one-shots run on), or lets it go on from there.
    /// A paused voice keeps its place and stays the owner's clip; nothing when none plays.
    void PauseVoice(const AudioSource& owner, bool paused);
    /// The owner's clip of Play while it still sounds (paused or not), or null.
    const Voice* PlayingVoice(const AudioSource& owner) const;
    /// How many one-shots of `owner` still sound.
    int OneShotsPlaying(const AudioSource& owner) const;
    /// Every voice that has not been retired yet (tests, debugging).
    const std::vector<Voice>& voices() const { return voices_; }

    /// Real seconds that `voice` has played so far (a paused voice counts up to its pause).
    static double Elapsed(const Voice& voice);
    /// True while `voice` is still sounding by the world's real clock.
    static bool Sounding(const Voice& voice);

private:
    void OpenDeviceIfShown();
    /// Sounds `voice` on a mixer channel of its own when the device is open.
    void StartChannel(Voice& voice);
    void Release(Voice& voice);
    void UpdateVolume(Voice& voice);

    std::vector<Voice> voices_;
    bool deviceAsked_ = false;  // the device was asked for once this world had a window
};

}  // namespace engine
