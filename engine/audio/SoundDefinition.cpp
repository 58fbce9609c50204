/*
 * Turns parsed JSON into the SoundDef and MusicDef values that the synthesiser renders, checking
 * shape, names and ranges on the way. The small readers share one contract: an absent member
 * leaves the caller's default alone, a bad one is reported to the LoadContext and also leaves it,
 * and reading goes on so that one load can report several faults. Success is therefore judged by
 * the error count, which the two public readers note on entry and compare at the end. Music is
 * read in a fixed order: instruments first, because tracks copy them, then patterns, and last the
 * repetition that needs the loop's length.
 */
#include "engine/audio/SoundDefinition.hpp"

#include "engine/reflect/LoadContext.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

using nlohmann::json;

// Reports members that no reader knows: a misspelt "atack" would otherwise pass silently.
void CheckMembers(const json& j, std::initializer_list<std::string_view> known, LoadContext& ctx) {
    // `j` must already be known to be an object, since key() throws for an iterator over anything
    // else; callers check with ExpectObject first. An unknown member counts as an error, so it
    // makes the whole definition fail to load.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            ctx.ErrorAt(it.key(), fmt::format("unknown member; expected one of: {}", fmt::join(known, ", ")));
    }
}

// Reports as well as tests, so a caller only has to skip the value when this returns false.
bool ExpectObject(const json& j, LoadContext& ctx) {
    if (j.is_object()) return true;
    ctx.Error("expected an object, got " + LoadContext::Show(j));
    return false;
}

// Reads member `key` as a number from `lo` to `hi` when present.
void ReadNumber(const json& j, std::string_view key, float& out, float lo, float hi, LoadContext& ctx) {
    // `out` is written only on the last line, after both checks, so a wrong type or an
    // out-of-range number keeps the value it had.
    auto it = j.find(key);
    if (it == j.end()) return;
    LoadContext::Step step(ctx, key);
    if (!it->is_number()) {
        ctx.Error("expected a number, got " + LoadContext::Show(*it));
        return;
    }
    // The range is checked on the double, before narrowing to float, so the message shows the
    // number as it was written.
    const double v = it->get<double>();
    if (v < lo || v > hi) {
        ctx.Error(fmt::format("expected a number from {} to {}, got {}", lo, hi, v));
        return;
    }
    out = static_cast<float>(v);
}

void ReadInt(const json& j, std::string_view key, int& out, int lo, int hi, LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    LoadContext::Step step(ctx, key);
    // The type test has to come first, because get<long long>() throws on a string or an object. A
    // number written as 4.0 is stored as floating point and is refused here. Comparing as long
    // long catches values too large for int before the narrowing below.
    if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
        ctx.Error(fmt::format("expected a whole number from {} to {}, got {}", lo, hi, LoadContext::Show(*it)));
        return;
    }
    out = it->get<int>();
}

// A pitch: Hz as a number, or a note name ("A4", "C#3").
void ReadPitch(const json& j, std::string_view key, float& out, LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // NoteFrequency answers 0 for text that is not a note name, so 0 never reaches `out`. Anything
    // other than a string goes on to ReadNumber, which rejects wrong types and numbers below 1 Hz.
    // A slide target of 0, meaning no slide, can therefore come only from leaving the member out.
    if (it->is_string()) {
        const float hz = NoteFrequency(it->get<std::string>());
        if (hz > 0.0f) out = hz;
        else ctx.ErrorAt(key, "expected a note name such as \"A4\", \"C#3\" or \"Eb2\", got " + LoadContext::Show(*it));
        return;
    }
    ReadNumber(j, key, out, 1.0f, 20000.0f, ctx);
}

// Maps a string to an enum value by exact, case-sensitive match. E is deduced from `out` alone,
// which is what lets callers write the table as a plain braced list. A value that is not a string
// skips the search and gets the same message as an unknown name.
template <class E>
void ReadName(const json& j, std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names,
              LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        for (const auto& [name, value] : names) {
            if (*it == name) {
                out = value;
                return;
            }
        }
    }
    std::vector<std::string> listed;
    for (const auto& n : names) listed.emplace_back(n.first);
    ctx.ErrorAt(key, fmt::format("expected one of {}, got {}", fmt::join(listed, ", "), LoadContext::Show(*it)));
}

// Calls `read` on the object member `key` when present.
template <class F>
void ReadObject(const json& j, std::string_view key, LoadContext& ctx, F read) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The step stays in place while `read` runs, so faults found inside it are reported under this
    // member's path.
    LoadContext::Step step(ctx, key);
    if (ExpectObject(*it, ctx)) read(*it);
}

// Fills `l` over the defaults it arrives with, including the seed set by ReadLayers. The lower
// bounds matter to the synthesiser: it divides by the frequency and the cutoff, which cannot be
// read as 0 here.
void ReadLayer(const json& j, LayerDef& l, LoadContext& ctx) {
    if (!ExpectObject(j, ctx)) return;
    CheckMembers(j, {"wave", "frequency", "slide", "duty", "vibrato", "filter", "drive", "gain", "start", "length", "seed", "envelope"}, ctx);
    ReadName(j, "wave", l.wave,
             {{"sine", Waveform::Sine}, {"triangle", Waveform::Triangle}, {"saw", Waveform::Saw},
              {"square", Waveform::Square}, {"noise", Waveform::Noise}},
             ctx);
    ReadPitch(j, "frequency", l.frequency, ctx);
    ReadObject(j, "slide", ctx, [&](const json& s) {
        CheckMembers(s, {"to", "time"}, ctx);
        ReadPitch(s, "to", l.slideTo, ctx);
        ReadNumber(s, "time", l.slideTime, 0.0f, 60.0f, ctx);
    });
    ReadNumber(j, "duty", l.duty, 0.01f, 0.99f, ctx);
    ReadObject(j, "vibrato", ctx, [&](const json& v) {
        CheckMembers(v, {"rate", "depth"}, ctx);
        ReadNumber(v, "rate", l.vibratoRate, 0.0f, 100.0f, ctx);
        ReadNumber(v, "depth", l.vibratoDepth, 0.0f, 24.0f, ctx);
    });
    ReadObject(j, "filter", ctx, [&](const json& f) {
        CheckMembers(f, {"mode", "cutoff", "to", "resonance"}, ctx);
        // The presence of a "filter" object switches filtering on, so { "cutoff": 500 } without a
        // mode is a low-pass at 500 Hz. This must precede ReadName, which overwrites it only when
        // a mode is given.
        l.filter = FilterMode::LowPass;
        ReadName(f, "mode", l.filter,
                 {{"lowpass", FilterMode::LowPass}, {"highpass", FilterMode::HighPass}, {"bandpass", FilterMode::BandPass}}, ctx);
        ReadNumber(f, "cutoff", l.cutoff, 10.0f, 20000.0f, ctx);
        ReadNumber(f, "to", l.cutoffTo, 10.0f, 20000.0f, ctx);
        ReadNumber(f, "resonance", l.resonance, 0.1f, 40.0f, ctx);
    });
    ReadNumber(j, "drive", l.drive, 0.0f, 50.0f, ctx);
    ReadNumber(j, "gain", l.gain, 0.0f, 10.0f, ctx);
    ReadNumber(j, "start", l.start, 0.0f, 60.0f, ctx);
    ReadNumber(j, "length", l.length, 0.0f, 60.0f, ctx);
    // ReadInt works on int, so the unsigned seed goes through a copy, and the limit of 1 << 30
    // fits both types. Seed 0 is refused because the noise generator's state could never leave 0.
    int seed = static_cast<int>(l.seed);
    ReadInt(j, "seed", seed, 1, 1 << 30, ctx);
    l.seed = static_cast<uint32_t>(seed);
    ReadObject(j, "envelope", ctx, [&](const json& e) {
        CheckMembers(e, {"attack", "decay", "sustain", "release"}, ctx);
        ReadNumber(e, "attack", l.envelope.attack, 0.0f, 60.0f, ctx);
        ReadNumber(e, "decay", l.envelope.decay, 0.0f, 60.0f, ctx);
        ReadNumber(e, "sustain", l.envelope.sustain, 0.0f, 1.0f, ctx);
        ReadNumber(e, "release", l.envelope.release, 0.0f, 60.0f, ctx);
    });
}

// The layers of a sound or an instrument.
void ReadLayers(const json& j, std::vector<LayerDef>& layers, LoadContext& ctx) {
    // Appends to `layers` without clearing it, so the caller passes an empty list. A faulty layer
    // is still appended; the reported error is what makes the definition fail.
    auto it = j.find("layers");
    if (it == j.end() || !it->is_array() || it->empty()) {
        ctx.ErrorAt("layers", "expected a list of at least one layer");
        return;
    }
    LoadContext::Step step(ctx, "layers");
    for (size_t i = 0; i < it->size(); ++i) {
        LoadContext::Step at(ctx, i);
        LayerDef l;
        l.seed = static_cast<uint32_t>(i + 1);  // layers of one sound get noise of their own
        ReadLayer((*it)[i], l, ctx);
        layers.push_back(l);
    }
}

// One pattern string into notes; returns the number of steps it spans.
int ReadPattern(const std::string& text, std::vector<NoteDef>& notes, LoadContext& ctx) {
    // Walks the tokens with `step` as the current grid position; "|" skips the increment and takes
    // no time. "X . x - | D3 -" gives a note at step 0 for 1 step, one at step 2 for 2 steps and
    // D3 at step 4 for 2 steps, and returns 6. A return of 0 means either a reported fault or a
    // pattern with no steps.
    std::istringstream in(text);
    std::string token;
    int step = 0;
    // Points into `notes`, whose elements may move when it grows, so it is taken anew after each
    // push_back.
    NoteDef* last = nullptr;  // the note a "-" holds
    while (in >> token) {
        if (token == "|") continue;
        if (token == ".") {
            // A rest ends the note, so "D3 . -" is a fault rather than a longer D3.
            last = nullptr;
        } else if (token == "-") {
            if (!last) {
                ctx.Error(fmt::format("step {}: \"-\" holds a note, but no note comes before it", step));
                return 0;
            }
            ++last->steps;
        } else if (token == "x" || token == "X") {
            // Frequency 0 tells the synthesiser to play the instrument untransposed; the accent is
            // only a level, 1.0 against 0.6.
            notes.push_back(NoteDef{step, 1, 0.0f, token == "X" ? 1.0f : 0.6f});
            last = &notes.back();
        } else {
            const float hz = NoteFrequency(token);
            if (hz <= 0.0f) {
                ctx.Error(fmt::format("step {}: expected a note name, \"x\", \"X\", \"-\", \".\" or \"|\", got \"{}\"", step, token));
                return 0;
            }
            notes.push_back(NoteDef{step, 1, hz, 1.0f});
            last = &notes.back();
        }
        ++step;
    }
    return step;
}

}  // namespace

bool ReadSoundDef(const json& j, SoundDef& out, LoadContext& ctx) {
    // The context may already hold errors from elsewhere, so only growth beyond this count is a
    // failure of this sound.
    const size_t before = ctx.ErrorCount();
    if (!ExpectObject(j, ctx)) return false;
    CheckMembers(j, {"length", "peak", "layers"}, ctx);
    ReadNumber(j, "length", out.length, 0.0f, 60.0f, ctx);
    ReadNumber(j, "peak", out.peak, -60.0f, 0.0f, ctx);
    ReadLayers(j, out.layers, ctx);
    // Without a length the sound ends with its latest-ending layer, and a layer of length 0 lasts
    // to the end of the sound, so neither could settle the other. The first such layer is reported
    // and the search stops.
    if (out.length <= 0.0f) {
        for (size_t i = 0; i < out.layers.size(); ++i) {
            if (out.layers[i].length <= 0.0f) {
                ctx.Error(fmt::format("the sound has no \"length\", so layer {} needs one", i));
                break;
            }
        }
    }
    return ctx.ErrorCount() == before;
}

bool ReadMusicDef(const json& j, MusicDef& out, LoadContext& ctx) {
    const size_t before = ctx.ErrorCount();
    if (!ExpectObject(j, ctx)) return false;
    CheckMembers(j, {"bpm", "stepsPerBeat", "peak", "instruments", "tracks"}, ctx);
    ReadNumber(j, "bpm", out.bpm, 20.0f, 400.0f, ctx);
    ReadInt(j, "stepsPerBeat", out.stepsPerBeat, 1, 16, ctx);
    ReadNumber(j, "peak", out.peak, -60.0f, 0.0f, ctx);

    // Each entry is a TrackDef used as a template: it holds the root and layers, while gain and
    // notes are filled in on the copy a track takes.
    std::map<std::string, TrackDef, std::less<>> instruments;
    ReadObject(j, "instruments", ctx, [&](const json& all) {
        for (auto it = all.begin(); it != all.end(); ++it) {
            LoadContext::Step step(ctx, it.key());
            // The entry is made before the value is checked, so a track that names a faulty
            // instrument does not also report it as unknown.
            TrackDef& t = instruments[it.key()];
            if (!ExpectObject(*it, ctx)) continue;
            CheckMembers(*it, {"root", "layers"}, ctx);
            ReadPitch(*it, "root", t.root, ctx);
            // Instrument layers may omit their length, unlike those of a sound without one: the
            // hold of each note supplies it at rendering.
            ReadLayers(*it, t.instrument.layers, ctx);
        }
    });

    auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array() || tracks->empty()) {
        ctx.ErrorAt("tracks", "expected a list of at least one track");
        return false;
    }
    std::vector<int> lengths;
    LoadContext::Step step(ctx, "tracks");
    for (size_t i = 0; i < tracks->size(); ++i) {
        LoadContext::Step at(ctx, i);
        const json& t = (*tracks)[i];
        if (!ExpectObject(t, ctx)) continue;
        CheckMembers(t, {"instrument", "gain", "pattern"}, ctx);
        auto name = t.find("instrument");
        // A missing name, a name that is not a string and an unknown name all end as end(), so one
        // check covers the three.
        auto found = name != t.end() && name->is_string() ? instruments.find(name->get<std::string>()) : instruments.end();
        if (found == instruments.end()) {
            ctx.ErrorAt("instrument", "expected the name of one of this music's instruments, got " +
                                          (name == t.end() ? std::string("nothing") : LoadContext::Show(*name)));
            continue;
        }
        // A copy, so several tracks can share an instrument and still have a gain and notes of
        // their own.
        TrackDef track = found->second;
        ReadNumber(t, "gain", track.gain, 0.0f, 10.0f, ctx);
        auto pattern = t.find("pattern");
        if (pattern == t.end() || !pattern->is_string()) {
            ctx.ErrorAt("pattern", "expected a pattern string such as \"X . x . D3 - . .\"");
            continue;
        }
        LoadContext::Step p(ctx, "pattern");
        const int steps = ReadPattern(pattern->get<std::string>(), track.notes, ctx);
        if (steps <= 0) {
            // ReadPattern also returns 0 after reporting a fault, so this message is for a pattern
            // such as "" or "|", given only when nothing else has been reported.
            if (ctx.ErrorCount() == before) ctx.Error("expected at least one step");
            continue;
        }
        // Pushed together with the track, so that lengths[i] belongs to out.tracks[i]; this relies
        // on `out` arriving without tracks.
        lengths.push_back(steps);
        out.tracks.push_back(std::move(track));
    }
    // Past this point no track was skipped, since skipping one goes with an error. `lengths` is
    // therefore not empty, as max_element needs, and index i is also the track's place in the
    // JSON.
    if (ctx.ErrorCount() != before) return false;

    // Shorter patterns repeat to fill the loop.
    out.steps = *std::max_element(lengths.begin(), lengths.end());
    for (size_t i = 0; i < out.tracks.size(); ++i) {
        // With a loop of 16 steps a pattern of 4 fits, while one of 12 leaves 4 over and is
        // reported.
        if (out.steps % lengths[i] != 0) {
            LoadContext::Step at(ctx, i);
            ctx.Error(fmt::format("the pattern has {} steps, which does not divide the loop's {}", lengths[i], out.steps));
            continue;
        }
        TrackDef& track = out.tracks[i];
        // The count is taken before the loop because `notes` grows inside it. A pattern of 4 steps
        // in a loop of 16 gets passes 1 to 3, which copy its notes 4, 8 and 12 steps later.
        const size_t once = track.notes.size();
        for (int pass = 1; pass < out.steps / lengths[i]; ++pass)
            for (size_t n = 0; n < once; ++n) {
                NoteDef note = track.notes[n];
                note.step += pass * lengths[i];
                track.notes.push_back(note);
            }
    }
    return ctx.ErrorCount() == before;
}

}  // namespace engine
