/*
 * Works out a move's startup, active and recovery times from its animation data, without playing
 * it. DescribeMove finds the state's clip, reads the tracks that switch parts on and off, and
 * keeps the window of the kind that Priority ranks first. MoveEnd then tells where the fighter is
 * free again, and the clip times are divided by the state's speed to give seconds as played.
 */
#include "game/training/FrameData.hpp"

#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Lower is preferred: a move's hit boxes say more about it than the guard it also raises.
int Priority(BoxKind kind) {
    switch (kind) {
        case BoxKind::hit: return 0;
        case BoxKind::parry: return 1;
        case BoxKind::stone: return 2;
        case BoxKind::dodge: return 3;
        // BoxKind::none lands here, so the first real kind found always replaces it.
        default: return 9;
    }
}

// Where the move frees the fighter, in clip seconds.
float MoveEnd(const engine::AnimatorController& controller, int stateIndex, std::span<const std::string> moveEndEvents) {
    // The caller must have checked that the index is valid and the state has a clip; the earliest
    // of all the possible ends wins.
    const engine::AnimatorState& state = controller.states[static_cast<size_t>(stateIndex)];
    const engine::AnimationClip& clip = *state.clip;
    float end = clip.length;
    // Only a transition without conditions is sure to leave at its exit time, which is a fraction
    // of the clip: 0.8 of a 0.5 s clip is 0.4 s.
    for (const engine::AnimatorTransition& t : controller.transitions)
        if (t.from == stateIndex && t.exitTime && t.conditions.empty()) end = std::min(end, *t.exitTime * clip.length);
    for (const engine::StateHookSpec& spec : state.hooks) {
        const auto* registration = engine::StateMachineBehaviour::Find(spec.type);
        if (!registration) continue;
        // An instance is created just to be asked; a negative answer leaves the end as it is.
        const float t = registration->create()->MoveEndTime();
        if (t >= 0.0f) end = std::min(end, t * clip.length);
    }
    for (const engine::ClipEvent& e : clip.events)
        if (std::find(moveEndEvents.begin(), moveEndEvents.end(), e.operation) != moveEndEvents.end()) end = std::min(end, e.time);
    return end;
}

}  // namespace

// Rounds to the nearest frame: 0.19 s is 11.4 frames and gives 11.
int Frames60(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

int Milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000.0f)); }

MoveFrames DescribeMove(const engine::Animator& animator, std::string_view stateName, std::span<const std::string> moveEndEvents) {
    MoveFrames out;
    out.state = std::string(stateName);
    const engine::AnimatorController* controller = animator.controller;
    if (!controller) return out;
    const int index = controller->FindState(stateName);
    if (index < 0) return out;
    const engine::AnimatorState& state = controller->states[static_cast<size_t>(index)];
    // A speed of zero or less would spoil the divisions below, so only the state's name is
    // returned.
    if (!state.clip || state.speed <= 0.0f) return out;
    const engine::AnimationClip& clip = *state.clip;

    // The window of the preferred kind: from its first switch on to its last switch off.
    BoxKind kind = BoxKind::none;
    float on = 0.0f, off = 0.0f;
    for (const engine::Track<bool>& track : clip.actives) {
        const engine::GameObject* part = animator.gameObject().Find(track.path);
        if (!part) continue;
        const BoxKind k = KindOfPart(*part);
        if (k == BoxKind::none || Priority(k) > Priority(kind)) continue;
        float first = -1.0f, last = -1.0f;
        bool lit = false;
        for (const auto& key : track.keys) {
            // Gaps are swallowed: on at 0.1, off at 0.2, on at 0.3 and off at 0.4 gives one window
            // from 0.1 to 0.4.
            if (key.value && !lit && first < 0.0f) first = key.time;
            if (!key.value && lit) last = key.time;
            lit = key.value;
        }
        if (first < 0.0f) continue;  // never on in this clip
        // A part still on after its last key stays on to the end of the clip.
        if (lit) last = clip.length;
        // A better kind discards the window gathered so far, while an equal one widens it.
        if (Priority(k) < Priority(kind)) {
            kind = k;
            on = first;
            off = last;
        } else {
            on = std::min(on, first);
            off = std::max(off, last);
        }
    }
    if (kind == BoxKind::none) return out;
    // The end is never put before the window closes, which keeps the recovery from going negative.
    const float end = std::max(off, MoveEnd(*controller, index, moveEndEvents));
    out.kind = kind;
    // At speed 2, a box that comes on at 0.3 s in the clip has a startup of 0.15 s.
    out.startup = on / state.speed;
    out.active = (off - on) / state.speed;
    out.recovery = (end - off) / state.speed;
    return out;
}

}  // namespace game
