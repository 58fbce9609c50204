#pragma once
// AnimatorController: the state machine of a fighter's animations as data — parameters with
// their defaults, states (each plays one clip, with a speed, a loop flag and its hooks),
// the default state, and transitions between states on parameter conditions and exit times.
// Transitions are instant: the new state starts on the frame the transition is taken, with no
// blending of poses.
//
// It also lists every property that some clip of the controller animates, so an animator can put
// a property back to its rest value whenever the playing clip leaves it alone (write-defaults).
#include "engine/animation/AnimationClip.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LoadContext;

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

/// A parameter's value; only the member of its type is used (triggers use `boolValue`).
struct AnimatorValue {
    bool boolValue = false;
    float floatValue = 0.0f;
    int intValue = 0;
};

struct AnimatorParameter {
    std::string name;  // the game's own names ("isAttack", "slashGuard2")
    AnimatorParameterType type = AnimatorParameterType::Bool;
    AnimatorValue defaultValue;
};

enum class ConditionMode { Trigger, Equals, NotEquals, Greater, Less };

/// A test of one parameter: a set trigger, or the parameter against `threshold`.
struct AnimatorCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::Trigger;
    AnimatorValue threshold;
};

/// A hook attached to a state: its registered type name and the field values for its instance.
struct StateHookSpec {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;  // never null once loaded
    int clipIndex = 0;                    // into clips()
    float speed = 1.0f;                   // multiplies the animator's speed; 0 or above
    bool loop = false;                    // from the clip unless the state says otherwise
    std::vector<StateHookSpec> hooks;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    /// Normalised time the source state must have reached (a looping state: crossed this loop).
    std::optional<float> exitTime;
    /// An any-state transition may restart the state it leads to only when this is set.
    bool toSelf = false;
};

/// A property some clip animates: which part (path from the animator's object) and what.
struct AnimatedBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones are tried first, then in order
    int defaultState = 0;

    /// Reads a controller file; its clips load through `ctx.assets`. Errors go to `ctx`.
    static std::unique_ptr<AnimatorController> Load(const nlohmann::json& json, LoadContext& ctx);

    /// Collects the clips and the animated properties once states are filled in (Load calls it;
    /// controllers built in code call it themselves).
    void Finish();

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    /// The distinct clips of the states, in first-use order.
    const std::vector<const AnimationClip*>& clips() const { return clips_; }
    /// Every property animated by at least one clip.
    const std::vector<AnimatedBinding>& bindings() const { return bindings_; }
    /// For clip `i`: the binding index of each of its curves and tracks, in the clip's order
    /// (positions, rotations, scales, actives, sprites).
    const std::vector<int>& ClipTracks(int clip) const { return clipTracks_[clip]; }
    /// For clip `i`: the bindings it leaves alone, which go back to their rest values.
    const std::vector<int>& ClipUntouched(int clip) const { return clipUntouched_[clip]; }

private:
    std::vector<const AnimationClip*> clips_;
    std::vector<AnimatedBinding> bindings_;
    std::vector<std::vector<int>> clipTracks_;
    std::vector<std::vector<int>> clipUntouched_;
};

}  // namespace engine
