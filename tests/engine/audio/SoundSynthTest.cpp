#include "engine/audio/SoundSynth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr int kRate = 44100;

float PeakOf(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}
float PeakIn(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0.0f;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

LayerDef Layer(Waveform wave, float frequency, float gain = 1.0f) {
    LayerDef l;
    l.wave = wave;
    l.frequency = frequency;
    l.gain = gain;
    return l;
}
}  // namespace

TEST(SoundSynth, RendersTheDefinedLengthAtItsPeakLevelWithoutClipping) {
    // Loud, hard-edged layers stacked far over full scale: normalising must still bring them in.
    LayerDef saw = Layer(Waveform::Saw, 110.0f, 4.0f);
    saw.filter = FilterMode::LowPass;
    saw.cutoff = 4000.0f;
    saw.cutoffTo = 200.0f;
    saw.resonance = 8.0f;
    LayerDef noise = Layer(Waveform::Noise, 0.0f, 3.0f);
    noise.drive = 6.0f;
    noise.start = 0.1f;
    noise.length = 0.05f;
    LayerDef square = Layer(Waveform::Square, 880.0f, 2.0f);
    square.slideTo = 220.0f;
    square.vibratoRate = 7.0f;
    square.vibratoDepth = 0.5f;
    square.length = 5.0f;  // longer than the sound: cut to fit, and still fading out
    struct Case {
        float length;
        float peak;
        std::vector<LayerDef> layers;
    };
    const Case cases[] = {
        {0.25f, -3.0f, {Layer(Waveform::Sine, 440.0f)}},
        {0.5f, -6.0f, {saw, noise, square}},
        {0.0f, -1.0f, {noise}},  // the length comes from the layer: 0.1 + 0.05 s
    };
    for (const Case& c : cases) {
        SoundDef sound;
        sound.length = c.length;
        sound.peak = c.peak;
        sound.layers = c.layers;
        const std::vector<float> out = RenderSound(sound, kRate);
        EXPECT_EQ(out.size(), static_cast<size_t>(std::lround(sound.Duration() * kRate)));
        EXPECT_NEAR(PeakOf(out), DecibelsToAmplitude(c.peak), 1e-4f);
        // Every layer fades in and out: the clip starts and ends in silence, so it never clicks.
        EXPECT_LT(std::abs(out.front()), 0.01f);
        EXPECT_LT(std::abs(out.back()), 0.01f);
    }
    SoundDef layered;
    layered.layers = {noise};
    EXPECT_FLOAT_EQ(layered.Duration(), 0.15f);
}

TEST(SoundSynth, LayersSoundOnlyInTheirOwnSpanAndPitchSlides) {
    SoundDef beeps;
    beeps.length = 1.0f;
    LayerDef a = Layer(Waveform::Sine, 440.0f);
    a.length = 0.2f;
    LayerDef b = a;
    b.start = 0.6f;
    beeps.layers = {a, b};
    const std::vector<float> out = RenderSound(beeps, kRate);
    EXPECT_GT(PeakIn(out, 0, kRate / 5), 0.5f);
    EXPECT_EQ(PeakIn(out, kRate / 5 + 10, kRate * 6 / 10), 0.0f);   // the gap is silent
    EXPECT_GT(PeakIn(out, kRate * 6 / 10, kRate * 8 / 10), 0.5f);

    // A falling slide: count zero crossings in the first and the last tenth of a second.
    SoundDef fall;
    fall.length = 1.0f;
    LayerDef f = Layer(Waveform::Sine, 800.0f);
    f.slideTo = 200.0f;
    f.envelope.sustain = 1.0f;
    fall.layers = {f};
    const std::vector<float> s = RenderSound(fall, kRate);
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
        return n;
    };
    EXPECT_NEAR(crossings(0, kRate / 10), 2 * 800 * 0.1 * 0.94, 12);  // ~760 Hz on average there
    EXPECT_NEAR(crossings(kRate * 9 / 10, kRate), 2 * 200 * 0.1 * 1.04, 8);
}

TEST(SoundSynth, MusicLoopsForItsPatternLengthAndWrapsRingingNotes) {
    MusicDef music;
    music.bpm = 120.0f;
    music.stepsPerBeat = 4;
    music.steps = 16;  // one bar at 120 bpm: 2 s
    TrackDef bass;
    bass.instrument.layers = {Layer(Waveform::Triangle, 440.0f)};
    bass.instrument.layers[0].envelope.release = 0.3f;
    bass.notes = {{0, 2, NoteFrequency("A2"), 1.0f}, {15, 1, NoteFrequency("E2"), 1.0f}};
    music.tracks = {bass};
    const std::vector<float> out = RenderMusic(music, kRate);
    ASSERT_EQ(out.size(), static_cast<size_t>(2 * kRate));
    EXPECT_NEAR(PeakOf(out), DecibelsToAmplitude(music.peak), 1e-4f);
    // The last note (step 15, 0.125 s, release 0.3 s) rings on over the loop's start; the first
    // note's release ends by 0.55 s, so 0.6 s to 1.8 s is silent.
    EXPECT_GT(std::abs(out[static_cast<size_t>(0.002 * kRate)]), 1e-3f);
    EXPECT_EQ(PeakIn(out, static_cast<size_t>(0.6 * kRate), static_cast<size_t>(1.8 * kRate)), 0.0f);
    // The seam is continuous: the jump from the last sample to the first is an ordinary step.
    float largestStep = 0.0f;
    for (size_t i = 1; i < out.size(); ++i) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 1]));
    EXPECT_LE(std::abs(out.front() - out.back()), largestStep);
}

TEST(SoundSynth, NoteNames) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.0f);
    EXPECT_NEAR(NoteFrequency("C4"), 261.626f, 0.01f);
    EXPECT_NEAR(NoteFrequency("C#3"), 138.591f, 0.01f);
    EXPECT_FLOAT_EQ(NoteFrequency("Eb2"), NoteFrequency("D#2"));
    for (const char* bad : {"", "H4", "A", "A44", "Ax4"}) EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;
}
