#pragma once
// Reading sound and music definitions from content (content/audio/*.json):
//
//   { "type": "AudioClip", "sound": { "length": 0.4, "peak": -3, "layers": [
//       { "wave": "saw", "frequency": "A2", "slide": { "to": 55, "time": 0.2 },
//         "vibrato": { "rate": 6, "depth": 0.2 }, "filter": { "mode": "lowpass", "cutoff": 2000, "to": 300, "resonance": 2 },
//         "envelope": { "attack": 0.005, "decay": 0.1, "sustain": 0.4, "release": 0.1 },
//         "drive": 0, "gain": 1, "start": 0, "length": 0, "duty": 0.5, "seed": 1 } ] } }
//
//   { "type": "AudioClip", "music": { "bpm": 140, "stepsPerBeat": 4, "peak": -6,
//       "instruments": { "kick": { "layers": [ … ] }, "bass": { "root": "A2", "layers": [ … ] } },
//       "tracks": [ { "instrument": "kick", "gain": 1, "pattern": "X . . . x . . . | …" } ] } }
//
// A pattern is one token per step: a note name ("D3", "F#2") or "x" (soft) / "X" (accented) for
// the instrument's own pitch, "-" holds the note before one step longer, "." rests, "|" only
// marks bars. The loop lasts as long as the longest pattern; shorter ones repeat to fill it and
// must divide it evenly.
#include "engine/audio/SoundSynth.hpp"

#include <nlohmann/json.hpp>

namespace engine {

class LoadContext;

/// Reads a "sound" object into `out`; false after reporting every fault into `ctx`.
bool ReadSoundDef(const nlohmann::json& j, SoundDef& out, LoadContext& ctx);
/// Reads a "music" object into `out`; false after reporting every fault into `ctx`.
bool ReadMusicDef(const nlohmann::json& j, MusicDef& out, LoadContext& ctx);

}  // namespace engine
