#pragma once
// SandboxSkillBalls: what the player's sandbox has instead of the skill-ball queue. It answers a
// skill key n with move n at the ball count chosen with F1–F4, raising its answer once per ball
// as the queue does, so every row of the move table can be tried; a key pressed in the parry
// window answers with one ball, as the queue's guard press does (keys 6–0 are the counters).
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

class SandboxSkillBalls : public engine::Component {
    RIPOSTE_COMPONENT(SandboxSkillBalls)
public:
    /// Balls each ordinary press consumes, 1–4; F1–F4 choose it.
    int ballCount = 1;
    /// The answer: move index and ball count, once per consumed ball.
    engine::Event<int, int> returnEvent;

    /// Wired to the controller's skillBall: key number 1–10 and the parry-window flag.
    void Check(int num, bool isParry);

    void Update() override;
};

}  // namespace game
