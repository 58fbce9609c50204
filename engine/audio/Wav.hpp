#pragma once
// WAV files of 16-bit PCM: writing them (device copies of clips, rendered sounds to listen to)
// and reading any WAV that SDL understands into 16-bit PCM at the game's sample rate.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Interleaved 16-bit samples with their layout.
struct Pcm16 {
    int sampleRate = 0;             // Hz
    int channels = 1;               // 1 mono, 2 stereo
    std::vector<int16_t> samples;   // interleaved frames
};

/// A complete WAV file (RIFF header and data) holding `pcm`.
std::vector<uint8_t> EncodeWav(const Pcm16& pcm);
/// Reads a WAV file from memory, converted to 16-bit at `sampleRate` with its channel count kept
/// (more than two are mixed down to stereo). False with `error` set when SDL cannot read it.
bool DecodeWav(const void* data, size_t size, int sampleRate, Pcm16& out, std::string& error);

}  // namespace engine
