#pragma once
// The process's sound output through SDL_mixer, opened once and shared by every world.
//
// On a machine without a sound card, a server or CI, opening the real output fails (or opens and
// then refuses to load any sound); the device then re-opens SDL audio on its "dummy" driver, which
// consumes sound in real time and plays nothing, so the game runs silently and unchanged.
// Mixer channels are handed out here so that voices of several worlds never share one.
#include <string>

namespace engine {

class AudioDevice {
public:
    static constexpr int kSampleRate = 44100;   // Hz, output and synthesis rate
    static constexpr int kOutputChannels = 2;   // stereo output
    static constexpr int kChunkSize = 1024;     // sample frames per device buffer (~23 ms)
    static constexpr int kMaxChannels = 64;     // voices sounding at once; more play silently

    /// Opens the output once per process: `driver` (null: SDL's choice, which honours
    /// SDL_AUDIODRIVER), falling back to "dummy". True when some output is open.
    static bool Open(const char* driver = nullptr);
    /// Closes the output; clips rebuild their device copies at the next opening.
    static void Close();
    static bool IsOpen();
    /// The SDL driver in use ("pulseaudio", "dummy"); empty while closed.
    static const std::string& driverName();
    /// Changes at every opening, so device copies of clips made for an older one are remade.
    static int generation();

    /// A free mixer channel reserved for the caller, or −1 when all are taken or closed.
    static int AcquireChannel();
    /// Halts `channel` and gives it back.
    static void ReleaseChannel(int channel);
};

}  // namespace engine
