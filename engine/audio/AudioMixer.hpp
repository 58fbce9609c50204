#pragma once
// AudioMixer: where sources send their sound, with named parameters exposed to game code. Every
// exposed parameter is a volume level in decibels applied to everything routed through the mixer
// (the game's main mixer exposes "MasterVolume"). Levels run from −80 dB, which is silence, to
// +20 dB. A mixer may route into a `parent` (a group under the main mixer: the music, the
// effects), so its sound takes its own levels and then every level above it.
// Mixers are assets that live for the whole run.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class LoadContext;

class AudioMixer {
public:
    static constexpr float kMinDecibels = -80.0f;   // this level and below are silent
    static constexpr float kMaxDecibels = 20.0f;

    std::string name;
    /// The mixer this one routes into; null for a main mixer.
    const AudioMixer* parent = nullptr;

    /// A mixer of a content file: { "type": "AudioMixer", "exposed": { "MasterVolume": 0 } }
    /// names each exposed parameter with its starting level in dB; an optional "parent"
    /// ("asset:….json") makes it a group of that mixer. Null after reporting into `ctx`.
    static std::unique_ptr<AudioMixer> Load(const nlohmann::json& j, LoadContext& ctx);

    /// Adds (or resets) the exposed volume parameter `parameter` at `decibels`.
    void Expose(std::string parameter, float decibels);
    /// Sets an exposed parameter, clamped to −80 … +20 dB; false when the mixer has no such
    /// parameter or the value is not a number.
    bool SetFloat(std::string_view parameter, float decibels);
    /// Reads an exposed parameter into `decibels`; false (and `decibels` untouched) when absent.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    /// Linear gain of the mixer's output: the product of its exposed levels and its parents'.
    float gain() const;

    /// Linear gain of a level in decibels; exactly 0 at −80 dB and below.
    static float DecibelsToGain(float decibels);

private:
    std::vector<std::pair<std::string, float>> parameters_;   // exposed name, level in dB
};

}  // namespace engine
