#pragma once
// AudioClip: a sound the game can play, held as 16-bit PCM at the device's sample rate. Clips are
// synthesised from content definitions (see SoundSynth.hpp) or read from WAV files; they are
// assets that live for the whole run, so they outlive every source that plays them.
//
// A synthesised clip knows its length from its definition and renders its samples only when
// something needs them: the sound device (at load when it is open, else at the first play after
// it opens) or a test. Renders are kept for the process by definition, so every world and thread
// shares one copy and a headless run renders nothing.
#include "engine/audio/Wav.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class LoadContext;

class AudioClip {
public:
    std::string name;   // content name ("wk_parry"), for logs and tests

    /// A silent clip of no length.
    AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    /// A clip of mono samples in −1 … 1 (values beyond are clamped) at `sampleRate` Hz.
    static std::unique_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& mono, int sampleRate);
    /// A clip read from the WAV file at `path`; null with `error` set when it cannot be read.
    static std::unique_ptr<AudioClip> LoadWav(std::string name, const std::string& path, std::string& error);
    /// The clip of a content file (content/audio/NAME.json): synthesised from its "sound" or
    /// "music" definition (see SoundDefinition.hpp), or read from the WAV file that "wav" names
    /// (a content path). Null after reporting into `ctx`.
    static std::unique_ptr<AudioClip> Load(const nlohmann::json& j, LoadContext& ctx);

    /// The interleaved 16-bit frames; a synthesised clip renders them on the first call.
    const Pcm16& pcm() const;
    /// True once the samples exist (always for a WAV clip).
    bool rendered() const { return pcm_ != nullptr; }
    /// Sample frames (one sample per channel each).
    size_t frames() const { return frames_; }
    /// Seconds the clip lasts.
    float length() const;
    /// Largest absolute sample, 0 to 1 of full scale.
    float Peak() const;
    /// Root-mean-square level, 0 to 1 of full scale.
    float Rms() const;

    /// The mixer's copy for the device opened now; null while no device is open or it refuses.
    Mix_Chunk* chunk() const;

private:
    // A clip of `pcm`, or of a definition still to render (`render` and `frames` given).
    AudioClip(std::string name, std::shared_ptr<const Pcm16> pcm);
    AudioClip(std::string name, std::string key, std::function<std::vector<float>()> render, size_t frames);
    void FreeChunk() const;
    mutable std::shared_ptr<const Pcm16> pcm_;
    std::string renderKey_;                          // the definition, as the process cache knows it
    std::function<std::vector<float>()> render_;     // a synthesised clip's render; null for a WAV clip
    size_t frames_ = 0;
    int sampleRate_ = 0;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable int chunkGeneration_ = 0;   // device opening the copy was made for
};

}  // namespace engine
