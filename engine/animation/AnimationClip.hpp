#pragma once
// AnimationClip: one move of a fighter as data. Curves move the local position, rotation and
// scale of named body parts (linear between keys), tracks switch named children on and off (hit
// boxes, parry boxes, dodge triggers, spell objects) and change a part's sprite, and events call
// a named operation on the animator's object at a given time. Paths are slash-separated child
// names from the animator's object ("Body/ArmR/SlashBox"); the empty path is that object itself.
// Times are clip seconds (game time, before the state's and the animator's speed).
#include "engine/core/Math.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class LoadContext;

/// What a curve or track of a clip writes on its part.
enum class AnimatedProperty { Position, Rotation, Scale, Active, Sprite };

template <class V>
struct Keyframe {
    float time = 0.0f;  // clip seconds
    V value{};
};

/// Keys in time order on one number or vector of one part, blended linearly between keys. Before
/// the first key the first value holds, after the last key the last value; two keys at one time
/// make a jump.
template <class V>
struct Curve {
    std::string path;
    std::vector<Keyframe<V>> keys;  // never empty once loaded

    V Sample(float time) const;
};

/// Keys in time order on a flag or a name of one part: the last key reached holds (the first key
/// before it is reached).
template <class V>
struct Track {
    std::string path;
    std::vector<Keyframe<V>> keys;  // never empty once loaded

    const V& ValueAt(float time) const;
};

/// The value an event passes to its operation; operations that take nothing receive it too.
struct ClipEventArgument {
    enum class Kind { None, Int, Float, String };
    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct ClipEvent {
    float time = 0.0f;          // clip seconds, 0 … length
    std::string operation;      // called on every component of the animator's object that has it
    ClipEventArgument argument;
};

class AnimationClip {
public:
    float length = 1.0f;  // clip seconds, above 0
    bool loop = false;    // a state may override it
    std::vector<Curve<Vec2>> positions;   // local position
    std::vector<Curve<float>> rotations;  // local rotation, degrees counter-clockwise
    std::vector<Curve<Vec2>> scales;      // local scale (the sign of x is a facing)
    std::vector<Track<bool>> actives;     // the part's own active flag
    std::vector<Track<std::string>> sprites;  // sprite name shown by the part's SpriteTarget
    std::vector<ClipEvent> events;        // in time order

    /// Reads a clip file (see docs/ARCHITECTURE.md, "Animation"); errors go to `ctx`.
    static std::unique_ptr<AnimationClip> Load(const nlohmann::json& json, LoadContext& ctx);

    /// Where a clip playing for `time` seconds stands: wrapped when looping, else held at the end.
    float ClipTime(double time, bool looping) const;
};

}  // namespace engine
