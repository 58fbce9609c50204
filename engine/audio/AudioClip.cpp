#include "engine/audio/AudioClip.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/SoundDefinition.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/LoadContext.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

RIPOSTE_ASSET(AudioClip);

AudioClip::~AudioClip() { FreeChunk(); }

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& mono, int sampleRate) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->pcm.sampleRate = sampleRate;
    clip->pcm.channels = 1;
    clip->pcm.samples.reserve(mono.size());
    for (float s : mono)
        clip->pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    if (!DecodeWav(bytes.data(), bytes.size(), AudioDevice::kSampleRate, clip->pcm, error)) return nullptr;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Load(const nlohmann::json& j, LoadContext& ctx) {
    const std::string name = std::filesystem::path(ctx.file).stem().string();
    const size_t before = ctx.ErrorCount();
    const int kinds = static_cast<int>(j.contains("sound")) + static_cast<int>(j.contains("music")) + static_cast<int>(j.contains("wav"));
    if (kinds != 1) {
        ctx.Error("expected exactly one of \"sound\", \"music\" or \"wav\"");
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && it.key() != "sound" && it.key() != "music" && it.key() != "wav")
            ctx.ErrorAt(it.key(), "unknown member; expected \"sound\", \"music\" or \"wav\"");
    std::unique_ptr<AudioClip> clip;
    if (j.contains("sound")) {
        LoadContext::Step step(ctx, "sound");
        SoundDef sound;
        if (ReadSoundDef(j["sound"], sound, ctx)) clip = FromSamples(name, RenderSound(sound, AudioDevice::kSampleRate), AudioDevice::kSampleRate);
    } else if (j.contains("music")) {
        LoadContext::Step step(ctx, "music");
        MusicDef music;
        if (ReadMusicDef(j["music"], music, ctx)) clip = FromSamples(name, RenderMusic(music, AudioDevice::kSampleRate), AudioDevice::kSampleRate);
    } else {
        LoadContext::Step step(ctx, "wav");
        const Assets* assets = ctx.world ? ctx.world->FindSubsystem<Assets>() : nullptr;
        std::string error;
        if (!j["wav"].is_string()) ctx.Error("expected the content path of a WAV file, got " + LoadContext::Show(j["wav"]));
        else if (!assets) ctx.Error("WAV files can only be read through the content store");
        else if (!(clip = LoadWav(name, (assets->contentRoot() / j["wav"].get<std::string>()).string(), error)))
            ctx.Error("cannot read " + j["wav"].get<std::string>() + ": " + error);
    }
    if (ctx.ErrorCount() != before) return nullptr;
    clip->chunk();  // with a device open, convert now rather than stall the first play
    return clip;
}

float AudioClip::length() const {
    return pcm.sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(pcm.sampleRate) : 0.0f;
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

float AudioClip::Rms() const {
    if (pcm.samples.empty()) return 0.0f;
    double sum = 0.0;
    for (int16_t s : pcm.samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.samples.size())) / 32768.0);
}

Mix_Chunk* AudioClip::chunk() const {
    if (!AudioDevice::IsOpen()) return nullptr;
    if (chunk_ && chunkGeneration_ == AudioDevice::generation()) return chunk_;
    FreeChunk();
    // The mixer converts a WAV image to the device's own format as it loads it.
    const std::vector<uint8_t> wav = EncodeWav(pcm);
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    chunkGeneration_ = AudioDevice::generation();
    return chunk_;
}

void AudioClip::FreeChunk() const {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

}  // namespace engine
