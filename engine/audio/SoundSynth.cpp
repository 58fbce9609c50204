/*
 * Renders sound and music definitions into mono float samples. AddLayer does the work for both:
 * per sample it runs the oscillator, then the filter, the drive, the envelope and the gain, and
 * adds the result to a buffer. RenderSound mixes a sound's layers straight into the output, while
 * RenderMusic renders notes into buffers of their own and adds those into the loop at their steps.
 * Normalising comes last, since a mix can exceed full scale until then. Oscillator, filter and
 * noise state lives within one AddLayer call, so a definition renders the same whatever was
 * rendered before it.
 */
#include "engine/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Removes most of the aliasing of a hard edge in a naive saw or square (polynomial band-limited step).
float PolyBlep(float phase, float dt) {
    // `phase` runs from 0 to 1 and `dt` is its advance per sample; the correction is nonzero only
    // within one sample of the wrap. With dt 0.1, phase 0.95 gives 0.25, phase 0 gives −1 and
    // phase 0.05 gives −0.25. When dt is 0 neither branch is taken, so nothing is divided by it.
    if (phase < dt) {
        const float t = phase / dt;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - dt) {
        const float t = (phase - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Zavalishin's topology-preserving state-variable filter: stable under fast cutoff sweeps.
class Svf {
public:
    // `k_` is the damping, the inverse of the resonance; the floor of 0.05 keeps it at 20 or less
    // and avoids a division by zero.
    Svf(FilterMode mode, float resonance) : mode_(mode), k_(1.0f / std::max(resonance, 0.05f)) {}
    float Process(float x, float cutoff, int sampleRate) {
        // The tangent below grows without bound as the cutoff nears half the sample rate, so it is
        // held to 0.45 of the rate, 21600 Hz at 48000.
        const float fc = std::clamp(cutoff, 10.0f, 0.45f * static_cast<float>(sampleRate));
        const float g = std::tan(std::numbers::pi_v<float> * fc / static_cast<float>(sampleRate));
        const float a1 = 1.0f / (1.0f + g * (g + k_));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = x - ic2_;
        const float v1 = a1 * ic1_ + a2 * v3;
        const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The two integrator states carry over to the next sample, so Process must run once per
        // sample, in order, on a filter that belongs to one layer.
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (mode_) {
            case FilterMode::LowPass: return v2;
            case FilterMode::BandPass: return v1;
            // High-pass is what remains of the input once the damped band-pass and the low-pass
            // parts are taken out.
            case FilterMode::HighPass: return x - k_ * v1 - v2;
            case FilterMode::None: break;
        }
        return x;
    }

private:
    FilterMode mode_;
    float k_;
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

// Level of the envelope `t` seconds into a layer lasting `length` seconds. Attack and release
// are at least kMinRamp and shrink together when the layer is too short to hold both.
class Envelope {
public:
    // `length` must be above 0, which AddLayer ensures. The minimum ramps are applied before the
    // fit, so neither attack nor release is 0 when divided by later. Example: attack 0.02 and
    // release 0.04 in a layer of 0.03 s give a fit of 0.5, so they become 0.01 and 0.02 and the
    // release starts at 0.01.
    Envelope(const EnvelopeDef& e, float length) : e_(e), length_(length) {
        e_.attack = std::max(e_.attack, kMinRamp);
        e_.release = std::max(e_.release, kMinRamp);
        e_.decay = std::max(e_.decay, 0.0f);
        e_.sustain = std::clamp(e_.sustain, 0.0f, 1.0f);
        if (e_.attack + e_.release > length_) {
            const float fit = length_ / (e_.attack + e_.release);
            e_.attack *= fit;
            e_.release *= fit;
        }
        releaseStart_ = length_ - e_.release;
        // Needs the adjusted attack and the release start. Taking the level actually reached
        // there, even halfway through the decay, lets the release begin without a jump.
        releaseLevel_ = Held(releaseStart_);
    }
    float At(float t) const {
        if (t >= releaseStart_) {
            const float u = std::clamp((t - releaseStart_) / e_.release, 0.0f, 1.0f);
            // The squared fall drops quickly and then flattens into silence: halfway through the
            // release a quarter of the level is left.
            return releaseLevel_ * (1.0f - u) * (1.0f - u);
        }
        return Held(t);
    }

private:
    // Attack, then decay, then sustain, as if the layer never ended.
    float Held(float t) const {
        if (t < e_.attack) return t / e_.attack;
        // Without a decay the level goes straight to the sustain after the attack, and the
        // division below is avoided.
        if (e_.decay <= 0.0f) return e_.sustain;
        const float u = std::min((t - e_.attack) / e_.decay, 1.0f);
        // An exponential fall, rescaled so it meets the sustain level exactly at the decay's end.
        const float fall = (std::exp(-5.0f * u) - std::exp(-5.0f)) / (1.0f - std::exp(-5.0f));
        return e_.sustain + (1.0f - e_.sustain) * fall;
    }

    EnvelopeDef e_;
    float length_;
    float releaseStart_ = 0.0f;
    float releaseLevel_ = 0.0f;
};

// Gives one sample, roughly between −1 and 1, for a `phase` from 0 up to 1. `noise` is the
// caller's generator state and changes only for the noise waveform, which ignores the phase.
float Oscillate(Waveform wave, float phase, float dt, float duty, uint32_t& noise) {
    switch (wave) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Triangle: return 1.0f - 4.0f * std::abs(phase - 0.5f);
        // The saw drops at the wrap, so the correction is subtracted: at phase 0 the raw −1
        // becomes 0, the middle of the jump.
        case Waveform::Saw: return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case Waveform::Square: {
            // The square has two edges: it rises at phase 0, where the correction is added, and
            // falls at `duty`, where it is subtracted. The fmod shifts the phase so that the
            // falling edge lands on 0; with duty 0.25, phase 0.25 maps to 0 and the raw −1 becomes
            // 0.
            float v = phase < duty ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase + 1.0f - duty, 1.0f), dt);
            return v;
        }
        case Waveform::Noise: {
            noise ^= noise << 13;  // xorshift32: the same seed gives the same noise everywhere
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
        }
    }
    return 0.0f;
}

// Adds `layer` into `out`, a sound of `soundLength` seconds. A layer that would run past the end
// is shortened, so its release still ends inside the clip.
void AddLayer(const LayerDef& layer, float soundLength, int sampleRate, std::vector<float>& out) {
    const float rate = static_cast<float>(sampleRate);
    // A layer starting at 0.3 s in a sound of 0.4 s has room for 0.1 s, so a length of 0.2 is cut
    // to 0.1. One that starts at or after the end gets no room and adds nothing.
    const float room = soundLength - layer.start;
    const float length = layer.length > 0.0f ? std::min(layer.length, room) : room;
    if (length <= 0.0f || out.empty()) return;
    const size_t first = static_cast<size_t>(std::lround(layer.start * rate));
    const size_t count = static_cast<size_t>(std::lround(length * rate));
    const Envelope envelope(layer.envelope, length);
    Svf filter(layer.filter, layer.resonance);
    const float slideTime = layer.slideTime > 0.0f ? layer.slideTime : length;
    // Slides are ratios raised to a power of time, so equal times cover equal musical intervals.
    // From 110 to 55 Hz over 0.2 s the ratio is 0.5, and after 0.1 s the pitch is about 77.8 Hz.
    const float slideRatio = layer.slideTo > 0.0f ? layer.slideTo / layer.frequency : 1.0f;
    const float cutoffRatio = layer.cutoffTo > 0.0f ? layer.cutoffTo / layer.cutoff : 1.0f;
    // Scales the saturated signal so that an input of 1 still comes out as 1. With drive 1, an
    // input of 0.5 comes out at about 0.79, so quieter parts are lifted.
    const float driveNorm = layer.drive > 0.0f ? 1.0f / std::tanh(1.0f + layer.drive) : 1.0f;
    // A xorshift state of 0 stays 0 for good, so seed 0 is replaced by 1.
    uint32_t noise = layer.seed != 0 ? layer.seed : 1u;
    float phase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = first + i;
        // Start and count are rounded separately, so together they can reach past the end of the
        // buffer.
        if (at >= out.size()) break;
        const float t = static_cast<float>(i) / rate;
        float f = layer.frequency * std::pow(slideRatio, std::min(t / slideTime, 1.0f));
        // Depth is in semitones, twelve to a doubling: a depth of 12 swings between half and twice
        // the pitch.
        if (layer.vibratoRate > 0.0f && layer.vibratoDepth != 0.0f)
            f *= std::exp2(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12.0f);
        // At most half a cycle per sample, the highest pitch the sample rate can carry. It also
        // keeps the phase below 1.5 after the step, so the single subtraction below brings it back
        // under 1.
        const float dt = std::clamp(f / rate, 0.0f, 0.5f);
        float x = Oscillate(layer.wave, phase, dt, layer.duty, noise);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        // The cutoff sweep spans the layer's length after any shortening, so it still reaches its
        // target at the layer's end.
        if (layer.filter != FilterMode::None)
            x = filter.Process(x, layer.cutoff * std::pow(cutoffRatio, t / length), sampleRate);
        // Drive comes before the envelope, so the amount of saturation does not change as the
        // layer fades.
        if (layer.drive > 0.0f) x = std::tanh(x * (1.0f + layer.drive)) * driveNorm;
        out[at] += x * envelope.At(t) * layer.gain;
    }
}

void Normalise(std::vector<float>& samples, float peakDb) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // Silence has no peak to scale from and is left as it is. Otherwise the render is scaled up or
    // down to the target: a peak of 2.0 aimed at −6 dB is multiplied by about 0.25.
    if (peak <= 0.0f) return;
    const float scale = DecibelsToAmplitude(std::min(peakDb, 0.0f)) / peak;
    for (float& s : samples) s *= scale;
}

// A note of `instrument`: layers that follow the note sound for `gate` seconds plus their release.
SoundDef NoteSound(const TrackDef& track, const NoteDef& note, float gate) {
    // Works on a copy, as the same instrument is transposed anew for other notes. With a root of
    // 110 Hz, D3 at about 146.8 Hz gives a ratio of 1.33. A slide target of 0 stays 0 and still
    // means no slide; filter cutoffs are not transposed.
    SoundDef sound = track.instrument;
    const float ratio = note.frequency > 0.0f ? note.frequency / track.root : 1.0f;
    sound.length = 0.0f;
    for (LayerDef& layer : sound.layers) {
        layer.frequency *= ratio;
        layer.slideTo *= ratio;
        // Layers with a length of their own ignore the hold. For the others, a gate of 0.25 s, a
        // start of 0.05 and a release of 0.1 give a length of 0.3, so the layer ends 0.1 s after
        // the gate.
        if (layer.length <= 0.0f) layer.length = std::max(gate - layer.start, 0.0f) + layer.envelope.release;
        sound.length = std::max(sound.length, layer.start + layer.length);
    }
    return sound;
}

}  // namespace

size_t SampleCount(float seconds, int sampleRate) {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)));
}

float SoundDef::Duration() const {
    // A length set on the sound wins, even over longer layers. Otherwise layers of 0.2 s from 0
    // and 0.3 s from 0.1 give 0.4 s.
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (const LayerDef& layer : layers) end = std::max(end, layer.start + std::max(layer.length, 0.0f));
    return end;
}

float DecibelsToAmplitude(float dB) { return std::pow(10.0f, dB / 20.0f); }

std::vector<float> RenderSound(const SoundDef& sound, int sampleRate) {
    const float length = sound.Duration();
    std::vector<float> out(SampleCount(length, sampleRate), 0.0f);
    for (const LayerDef& layer : sound.layers) AddLayer(layer, length, sampleRate, out);
    Normalise(out, sound.peak);
    return out;
}

std::vector<float> RenderMusic(const MusicDef& music, int sampleRate) {
    std::vector<float> out(SampleCount(music.Duration(), sampleRate), 0.0f);
    // Guards the modulo by out.size() in the mixing loop below.
    if (out.empty()) return out;
    const float step = music.StepSeconds();
    for (const TrackDef& track : music.tracks) {
        // A pattern repeats the same few notes: render each pitch and hold once per track.
        std::map<std::pair<float, int>, std::vector<float>> rendered;
        for (const NoteDef& n : track.notes) {
            // Velocity is not part of the key because it is applied as a level when mixing, so
            // loud and soft notes share one render.
            auto [it, fresh] = rendered.try_emplace({n.frequency, n.steps});
            if (fresh) {
                const SoundDef sound = NoteSound(track, n, step * static_cast<float>(n.steps));
                it->second.assign(SampleCount(sound.Duration(), sampleRate), 0.0f);
                for (const LayerDef& layer : sound.layers)
                    AddLayer(layer, sound.Duration(), sampleRate, it->second);
            }
            // Computed from the step number rather than by adding up rounded steps, so rounding
            // errors do not pile up. At 140 bpm, 4 steps per beat and 48000 Hz a step is 5142.86
            // samples; step 7 starts at 36000, where seven rounded steps would give 36001.
            const size_t start = SampleCount(step * static_cast<float>(n.step), sampleRate);
            const float level = track.gain * n.velocity;
            // In a loop of 1000 samples, a note of 300 that starts at 900 continues at sample 0
            // after its first 100.
            for (size_t i = 0; i < it->second.size(); ++i) out[(start + i) % out.size()] += it->second[i] * level;
        }
    }
    Normalise(out, music.peak);
    return out;
}

float NoteFrequency(const std::string& name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return 0.0f;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0.0f;
    // Octaves start at C, so A and B lie 9 and 11 semitones above the C of the same number. A flat
    // may go below it: "Cb4" gives −1, the same pitch as "B3".
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit from 0 to 8 must remain. The length is tested first, so for "A#" no
    // character past the end is examined.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0f;
    const int octave = name[i] - '0';
    // A4 is 9 semitones above C4, hence the −9. "C#3" gives (3 − 4) × 12 + 1 − 9 = −20, about
    // 138.6 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::exp2(static_cast<float>(fromA4) / 12.0f);
}

}  // namespace engine
