/*
 * Owns the single process-wide SDL_mixer output and the table of which mixer channels are taken.
 * Open tries the requested driver, then the dummy one, and each successful opening raises a
 * generation number by which holders of chunks and channels can tell that theirs are stale. Close
 * leaves that number alone, so a user of it must also ask IsOpen.
 */
#include "engine/audio/AudioDevice.hpp"

#include "engine/audio/Wav.hpp"
#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

namespace engine {

namespace {

struct DeviceState {
    bool open = false;
    int generation = 0;
    std::string driver;
    std::array<bool, AudioDevice::kMaxChannels> taken{};
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Some machines open an output and then refuse every sound; a tiny silent clip tells.
bool CanLoadChunks() {
    Pcm16 silence;
    silence.sampleRate = AudioDevice::kSampleRate;
    silence.samples.assign(64, 0);
    const std::vector<uint8_t> wav = EncodeWav(silence);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) return false;
    Mix_FreeChunk(chunk);
    return true;
}

// Starts SDL audio on `driver` (null: SDL's own choice) and opens the mixer on it.
bool TryOpen(const char* driver) {
    // Override priority makes this hint win over the SDL_AUDIODRIVER environment variable.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The forced driver holds for this opening only: afterwards SDL_AUDIODRIVER counts again.
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return false;
    // The closing 0 allows no format changes, so the mixer runs at exactly the rate and channel
    // count asked for and SDL converts for the hardware.
    if (Mix_OpenAudioDevice(AudioDevice::kSampleRate, AUDIO_S16SYS, AudioDevice::kOutputChannels,
                            AudioDevice::kChunkSize, nullptr, 0) == 0) {
        if (CanLoadChunks()) return true;
        Mix_CloseAudio();
    }
    // Undoes the start above, so a second attempt can bring audio up on another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

bool AudioDevice::Open(const char* driver) {
    DeviceState& s = State();
    // When already open, `driver` is ignored and the current output stays.
    if (s.open) return true;
    bool ok = TryOpen(driver);
    if (!ok) {
        Log::Warningf("audio: no sound output ({}); playing silently on the dummy driver", SDL_GetError());
        ok = TryOpen("dummy");
    }
    if (!ok) {
        Log::Errorf("audio: even the dummy driver failed: {}", SDL_GetError());
        return false;
    }
    // The mixer starts with fewer channels than kMaxChannels; without this, higher numbers from
    // AcquireChannel would not exist.
    Mix_AllocateChannels(kMaxChannels);
    s.open = true;
    ++s.generation;
    s.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    s.taken.fill(false);
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.driver.clear();
    s.taken.fill(false);
}

bool AudioDevice::IsOpen() { return State().open; }
const std::string& AudioDevice::driverName() { return State().driver; }
int AudioDevice::generation() { return State().generation; }

int AudioDevice::AcquireChannel() {
    DeviceState& s = State();
    if (!s.open) return -1;
    // The lowest free number wins: with 0 and 1 taken, the caller gets 2.
    for (int i = 0; i < kMaxChannels; ++i) {
        if (!s.taken[i]) {
            s.taken[i] = true;
            return i;
        }
    }
    return -1;
}

void AudioDevice::ReleaseChannel(int channel) {
    DeviceState& s = State();
    // A release after Close does nothing, as Close has already emptied the table.
    if (!s.open || channel < 0 || channel >= kMaxChannels) return;
    Mix_HaltChannel(channel);
    s.taken[channel] = false;
}

}  // namespace engine
