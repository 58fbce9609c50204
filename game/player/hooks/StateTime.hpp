#pragma once
// The time within a state that the player's hooks test against their thresholds.
#include "engine/animation/StateMachineBehaviour.hpp"

#include <algorithm>
#include <cmath>

namespace game {

/// A looping state restarts at 0 on every loop. A one-shot state counts up to 1 and stays there:
/// a long frame that jumps past the end still reads as the end, so a move cannot miss its release.
inline float StateTime(const engine::AnimatorStateInfo& state) {
    if (state.loop) return state.normalizedTime - std::floor(state.normalizedTime);
    return std::min(state.normalizedTime, 1.0f);
}

}  // namespace game
