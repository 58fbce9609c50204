/*
 * Keeps named decibel levels and turns them into one linear gain. Load validates a content file
 * and fills the list through Expose, game code then changes levels with SetFloat, and gain()
 * multiplies them afresh on each call, so a change in a parent reaches its children without any
 * notification.
 */
#include "engine/audio/AudioMixer.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/LoadContext.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

RIPOSTE_ASSET(AudioMixer);

std::unique_ptr<AudioMixer> AudioMixer::Load(const nlohmann::json& j, LoadContext& ctx) {
    const size_t before = ctx.ErrorCount();
    auto mixer = std::make_unique<AudioMixer>();
    mixer->name = std::filesystem::path(ctx.file).stem().string();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && it.key() != "exposed" && it.key() != "parent")
            ctx.ErrorAt(it.key(), "unknown member; expected \"exposed\" or \"parent\"");
    AudioMixer* parent = nullptr;
    if (ctx.Read(j, "parent", parent)) mixer->parent = parent;
    auto exposed = j.find("exposed");
    if (exposed == j.end() || !exposed->is_object()) {
        ctx.ErrorAt("exposed", "expected an object of exposed parameters and their levels in dB, such as { \"MasterVolume\": 0 }");
        return nullptr;
    }
    LoadContext::Step step(ctx, "exposed");
    for (auto it = exposed->begin(); it != exposed->end(); ++it) {
        // A file's level out of range is an error, not clamped: 25 is reported here, while
        // SetFloat would store 20.
        if (!it->is_number() || it->get<double>() < kMinDecibels || it->get<double>() > kMaxDecibels)
            ctx.ErrorAt(it.key(), fmt::format("expected a level from {} to {} dB, got {}", kMinDecibels, kMaxDecibels, LoadContext::Show(*it)));
        else
            mixer->Expose(it.key(), it->get<float>());
    }
    if (ctx.ErrorCount() != before) return nullptr;
    return mixer;
}

void AudioMixer::Expose(std::string parameter, float decibels) {
    const float level = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    // A name already present is overwritten, because a second entry would be multiplied into
    // gain() twice.
    for (auto& [n, value] : parameters_) {
        if (n == parameter) {
            value = level;
            return;
        }
    }
    parameters_.emplace_back(std::move(parameter), level);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    // std::clamp lets NaN through, and a stored NaN would spoil every gain computed from this
    // mixer.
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
    // Levels add in decibels and multiply as gains: −20 dB under a parent at −20 dB gives 0.1 ×
    // 0.1 = 0.01. The recursion ends at a null parent, so the chain must not loop.
    return parent ? g * parent->gain() : g;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula alone would give 0.0001 at −80 dB, not true silence. Elsewhere, −20 dB gives 0.1
    // and +20 dB gives 10.
    if (decibels <= kMinDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
