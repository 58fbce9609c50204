#pragma once
// AudioClip: a sound the game can play, held as 16-bit PCM at the device's sample rate. Clips are
// synthesised when content loads (see SoundSynth.hpp) or read from WAV files; they are assets
// that live for the whole run, so they outlive every source that plays them.
#include "engine/audio/Wav.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class LoadContext;

class AudioClip {
public:
    std::string name;   // content name ("wk_parry"), for logs and tests
    Pcm16 pcm;          // interleaved 16-bit frames

    AudioClip() = default;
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

    /// Sample frames (one sample per channel each).
    size_t frames() const { return pcm.channels > 0 ? pcm.samples.size() / static_cast<size_t>(pcm.channels) : 0; }
    /// Seconds the clip lasts.
    float length() const;
    /// Largest absolute sample, 0 to 1 of full scale.
    float Peak() const;
    /// Root-mean-square level, 0 to 1 of full scale.
    float Rms() const;

    /// The mixer's copy for the device opened now; null while no device is open or it refuses.
    Mix_Chunk* chunk() const;

private:
    void FreeChunk() const;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable int chunkGeneration_ = 0;   // device opening the copy was made for
};

}  // namespace engine
