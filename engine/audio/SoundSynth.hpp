#pragma once
// The game's sounds are synthesised when content loads, from small definitions: a sound is a mix
// of layers, each an oscillator (or noise) with a pitch slide, vibrato, an optional filter sweep
// and an attack-decay-sustain-release envelope; a music track is a pattern of notes played by
// such sounds on a step grid, rendered once into a clip that loops without a seam.
//
// Every render is normalised to the definition's peak level, so no sound clips, and every layer
// fades in and out over at least kMinRamp seconds, so none clicks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Saw, Square, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

struct EnvelopeDef {
    float attack = 0.005f;   // seconds from silence to full level
    float decay = 0.1f;      // seconds from full level down to `sustain`
    float sustain = 1.0f;    // level held after the decay, 0 to 1
    float release = 0.05f;   // seconds from the sustain level to silence, ending with the layer
};

struct LayerDef {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;     // Hz at the layer's start (noise: unused)
    float slideTo = 0.0f;         // Hz reached at the end of `slideTime`; 0 keeps the pitch
    float slideTime = 0.0f;       // seconds of the exponential pitch slide; 0 means the whole layer
    float duty = 0.5f;            // square waves: fraction of the cycle spent high
    float vibratoRate = 0.0f;     // Hz
    float vibratoDepth = 0.0f;    // semitones either side
    FilterMode filter = FilterMode::None;
    float cutoff = 1000.0f;       // Hz of the filter at the layer's start
    float cutoffTo = 0.0f;        // Hz at the layer's end (exponential sweep); 0 keeps the cutoff
    float resonance = 0.707f;     // filter Q; higher rings more
    float drive = 0.0f;           // soft saturation before the envelope; 0 is clean
    float gain = 1.0f;            // linear level of this layer in the mix
    float start = 0.0f;           // seconds into the sound where this layer begins
    float length = 0.0f;          // seconds; 0 lasts to the end of the sound
    uint32_t seed = 1;            // noise generator seed (the same definition sounds the same)
    EnvelopeDef envelope;
};

struct SoundDef {
    float length = 0.0f;          // seconds; 0 is the end of the longest layer
    float peak = -3.0f;           // dBFS of the loudest sample after rendering
    std::vector<LayerDef> layers;

    /// Seconds the rendered sound lasts.
    float Duration() const;
};

/// One note of a music track: which step it starts on, how many steps it is held, its pitch.
struct NoteDef {
    int step = 0;
    int steps = 1;
    float frequency = 0.0f;       // Hz; 0 plays the instrument at its own pitch (drums)
    float velocity = 1.0f;        // linear level, 0 to 1
};

struct TrackDef {
    SoundDef instrument;          // layers defined at `root`; notes transpose them
    float root = 440.0f;          // Hz at which the instrument's layers are written
    float gain = 1.0f;            // linear level of the track in the mix
    std::vector<NoteDef> notes;
};

struct MusicDef {
    float bpm = 120.0f;           // beats per minute
    int stepsPerBeat = 4;         // grid resolution (4: sixteenth notes)
    int steps = 64;               // length of the loop in steps
    float peak = -6.0f;           // dBFS after rendering
    std::vector<TrackDef> tracks;

    float StepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
    /// Seconds of one pass of the loop.
    float Duration() const { return StepSeconds() * static_cast<float>(steps); }
};

constexpr float kMinRamp = 0.002f;   // seconds: shortest fade in or out of any layer

/// Samples in `seconds` at `sampleRate` (rounded): how many a render of that length makes.
size_t SampleCount(float seconds, int sampleRate);
/// Mono samples of `sound` at `sampleRate`, round(Duration × rate) of them, peaking at its level.
std::vector<float> RenderSound(const SoundDef& sound, int sampleRate);
/// Mono samples of one pass of `music`; notes ringing past the end wrap to the start, so the
/// clip loops seamlessly.
std::vector<float> RenderMusic(const MusicDef& music, int sampleRate);

/// Hz of a note name ("A4" = 440, "C#3", "Eb2"); 0 when it is not one.
float NoteFrequency(const std::string& name);
/// Linear amplitude of a level in dBFS.
float DecibelsToAmplitude(float dB);

}  // namespace engine
