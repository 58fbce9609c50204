#pragma once
// FrameData: a move's start-up, active and recovery times, read from what drives it: the clip of
// its animator state (when its hit boxes, else its parry box, stone shell or dodge trigger are
// switched on and off), the state's speed, and where the move ends — the earliest of the hooks'
// own end (StateMachineBehaviour::MoveEndTime), a clip event that frees the fighter (the boss's
// "AttackFinish"), and the state's exit-time transition or the end of its clip.
//
// Times are game seconds (before the animator's own speed, which only a freeze changes). Start-up
// runs from the state's start to the first frame its box is on, active while the box is on
// (from the first switch on to the last switch off), recovery from then to the move's end.
#include "game/training/BoxKind.hpp"

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Animator;
}

namespace game {

struct MoveFrames {
    std::string state;
    /// The kind of box the active window belongs to; none: the move has no window (a walk).
    BoxKind kind = BoxKind::none;
    float startup = 0.0f;
    float active = 0.0f;
    float recovery = 0.0f;

    bool hasWindow() const { return kind != BoxKind::none; }
};

/// Whole frames of 60 Hz in `seconds` of game time, to the nearest.
int Frames60(float seconds);
/// Milliseconds in `seconds`, to the nearest.
int Milliseconds(float seconds);

/// The frame data of `state` on `animator` (its controller and its object's parts).
/// `moveEndEvents` names the clip events that end a move. A state that is not there, or has no
/// box switched on, gives no window.
MoveFrames DescribeMove(const engine::Animator& animator, std::string_view state, std::span<const std::string> moveEndEvents);

}  // namespace game
