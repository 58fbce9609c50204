/*
 * Builds playable clips from raw samples, WAV files or JSON definitions, and hands them out both
 * as PCM and as mixer chunks. A synthesised clip starts with only a key, a render function and a
 * frame count; pcm() fills in the samples later through a cache keyed by definition text. chunk()
 * sits on top of pcm() and keeps one converted copy, tied to the device generation it was made
 * for. The PCM and chunk members are mutable, so both steps can happen behind const calls.
 */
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
#include <map>
#include <mutex>

namespace engine {

RIPOSTE_ASSET(AudioClip);

namespace {

Pcm16 ToPcm(const std::vector<float>& mono, int sampleRate) {
    Pcm16 pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 1;
    pcm.samples.reserve(mono.size());
    for (float s : mono) pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return pcm;
}

// Rendered definitions of the whole process, by their text: read-only once made, shared by every
// world and thread. A render runs under the lock, so two worlds never render one sound twice.
std::shared_ptr<const Pcm16> Rendered(const std::string& key, const std::function<std::vector<float>()>& render) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Pcm16>, std::less<>> cache;
    std::lock_guard lock(mutex);
    // operator[] inserts an empty slot for a new key. If the render throws, the slot stays null
    // and the next call with that key tries again.
    auto& slot = cache[key];
    if (!slot) slot = std::make_shared<const Pcm16>(ToPcm(render(), AudioDevice::kSampleRate));
    return slot;
}

}  // namespace

AudioClip::AudioClip() : AudioClip({}, std::make_shared<const Pcm16>()) {}

// `pcm` must not be null. The later initialisers read `pcm_`, not the moved-from argument, which
// relies on `pcm_` being declared before `frames_` and `sampleRate_`. Samples are interleaved, so
// 88200 samples in 2 channels make 44100 frames.
AudioClip::AudioClip(std::string n, std::shared_ptr<const Pcm16> pcm)
    : name(std::move(n)), pcm_(std::move(pcm)), frames_(pcm_->channels > 0 ? pcm_->samples.size() / static_cast<size_t>(pcm_->channels) : 0),
      sampleRate_(pcm_->sampleRate) {}

// `frames` must match what `render` will produce, because length() and frames() answer from it
// without rendering.
AudioClip::AudioClip(std::string n, std::string key, std::function<std::vector<float>()> render, size_t frames)
    : name(std::move(n)), renderKey_(std::move(key)), render_(std::move(render)), frames_(frames), sampleRate_(AudioDevice::kSampleRate) {}

AudioClip::~AudioClip() { FreeChunk(); }

const Pcm16& AudioClip::pcm() const {
    if (!pcm_) pcm_ = Rendered(renderKey_, render_);
    return *pcm_;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& mono, int sampleRate) {
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::make_shared<const Pcm16>(ToPcm(mono, sampleRate))));
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto pcm = std::make_shared<Pcm16>();
    if (!DecodeWav(bytes.data(), bytes.size(), AudioDevice::kSampleRate, *pcm, error)) return nullptr;
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

std::unique_ptr<AudioClip> AudioClip::Load(const nlohmann::json& j, LoadContext& ctx) {
    const std::string name = std::filesystem::path(ctx.file).stem().string();
    // `ctx` may already hold errors from elsewhere, so only a rise above this count fails the
    // clip.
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
        if (ReadSoundDef(j["sound"], sound, ctx)) {
            const size_t frames = SampleCount(sound.Duration(), AudioDevice::kSampleRate);
            // The prefix keeps a sound and a music definition with identical JSON text from
            // sharing a cache entry. The lambda copies `sound`, since the render may run long
            // after this local is gone.
            clip.reset(new AudioClip(name, "sound " + j["sound"].dump(), [sound] { return RenderSound(sound, AudioDevice::kSampleRate); }, frames));
        }
    } else if (j.contains("music")) {
        LoadContext::Step step(ctx, "music");
        MusicDef music;
        if (ReadMusicDef(j["music"], music, ctx)) {
            const size_t frames = SampleCount(music.Duration(), AudioDevice::kSampleRate);
            clip.reset(new AudioClip(name, "music " + j["music"].dump(), [music] { return RenderMusic(music, AudioDevice::kSampleRate); }, frames));
        }
    } else {
        LoadContext::Step step(ctx, "wav");
        const Assets* assets = ctx.world ? ctx.world->FindSubsystem<Assets>() : nullptr;
        std::string error;
        if (!j["wav"].is_string()) ctx.Error("expected the content path of a WAV file, got " + LoadContext::Show(j["wav"]));
        else if (!assets) ctx.Error("WAV files can only be read through the content store");
        else if (j["wav"].get_ref<const std::string&>().find('\0') != std::string::npos)
            ctx.Error("a content path cannot hold a NUL character");
        else if (!(clip = LoadWav(name, (assets->contentRoot() / j["wav"].get<std::string>()).string(), error)))
            ctx.Error("cannot read " + j["wav"].get<std::string>() + ": " + error);
    }
    // A clip may have been built although an unknown member was reported; it is dropped here. The
    // next line dereferences `clip`, so a branch that leaves it null must have reported an error.
    if (ctx.ErrorCount() != before) return nullptr;
    clip->chunk();  // with a device open, render and convert now rather than stall the first play
    return clip;
}

float AudioClip::length() const {
    return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0.0f;
}

float AudioClip::Peak() const {
    int peak = 0;
    // Widening to int first lets −32768 become 32768, which has no 16-bit form; it then reads as
    // exactly 1.0.
    for (int16_t s : pcm().samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

float AudioClip::Rms() const {
    const Pcm16& p = pcm();
    if (p.samples.empty()) return 0.0f;
    // One square can reach 2^30, so an int sum could overflow after two samples.
    double sum = 0.0;
    for (int16_t s : p.samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(p.samples.size())) / 32768.0);
}

Mix_Chunk* AudioClip::chunk() const {
    if (!AudioDevice::IsOpen()) return nullptr;
    // Both tests matter: a copy converted for an earlier opening may be in the wrong format for
    // this one.
    if (chunk_ && chunkGeneration_ == AudioDevice::generation()) return chunk_;
    FreeChunk();
    // The mixer converts a WAV image to the device's own format as it loads it.
    const std::vector<uint8_t> wav = EncodeWav(pcm());
    // The final 1 makes the mixer close the stream. The chunk has its own memory, so `wav` need
    // only last for this call. After a failed load `chunk_` is null, and the next call tries
    // again.
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    chunkGeneration_ = AudioDevice::generation();
    return chunk_;
}

void AudioClip::FreeChunk() const {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

}  // namespace engine
