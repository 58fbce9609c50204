/*
 * Plays a controller's states on a game object: keeps parameter values and clip time, picks
 * transitions, poses the parts and calls state hooks and clip events. Bind resolves the
 * controller's paths into lists that stay index-aligned with its bindings, states and parameters.
 * Setters, Play and Rebind pass through Ready, which binds after a controller change; getters do
 * not. Play and Rebind leave a pending state; Advance enters it or takes a transition, then moves
 * time, runs update hooks, samples and fires events. While advancing_ is set, binding is put off
 * so those lists stay valid.
 */
#include "engine/animation/Animator.hpp"

#include "engine/animation/AnimationSystem.hpp"
#include "engine/animation/SpriteTarget.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <algorithm>
#include <cmath>
#include <typeindex>

namespace engine {

namespace {

const char* PropertyName(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::Position: return "position";
        case AnimatedProperty::Rotation: return "rotation";
        case AnimatedProperty::Scale: return "scale";
        case AnimatedProperty::Active: return "active";
        case AnimatedProperty::Sprite: return "sprite";
    }
    return "?";
}

// Kept lists, one for each kind: events are matched to receivers every time they fire.
const std::vector<std::type_index>& ArgumentTypes(const ClipEventArgument& a) {
    // The lists for the kinds that carry a value need one entry: Bind takes front() of them for
    // its message.
    static const std::vector<std::type_index> none, ints{typeid(int)}, floats{typeid(float)}, strings{typeid(std::string)};
    switch (a.kind) {
        case ClipEventArgument::Kind::None: return none;
        case ClipEventArgument::Kind::Int: return ints;
        case ClipEventArgument::Kind::Float: return floats;
        case ClipEventArgument::Kind::String: return strings;
    }
    return none;
}

// The operation `name` of `c` that takes the event's argument (or nothing), with `c` moved to
// the type that declares it; null when `c` has none.
const reflect::OperationInfo* Receiver(Component& c, const ClipEvent& e, void*& object) {
    // Looked up by the dynamic type of the component, so an operation of a derived class is found
    // through the base reference.
    const reflect::TypeInfo* type = reflect::Registry::Instance().Find(std::type_index(typeid(c)));
    if (!type || !type->fromComponent) return nullptr;
    // Set before the operation is known, so callers must go by the returned pointer and not by
    // object.
    object = type->fromComponent(c);
    const reflect::OperationInfo* op = type->FindOperation(e.operation, object);
    return op && reflect::Fits(*op, ArgumentTypes(e.argument)) ? op : nullptr;
}

// Gives the first live target in component order. Bind and PartsInPlace both use it, so an
// unchanged object gives them the same pointer to compare.
SpriteTarget* FindSpriteTarget(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<SpriteTarget*>(c.get()); s && !c->destroyed()) return s;
    return nullptr;
}

}  // namespace

RIPOSTE_REFLECT(Animator, t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Operation("Rebind", &Animator::Rebind);
}

Animator::~Animator() = default;

// --- parameters ---

int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool reading) const {
    // Without a binding, reads give false or 0 and writes do nothing, with no warning here.
    if (!bound_) return -1;
    int i = boundTo_->FindParameter(name);
    // A trigger reads as a bool: set until a transition consumes it.
    if (i >= 0 && (boundTo_->parameters[i].type == type ||
                   (type == AnimatorParameterType::Bool && boundTo_->parameters[i].type == AnimatorParameterType::Trigger && reading)))
        return i;
    // Game code writes most parameters every frame: say it once, not sixty times a second.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        // Remembered by name alone, so a missing parameter and a wrong type share one warning.
        // Bind does not clear the list.
        warned_.emplace_back(name);
        Log::Warning(i < 0 ? fmt::format("Animator: no parameter \"{}\"", name)
                           : fmt::format("Animator: parameter \"{}\" is not of the type used", name),
                     &gameObject());
    }
    return -1;
}

// Binds first, because Bind resets the values and would wipe something written before it. If a
// hook or event swaps the controller during an update, writes still go to the old controller's
// values, which the next Bind replaces.
int Animator::ParameterToWrite(std::string_view name, AnimatorParameterType type) {
    Ready();
    return Parameter(name, type);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterToWrite(name, AnimatorParameterType::Bool); i >= 0) values_[i].boolValue = value;
}
// Passes reading as true, so a trigger can be read here, while SetBool refuses to write one.
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[i].boolValue;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterToWrite(name, AnimatorParameterType::Float); i >= 0) values_[i].floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].floatValue : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterToWrite(name, AnimatorParameterType::Int); i >= 0) values_[i].intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].intValue : 0;
}
void Animator::SetTrigger(std::string_view name) {
    RIPOSTE_TRACE("animator.trigger", "object", gameObject().name, "trigger", name);
    // Stays set over as many updates as it takes until a transition with this trigger is chosen,
    // or until ResetTrigger, Rebind or a new binding clears it.
    if (int i = ParameterToWrite(name, AnimatorParameterType::Trigger); i >= 0) values_[i].boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterToWrite(name, AnimatorParameterType::Trigger); i >= 0) values_[i].boolValue = false;
}

// --- states ---

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // Checks the request and stores it; the state changes in the next Advance. Of several calls
    // before that, the last valid one wins.
    if (!Ready()) return;
    if (layer != -1 && layer != 0) {
        Log::Warning(fmt::format("Animator: no layer {} (only layer 0)", layer), &gameObject());
        return;
    }
    int s = boundTo_->FindState(state);
    if (s < 0) {
        Log::Warning(fmt::format("Animator: no state \"{}\"", state), &gameObject());
        return;
    }
    pending_ = s;
    // A negative start becomes 0, but there is no upper limit: 1.5 starts one and a half clip
    // lengths in.
    pendingTime_ = std::max(0.0f, normalizedTime);
}

// Parameters and parts go back at once, while the default state is entered by the next Advance.
// state_ is kept until then, so the state being left still gets its exit hooks.
void Animator::Rebind() {
    if (!Ready()) return;
    for (size_t i = 0; i < values_.size(); ++i) values_[i] = boundTo_->parameters[i].defaultValue;
    for (const BoundProperty& p : properties_) Restore(p);
    pending_ = boundTo_->defaultState;
    pendingTime_ = 0.0f;
}

// Needs a bound controller and a valid state index. The time is filled in for the current state
// only; another state keeps the default of the info struct.
AnimatorStateInfo Animator::StateInfo(int state) const {
    const AnimatorState& s = boundTo_->states[state];
    AnimatorStateInfo info;
    info.name = s.name;
    info.length = s.clip->length;
    info.loop = s.loop;
    // Not wrapped for loops: 1.25 s into a clip of 0.5 s gives 2.5, halfway through the third
    // pass.
    if (state == state_) info.normalizedTime = static_cast<float>(time_ / s.clip->length);
    return info;
}

AnimatorStateInfo Animator::currentState() const {
    if (!bound_) return {};
    if (state_ >= 0) return StateInfo(state_);
    // Before the first update there is no current state, but Bind has set pending_, so the state
    // about to start is reported with its start time.
    AnimatorStateInfo info = StateInfo(pending_);
    info.normalizedTime = pendingTime_;
    return info;
}

// --- binding ---

std::vector<std::string> Animator::Bind() {
    // Builds everything into the lists and returns what went wrong. A single problem leaves the
    // animator unbound, so the update code needs no checks for missing parts, sprites or hooks.
    std::vector<std::string> problems;
    if (advancing_) {
        problems.push_back("Bind was called from a hook or clip event of this animator; the next update binds");
        return problems;
    }
    bound_ = false;
    // Recorded even if binding fails. Ready compares it with controller, so a broken controller is
    // reported once and not again on each update.
    boundTo_ = controller;
    properties_.clear();
    hooks_.clear();
    if (!controller) {
        problems.push_back("the animator has no controller");
        return problems;
    }
    GameObject& self = gameObject();
    // Entry i must belong to binding i, since Sample and PartsInPlace use the same indices. A
    // skipped binding would shift the rest, but it also adds a problem, and the list is then
    // thrown away.
    for (const AnimatedBinding& b : boundTo_->bindings()) {
        BoundProperty p;
        p.property = b.property;
        p.object = b.path.empty() ? &self : self.Find(b.path);
        if (!p.object) {
            problems.push_back(fmt::format("a clip animates the {} of \"{}\", which is not a part of \"{}\"",
                                           PropertyName(b.property), b.path, self.name));
            continue;
        }
        // The values the part has at this moment become its rest values, which Restore writes back
        // later.
        const Transform& t = p.object->transform;
        switch (b.property) {
            case AnimatedProperty::Position: p.restVector = t.localPosition; break;
            case AnimatedProperty::Rotation: p.restRotation = t.localRotation; break;
            case AnimatedProperty::Scale: p.restVector = t.localScale; break;
            case AnimatedProperty::Active:
                // Switching off its own object would stop the animator for good.
                if (p.object == &self) problems.push_back("a clip switches the animator's own object on and off");
                p.restActive = p.object->activeSelf();
                break;
            case AnimatedProperty::Sprite:
                p.sprite = FindSpriteTarget(*p.object);
                if (!p.sprite) problems.push_back(fmt::format("a clip changes the sprite of \"{}\", which shows none", b.path));
                else p.restSprite = p.sprite->spriteName();
                break;
        }
        properties_.push_back(std::move(p));
    }
    // One list for each state, empty ones included, so that hooks_ can be indexed by state number.
    // The hooks are created for this animator and not shared through the controller.
    for (const AnimatorState& s : boundTo_->states) {
        std::vector<std::unique_ptr<StateMachineBehaviour>> made;
        for (const StateHookSpec& spec : s.hooks) {
            const StateMachineBehaviour::Registration* reg = StateMachineBehaviour::Find(spec.type);
            if (!reg) {
                problems.push_back(fmt::format("state \"{}\": no state hook is registered as \"{}\"", s.name, spec.type));
                continue;
            }
            auto hook = reg->create();
            if (const reflect::TypeInfo* info = reflect::Registry::Instance().Find(reg->type); info && !spec.fields.empty()) {
                // Field errors are collected here and join the binding problems, so a hook with a
                // bad field stops the binding too.
                std::vector<LoadError> errors;
                LoadContext ctx("", errors);
                reflect::ReadFields(*info, hook.get(), spec.fields, ctx);
                for (const LoadError& e : errors)
                    problems.push_back(fmt::format("state \"{}\", hook {}: {}: {}", s.name, spec.type, e.path, e.message));
            }
            made.push_back(std::move(hook));
        }
        hooks_.push_back(std::move(made));
    }
    std::vector<bool> checked(boundTo_->clips().size(), false);
    for (const AnimatorState& s : boundTo_->states) {
        // States may share a clip. Its events are checked once, and a message names the first
        // state that uses it.
        if (checked[s.clipIndex]) continue;
        checked[s.clipIndex] = true;
        for (const ClipEvent& e : s.clip->events) {
            bool received = false;
            for (auto& c : self.components()) {
                // One matching component is enough here. The receiver is not kept, because
                // SendEvent searches again whenever an event fires.
                void* object = nullptr;
                if (!c->destroyed() && Receiver(*c, e, object)) received = true;
            }
            if (!received)
                problems.push_back(fmt::format("state \"{}\": no component of \"{}\" has the operation {}({}) for the clip event at {} s",
                                               s.name, self.name, e.operation,
                                               e.argument.kind == ClipEventArgument::Kind::None
                                                   ? ""
                                                   : reflect::TypeLabel(ArgumentTypes(e.argument).front()),
                                               e.time));
        }
    }
    if (!problems.empty()) {
        properties_.clear();
        hooks_.clear();
        return problems;
    }
    bound_ = true;
    partsCheckedAt_ = world().freedCount();
    values_.clear();
    for (const AnimatorParameter& p : boundTo_->parameters) values_.push_back(p.defaultValue);
    // With no current state, the first Enter runs no exit hooks. On a controller change the old
    // hooks are gone by now, so they get no exit call either.
    state_ = -1;
    time_ = previousTime_ = 0.0;
    pending_ = boundTo_->defaultState;
    pendingTime_ = 0.0f;
    return problems;
}

// Binding this early takes the rest values before the first update has moved a part, and lets the
// getters, which do not bind themselves, see the default values.
void Animator::Awake() {
    if (controller) Ready();
}

bool Animator::Ready() {
    // A hook or an event that swaps the controller gets the new one on the next update: binding
    // now would pull the hooks out from under the update that is calling them.
    if (controller != boundTo_ && !advancing_)
        for (const std::string& p : Bind()) Log::Error("Animator: " + p, &gameObject());
    else if (bound_ && !advancing_ && partsCheckedAt_ != world().freedCount() && !PartsInPlace()) {
        // The pointers to the gone parts are never read again; the rest of the body stays still.
        bound_ = false;
        // boundTo_ stays as it is, so Ready does not try this controller again by itself; a direct
        // Bind or a different controller is needed.
        properties_.clear();
        Log::Error("Animator: a part it animates was destroyed; it stays still", &gameObject());
    }
    return bound_;
}

// Run by Ready when the world's freed count differs from the one stored here, so the path searches
// are not repeated on updates where nothing was freed.
bool Animator::PartsInPlace() {
    partsCheckedAt_ = world().freedCount();
    // Only addresses are compared: a freed part is found no more, and its pointer is not read.
    GameObject& self = gameObject();
    const std::vector<AnimatedBinding>& bindings = boundTo_->bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const BoundProperty& p = properties_[i];
        GameObject* part = bindings[i].path.empty() ? &self : self.Find(bindings[i].path);
        // Bind left no null objects, so a path that leads nowhere differs as well, and part is
        // valid on the next line. Another object found at the same path also counts as a change.
        if (part != p.object) return false;
        if (p.property == AnimatedProperty::Sprite && FindSpriteTarget(*part) != p.sprite) return false;
    }
    return true;
}

void Animator::OnEnable() {
    world().GetSubsystem<AnimationSystem>().Add(*this);
    registered_ = true;
}

// Leaves the state, time and parameters alone, so an animator that is enabled again goes on from
// where it stopped.
void Animator::OnDisable() {
    if (!registered_) return;
    if (auto* system = world().FindSubsystem<AnimationSystem>()) system->Remove(*this);
    registered_ = false;
}

// --- the update ---

bool Animator::Holds(const AnimatorCondition& c) const {
    const AnimatorValue& v = values_[c.parameter];
    switch (boundTo_->parameters[c.parameter].type) {
        // The threshold and the mode play no part for a trigger.
        case AnimatorParameterType::Trigger: return v.boolValue;
        case AnimatorParameterType::Bool:
            // Modes other than Equals act as NotEquals. With NotEquals, threshold true and value
            // false, the left side is false and the right side is false, so the condition holds.
            return (v.boolValue == c.threshold.boolValue) == (c.mode == ConditionMode::Equals);
        case AnimatorParameterType::Float:
            // Modes other than Greater are taken as Less, so equal values fail in both cases.
            return c.mode == ConditionMode::Greater ? v.floatValue > c.threshold.floatValue
                                                    : v.floatValue < c.threshold.floatValue;
        case AnimatorParameterType::Int:
            switch (c.mode) {
                case ConditionMode::Equals: return v.intValue == c.threshold.intValue;
                case ConditionMode::NotEquals: return v.intValue != c.threshold.intValue;
                case ConditionMode::Greater: return v.intValue > c.threshold.intValue;
                case ConditionMode::Less: return v.intValue < c.threshold.intValue;
                case ConditionMode::Trigger: return false;
            }
    }
    return false;
}

// Runs before Advance moves the time, so it judges the stretch played by the previous update.
// Needs a current state.
bool Animator::ExitTimeReached(float exitTime) const {
    const AnimatorState& s = boundTo_->states[state_];
    const double now = time_ / s.clip->length;
    // The time keeps growing past the end of the clip, so once reached this stays true and the
    // transition can wait for its conditions.
    if (!s.loop) return now >= exitTime;
    // A looping state may leave once per loop, on the update that crossed the exit time.
    const double before = previousTime_ / s.clip->length;
    // With exit time 0.75, going from 1.7 to 1.8 gives floor 1 against 0 and counts; 1.8 to 1.9
    // gives 1 against 1 and does not. The first test matters for exit times above 1: with 2.5,
    // going from 0.4 to 0.6 raises the floor from -3 to -2, but the time is still too early.
    return now >= exitTime && std::floor(now - exitTime) > std::floor(before - exitTime);
}

// Returns the index of the first fitting transition in list order, or -1. For a looping state with
// an exit time, the conditions must hold on the very update that sees the crossing; otherwise the
// next chance is a loop later.
int Animator::ChooseTransition() const {
    const auto& all = boundTo_->transitions;
    auto fits = [&](const AnimatorTransition& t) {
        if (t.exitTime && !ExitTimeReached(*t.exitTime)) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return Holds(c); });
    };
    // Transitions from any state go before those of the current state. Without toSelf they skip
    // the current state, or a bool that stays true would restart it on every update.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].from == AnimatorTransition::kAnyState && (all[i].to != state_ || all[i].toSelf) && fits(all[i]))
            return static_cast<int>(i);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].from == state_ && fits(all[i])) return static_cast<int>(i);
    return -1;
}

// Exit hooks run while state_ is still the old state and enter hooks once it is the new one, so
// currentState() agrees with the hook being called. Entering the current state again runs both.
void Animator::Enter(int state, float normalizedTime) {
    if (state_ >= 0) {
        const AnimatorStateInfo old = StateInfo(state_);
        for (auto& h : hooks_[state_]) h->OnStateExit(*this, old);
    }
    RIPOSTE_TRACE("animator.state", "object", gameObject().name, "from",
                  state_ >= 0 ? std::string_view(boundTo_->states[state_].name) : std::string_view(), "to",
                  boundTo_->states[state].name);
    state_ = state;
    // Turns clip lengths into seconds: 0.25 of a 2 s clip starts at 0.5 s. Equal times mean that
    // nothing has been played in this state yet.
    time_ = previousTime_ = static_cast<double>(normalizedTime) * boundTo_->states[state].clip->length;
    const AnimatorStateInfo now = StateInfo(state_);
    for (auto& h : hooks_[state_]) h->OnStateEnter(*this, now);
}

// One update makes at most one state change, and the state entered already plays dt in the same
// update. Ready must come before advancing_ is set, as it does not bind or check parts afterwards.
void Animator::Advance(float dt) {
    if (!Ready()) return;
    ActingScope acting(this);
    advancing_ = true;
    bool entered = false;
    if (pending_ >= 0) {
        // Play and Rebind win over transitions on the update they take effect.
        const int s = pending_;
        // Cleared before Enter, so that a Play called from an exit or enter hook is kept for the
        // next update.
        pending_ = -1;
        Enter(s, pendingTime_);
        entered = true;
    } else if (int t = ChooseTransition(); t >= 0) {
        const AnimatorTransition& tr = boundTo_->transitions[t];
        // Uses up just the triggers of the chosen transition; others stay set. This comes before
        // Enter, so a hook that sets the same trigger again does not lose it.
        for (const AnimatorCondition& c : tr.conditions)
            if (c.mode == ConditionMode::Trigger) values_[c.parameter].boolValue = false;
        Enter(tr.to, 0.0f);
        entered = true;
    }

    const AnimatorState& s = boundTo_->states[state_];
    previousTime_ = time_;
    // A negative animator speed counts as 0 and holds the clip. With dt 0.02, speed 0.5 and state
    // speed 2, the clip moves on by 0.02 s.
    time_ += static_cast<double>(dt) * std::max(0.0f, speed) * s.speed;

    // Taken after the time has moved, so update hooks see the time that is about to be sampled.
    const AnimatorStateInfo info = StateInfo(state_);
    for (auto& h : hooks_[state_]) h->OnStateUpdate(*this, info);
    // A hook may have asked for another state; that waits for the next update, and this one
    // finishes the state it started with.
    Sample();
    // Fired after sampling, so receivers find the parts in this update's pose. On entry the start
    // time itself counts, otherwise an event at 0 would be missed.
    FireEvents(previousTime_, time_, entered);
    advancing_ = false;
}

void Animator::Restore(const BoundProperty& p) {
    Transform& t = p.object->transform;
    switch (p.property) {
        case AnimatedProperty::Position: t.localPosition = p.restVector; break;
        case AnimatedProperty::Rotation: t.localRotation = p.restRotation; break;
        case AnimatedProperty::Scale: t.localScale = p.restVector; break;
        case AnimatedProperty::Active: p.object->SetActive(p.restActive); break;
        case AnimatedProperty::Sprite:
            // Skips the call when the name is already shown, since Sample restores unused
            // properties on every update.
            if (p.sprite->spriteName() != p.restSprite) p.sprite->SetSpriteName(p.restSprite);
            break;
    }
}

void Animator::Sample() {
    const AnimatorState& s = boundTo_->states[state_];
    const AnimationClip& clip = *s.clip;
    // The state's loop setting decides here, not the clip's own.
    const float t = clip.ClipTime(time_, s.loop);
    // Parts that other clips move but this one does not go back to rest. Otherwise a child
    // switched on by the state before would stay on.
    for (int b : boundTo_->ClipUntouched(s.clipIndex)) Restore(properties_[b]);
    const std::vector<int>& tracks = boundTo_->ClipTracks(s.clipIndex);
    // k runs on through the five loops, so they must keep the order in which the controller lists
    // a clip's tracks: positions, rotations, scales, actives, sprites.
    size_t k = 0;
    for (const Curve<Vec2>& c : clip.positions) properties_[tracks[k++]].object->transform.localPosition = c.Sample(t);
    for (const Curve<float>& c : clip.rotations) properties_[tracks[k++]].object->transform.localRotation = c.Sample(t);
    for (const Curve<Vec2>& c : clip.scales) properties_[tracks[k++]].object->transform.localScale = c.Sample(t);
    for (const Track<bool>& c : clip.actives) properties_[tracks[k++]].object->SetActive(c.ValueAt(t));
    for (const Track<std::string>& c : clip.sprites) {
        // Bind refuses a sprite binding without a target, so the pointer is set here.
        SpriteTarget& target = *properties_[tracks[k++]].sprite;
        const std::string& name = c.ValueAt(t);
        if (target.spriteName() != name) target.SetSpriteName(name);
    }
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState& s = boundTo_->states[state_];
    const AnimationClip& clip = *s.clip;
    if (clip.events.empty()) return;
    auto crossed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (!s.loop) {
        for (const ClipEvent& e : clip.events)
            if (crossed(e.time)) SendEvent(e);
        return;
    }
    // A looping clip: every pass over an event's time counts, however many loops one update
    // covers, in the order they were played.
    const double length = clip.length;
    // Starts with the loop that contains from. With length 0.5, from 0.4, to 1.2 and an event at
    // 0.1, the times tried are 0.1, 0.6 and 1.1; the first is before from, so the event fires
    // twice.
    for (double loop = std::floor(from / length); loop * length <= to; loop += 1.0)
        for (const ClipEvent& e : clip.events)
            if (crossed(loop * length + e.time)) SendEvent(e);
}

// Sends the event to each live component with a fitting operation, in component order, not just to
// the first.
void Animator::SendEvent(const ClipEvent& e) {
    RIPOSTE_TRACE("animator.event", "object", gameObject().name, "state", boundTo_->states[state_].name, "clipTime", e.time, "operation",
                  e.operation, "argument",
                  e.argument.kind == ClipEventArgument::Kind::String ? e.argument.stringValue
                  : e.argument.kind == ClipEventArgument::Kind::Int   ? std::to_string(e.argument.intValue)
                  : e.argument.kind == ClipEventArgument::Kind::Float ? fmt::format("{}", e.argument.floatValue)
                                                                      : std::string());
    // The arguments go out as untyped, writable pointers, so they point at copies and not into the
    // clip.
    int intArgument = e.argument.intValue;
    float floatArgument = e.argument.floatValue;
    std::string stringArgument = e.argument.kind == ClipEventArgument::Kind::String ? e.argument.stringValue : std::string();
    void* argument = &stringArgument;
    // The pointer must match the event's kind, since Receiver has compared the operation's
    // parameters with that kind. Without an argument the string pointer is a filler: operations
    // without parameters get null instead.
    if (e.argument.kind == ClipEventArgument::Kind::Int) argument = &intArgument;
    if (e.argument.kind == ClipEventArgument::Kind::Float) argument = &floatArgument;
    void* const args[] = {argument};
    // A receiver may add components to this object; those wait for the next event.
    const auto& components = gameObject().components();
    const size_t n = components.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *components[i];
        void* object = nullptr;
        // An earlier receiver of the same event may have destroyed this component.
        if (c.destroyed()) continue;
        Component::ActingScope acting(&c);
        if (const reflect::OperationInfo* op = Receiver(c, e, object)) op->invoke(object, op->params.empty() ? nullptr : args);
    }
}

}  // namespace engine
