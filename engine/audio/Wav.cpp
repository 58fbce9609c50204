/*
 * Turns 16-bit samples into the bytes of a WAV file and back. Encoding appends the header and the
 * samples through small helpers that write the low byte first, so the result does not depend on
 * the host's byte order. Decoding lets SDL parse and convert the input, and fills the output only
 * once each SDL step has succeeded.
 */
#include "engine/audio/Wav.hpp"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Pcm16& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * sizeof(int16_t));
    const uint16_t blockAlign = static_cast<uint16_t>(pcm.channels * 2);
    std::vector<uint8_t> b;
    // 44 is the header: 12 bytes up to "WAVE", 24 for the format chunk, 8 for the data chunk's tag
    // and size.
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // integer PCM
    Put16(b, static_cast<uint16_t>(pcm.channels));
    Put32(b, static_cast<uint32_t>(pcm.sampleRate));
    // Bytes per second: 48000 Hz in stereo gives 48000 * 4 = 192000.
    Put32(b, static_cast<uint32_t>(pcm.sampleRate) * blockAlign);
    Put16(b, blockAlign);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (int16_t s : pcm.samples) Put16(b, static_cast<uint16_t>(s));
    return b;
}

bool DecodeWav(const void* data, size_t size, int sampleRate, Pcm16& out, std::string& error) {
    // SDL's WAV reader and converter need no audio device, only the library.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, on failure too, so neither path closes it here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), sampleRate) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place and may need more room than the input on the way, hence len_mult.
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    out.sampleRate = sampleRate;
    out.channels = channels;
    // Rounds down to whole frames: 10 bytes of stereo are 5 samples, of which 4 are kept.
    out.samples.resize(static_cast<size_t>(bytes) / sizeof(int16_t) / channels * channels);
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(int16_t));
    return true;
}

}  // namespace engine
