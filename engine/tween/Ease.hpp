#pragma once
// Easing curves of tweens: each maps the tween's progress (0 … 1) to how far its value has
// gone (0 at the start, 1 at the end).

namespace engine {

enum class Ease { Linear, InQuad, OutQuad };

/// The eased value of progress `t`, with `t` held to 0 … 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
