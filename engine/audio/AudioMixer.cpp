#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::Expose(std::string parameter, float decibels) {
    const float level = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    for (auto& [n, value] : parameters_) {
        if (n == parameter) {
            value = level;
            return;
        }
    }
    parameters_.emplace_back(std::move(parameter), level);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    if (std::isnan(decibels)) return false;
    for (auto& [n, value] : parameters_) {
        if (n == parameter) {
            value = std::clamp(decibels, kMinDecibels, kMaxDecibels);
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const auto& [n, value] : parameters_) {
        if (n == parameter) {
            decibels = value;
            return true;
        }
    }
    return false;
}

float AudioMixer::gain() const {
    float g = 1.0f;
    for (const auto& [n, value] : parameters_) g *= DecibelsToGain(value);
    return g;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kMinDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
